#pragma once

#include <functional>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"

namespace tw {
class Event;
class Touch;
class TouchListener;
}  // namespace tw

namespace tw::ui {

/// The phases a widget reports to its touch callback. ENDED means released inside the widget
/// (a click follows); CANCELED means released outside it, or the touch was cancelled.
enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

/// Where an image name is looked up: LOCAL, a file through the search paths; PLIST, a frame of
/// the sprite-frame cache.
enum class TextureResType { LOCAL, PLIST };

/// Base of the layout widgets: a node that can take touches.
///
/// A touch-enabled widget has a one-by-one touch listener with scene-graph priority (the widget
/// drawn on top is asked first). A touch begins on it when the widget is enabled, visible with
/// all its ancestors, running, and the touch falls inside its content rect and inside every
/// clipping ancestor. It then reports BEGAN, MOVED for each move, and ENDED followed by the click
/// when released inside (CANCELED when released outside). Widgets swallow the touches they take
/// unless told otherwise. The widget stays alive for the whole of each callback.
class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    ~Widget() override;
    std::string getKind() const override { return "Widget"; }

    /// Adds or removes the widget's touch listener with the director's event dispatcher.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchListener != nullptr; }
    /// A disabled widget takes no touches; buttons show their disabled image.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    /// A widget that is not bright looks dim (buttons show their disabled image); it still takes
    /// touches while touch-enabled.
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    /// Pressed: a touch began on the widget and the finger is inside it now.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    /// On by default: a touch this widget takes is not offered to the listeners after it.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }

    /// One callback of each kind; setting one again replaces it (an empty one clears it).
    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

    /// True when `worldPoint` is inside the content rect (edges included) and inside the rect of
    /// every clipping ancestor.
    virtual bool hitTest(const Vec2& worldPoint) const;
    /// Whether this widget cuts its children, and touches on them, to its content rect.
    virtual bool isClippingEnabled() const { return false; }

    /// World locations of the current or last touch.
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

protected:
    Widget();
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    /// Called after the bright, enabled or highlighted state changed (state images follow it).
    virtual void onVisualStateChanged() {}
    /// The look of a disabled widget: not bright, or not enabled.
    bool isDimmed() const { return !_bright || !_enabled; }
    /// Reports a phase to the touch callback and, for ENDED, the click; keeps this widget alive
    /// while the callbacks run.
    void reportTouch(TouchEventType type);
    /// True when every clipping ancestor contains `worldPoint`.
    bool isInsideClippingAncestors(const Vec2& worldPoint) const;

private:
    RefPtr<TouchListener> _touchListener;
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _swallowTouches = true;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
};

}  // namespace tw::ui
