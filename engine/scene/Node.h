#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color3B.h"
#include "engine/core/Color4B.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace tw {

class Action;
class ActionManager;
class DrawList;
class EventDispatcher;
class Scene;
class Scheduler;
class Touch;

/// The element of the scene graph: a transform (position, anchor, size, scale, rotation),
/// visibility, opacity and colour cascading to the children, z-ordered children, a tag and a
/// name, per-node timers and actions. Children are retained by their parent.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    ~Node() override;

    /// The kind reported by the driver's dump ("Node", "Sprite", "Label", ...).
    virtual std::string getKind() const { return "Node"; }

    // Transform.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return _position; }
    void getPosition(float* x, float* y) const;
    void setPositionX(float x) { setPosition(Vec2{x, _position.y}); }
    void setPositionY(float y) { setPosition(Vec2{_position.x, y}); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    /// The anchor as a fraction of the content size: the point placed at the position and the
    /// centre of rotation and scaling.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    /// When on, the position places the node's bottom-left corner (scale and rotation still turn
    /// about the anchor). Scenes and layers have it on.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    /// The x scale (equal to the y scale unless they were set apart).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    /// Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    // Appearance.
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    virtual void setOpacity(std::uint8_t opacity) { _opacity = opacity; }
    std::uint8_t getOpacity() const { return _opacity; }
    /// The opacity after cascading from the ancestors.
    std::uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    virtual void setColor(const Color3B& color) { _color = color; }
    const Color3B& getColor() const { return _color; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { _cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }

    // Identity.
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    /// Retained until replaced or the node dies.
    void setUserObject(Ref* object) { _userObject = object; }
    Ref* getUserObject() const { return _userObject.get(); }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

    // Children. Drawn by local z-order, equal z in order of arrival; negative z before the node's
    // own content.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// Direct children only; the first match in draw order.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByName(const std::string& name) const { return dynamic_cast<T>(getChildByName(name)); }
    /// Sorted by z-order and arrival.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    /// The scene this node is under, or nullptr.
    Scene* getScene() const;
    void removeFromParent() { removeFromParentAndCleanup(true); }
    /// `cleanup` stops the node's actions and timers (and those of its descendants).
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// Changes the z-order; the child counts as arriving now among equals.
    virtual void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }

    // Spaces.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// Relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    /// The content rect in the parent's space (axis-aligned bounding box).
    Rect getBoundingBox() const;

    // Life cycle. Overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    /// Stops actions and timers of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return _running; }
    /// Pauses or resumes the node's timers, actions and listeners.
    void pause();
    void resume();

    // Timers (on the director's clock). A key names one timer per node: scheduling a key again
    // keeps one timer and takes the new interval.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    /// Every frame.
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    /// Runs `repeat + 1` times (Scheduler::REPEAT_FOREVER: until unscheduled), the first after `delay`.
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    // Drawing.
    /// Adds this node and its visible descendants to the draw list: negative-z children, the
    /// node's own content (`draw`), then the rest. `inherited` is the colour and opacity the
    /// parent passes down (white and 255 when it does not cascade).
    virtual void visit(DrawList& list, const AffineTransform& parentToWorld, const Color4B& inherited);
    /// The node's own commands; `displayed` is its colour with the displayed opacity as alpha.
    virtual void draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed);
    /// Appends this node and its visible descendants in draw order (for touch priority).
    void collectDrawOrder(std::vector<Ref*>& out);

protected:
    Node();
    /// What the parent passes to its children: its displayed colour when cascading, else white.
    Color4B childInherited(const Color4B& displayed) const;
    void visitChildren(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed, bool negative);
    void sortChildrenIfNeeded() const;
    void markTransformDirty() { _transformDirty = true; }
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);

private:
    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    bool _ignoreAnchorPointForPosition = false;
    mutable bool _transformDirty = true;
    mutable AffineTransform _transform;

    bool _visible = true;
    std::uint8_t _opacity = 255;
    bool _cascadeOpacity = true;
    Color3B _color;
    bool _cascadeColor = true;

    int _tag = INVALID_TAG;
    std::string _name;
    RefPtr<Ref> _userObject;
    void* _userData = nullptr;

    Node* _parent = nullptr;
    mutable std::vector<Node*> _children;
    mutable bool _childrenDirty = false;
    int _localZOrder = 0;
    unsigned long _orderOfArrival = 0;

    bool _running = false;
};

}  // namespace tw
