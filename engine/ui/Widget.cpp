/*
 * Touches from the dispatcher become a highlight state, reported phases and clicks. A listener
 * exists only while touches are enabled, and it forwards to four virtual handlers that subclasses
 * can extend. An accepted touch sets the highlight, moves update it by hit test, and the end or
 * cancellation clears it before reporting. State setters notify onVisualStateChanged only on a
 * real change.
 */
#include "engine/ui/Widget.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"

namespace tw::ui {

Widget::Widget()
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Widget::~Widget()
{
    // The listener's functions capture this widget's plain pointer, so it must be removed before
    // the widget is gone.
    setTouchEnabled(false);
}

Widget* Widget::create()
{
    return createAutoreleased(new Widget(), true);
}

void Widget::setTouchEnabled(bool enabled)
{
    if (enabled == isTouchEnabled()) {
        return;
    }
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(_touchListener.get());
        _touchListener.reset();
        // No further touch will arrive to clear the highlight. When called from the destructor,
        // the virtual notification reaches Widget's own version, not an override.
        setHighlighted(false);
        return;
    }
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(_swallowTouches);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    _touchListener = listener;
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void Widget::setEnabled(bool enabled)
{
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    if (!enabled) {
        // Written directly, not through setHighlighted, so that both changes give a single
        // notification below.
        _highlighted = false;
    }
    onVisualStateChanged();
}

void Widget::setBright(bool bright)
{
    if (_bright == bright) {
        return;
    }
    _bright = bright;
    onVisualStateChanged();
}

void Widget::setHighlighted(bool highlighted)
{
    if (_highlighted == highlighted) {
        return;
    }
    _highlighted = highlighted;
    onVisualStateChanged();
}

void Widget::setSwallowTouches(bool swallow)
{
    _swallowTouches = swallow;
    if (_touchListener) {
        _touchListener->setSwallowTouches(swallow);
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    const Size& size = getContentSize();
    Rect local(0.0f, 0.0f, size.width, size.height);
    return local.containsPoint(convertToNodeSpace(worldPoint)) && isInsideClippingAncestors(worldPoint);
}

bool Widget::isInsideClippingAncestors(const Vec2& worldPoint) const
{
    // Starts at the parent, so the widget's own clipping does not count here. Ancestors that are
    // not widgets are passed over, and the walk goes on above them.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && widget->isClippingEnabled()) {
            const Size& size = widget->getContentSize();
            // The point is converted into each ancestor's own space, where its content rect starts
            // at the origin.
            if (!Rect(0.0f, 0.0f, size.width, size.height).containsPoint(widget->convertToNodeSpace(worldPoint))) {
                return false;
            }
        }
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/)
{
    Vec2 location = touch->getLocation();
    if (!_enabled || !hitTest(location)) {
        return false;
    }
    _touchBeganPosition = location;
    _touchMovePosition = location;
    setHighlighted(true);
    reportTouch(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/)
{
    _touchMovePosition = touch->getLocation();
    // Sliding off the widget drops the highlight and sliding back restores it, while MOVED is
    // reported either way.
    setHighlighted(_enabled && hitTest(_touchMovePosition));
    reportTouch(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/)
{
    _touchEndPosition = touch->getLocation();
    // A widget disabled during the touch counts as released outside, so it gives CANCELED and no
    // click.
    bool inside = _enabled && hitTest(_touchEndPosition);
    // Cleared before the report, so callbacks already see the widget released.
    setHighlighted(false);
    reportTouch(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event* /*event*/)
{
    _touchEndPosition = touch->getLocation();
    setHighlighted(false);
    reportTouch(TouchEventType::CANCELED);
}

void Widget::reportTouch(TouchEventType type)
{
    // Either callback may release the last other reference; this one also keeps the widget valid
    // between the touch callback and the click.
    RefPtr<Widget> keepAlive(this);
    // Copies: a callback may replace itself (or the other) while it runs.
    if (TouchCallback touchCallback = _touchCallback) {
        touchCallback(this, type);
    }
    if (type == TouchEventType::ENDED) {
        // Read only after the touch callback returns, so a click callback set or cleared there
        // takes effect for this release.
        if (ClickCallback clickCallback = _clickCallback) {
            clickCallback(this);
        }
    }
}

}  // namespace tw::ui
