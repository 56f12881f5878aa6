#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace tw {

namespace {
unsigned long nextOrderOfArrival()
{
    static unsigned long counter = 0;
    return ++counter;
}

// Retained copies, so that callbacks (onEnter, onExit) may change the children while we walk them.
std::vector<RefPtr<Node>> retainedCopy(const std::vector<Node*>& children)
{
    return {children.begin(), children.end()};
}
}  // namespace

Node::Node() = default;

Node* Node::create()
{
    return createAutoreleased(new Node(), true);
}

Node::~Node()
{
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    Director* director = Director::getInstance();
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getActionManager()->removeAllActionsFromTarget(this);
    NotificationCenter::getInstance()->removeAllObservers(this);
}

// ---- transform ----

void Node::setPosition(const Vec2& position)
{
    _position = position;
    markTransformDirty();
}

void Node::getPosition(float* x, float* y) const
{
    if (x) *x = _position.x;
    if (y) *y = _position.y;
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    _anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const
{
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    _contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scale)
{
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX)
{
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY)
{
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    _rotation = degrees;
    markTransformDirty();
}

AffineTransform Node::getNodeToParentTransform() const
{
    if (!_transformDirty) {
        return _transform;
    }
    float cs = 1.0f;
    float sn = 0.0f;
    if (_rotation != 0.0f) {
        float radians = degreesToRadians(_rotation);
        cs = std::cos(radians);
        sn = std::sin(radians);
    }
    // Clockwise rotation in a y-up space, after scaling; both about the anchor.
    AffineTransform t{cs * _scaleX, -sn * _scaleX, sn * _scaleY, cs * _scaleY, 0.0f, 0.0f};
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 place = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    t.tx = place.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = place.y - (t.b * anchor.x + t.d * anchor.y);
    _transform = t;
    _transformDirty = false;
    return t;
}

AffineTransform Node::getParentToNodeTransform() const
{
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) {
        t = t.then(p->getNodeToParentTransform());
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().apply(Rect{Vec2::ZERO, _contentSize});
}

// ---- appearance ----

std::uint8_t Node::getDisplayedOpacity() const
{
    if (_parent && _parent->_cascadeOpacity) {
        return modulate(_opacity, _parent->getDisplayedOpacity());
    }
    return _opacity;
}

Color3B Node::getDisplayedColor() const
{
    if (_parent && _parent->_cascadeColor) {
        return modulate(_color, _parent->getDisplayedColor());
    }
    return _color;
}

// ---- children ----

void Node::addChild(Node* child)
{
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder)
{
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (child) {
        child->setTag(tag);
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (child) {
        child->setName(name);
    }
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder)
{
    if (!child) {
        log("Node::addChild(): the child is null");
        return;
    }
    if (child->_parent) {
        log("Node::addChild(): the child already has a parent");
        return;
    }
    for (const Node* p = this; p; p = p->_parent) {
        if (p == child) {
            log("Node::addChild(): a node cannot be its own descendant");
            return;
        }
    }
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
    _children.push_back(child);
    _childrenDirty = true;
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : getChildren()) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    if (name.empty()) {
        return nullptr;
    }
    for (Node* child : getChildren()) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const
{
    sortChildrenIfNeeded();
    return _children;
}

void Node::sortChildrenIfNeeded() const
{
    if (!_childrenDirty) {
        return;
    }
    std::sort(_children.begin(), _children.end(), [](const Node* x, const Node* y) {
        return x->_localZOrder != y->_localZOrder ? x->_localZOrder < y->_localZOrder
                                                  : x->_orderOfArrival < y->_orderOfArrival;
    });
    _childrenDirty = false;
}

Scene* Node::getScene() const
{
    const Node* top = this;
    while (top->_parent) {
        top = top->_parent;
    }
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent) {
        _parent->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->_parent != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Held until the end: onExit and cleanup may run code that looks at the child.
    RefPtr<Node> keep(child);
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    auto found = std::find(_children.begin(), _children.end(), child);
    if (found != _children.end() && child->_parent == this) {
        _children.erase(found);
        child->_parent = nullptr;
        child->release();
    }
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("Node::removeChildByTag(%d): no such child", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    } else {
        log("Node::removeChildByName(\"%s\"): no such child", name.c_str());
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    for (const RefPtr<Node>& child : retainedCopy(_children)) {
        if (child->_parent == this) {
            detachChild(child.get(), cleanup);
        }
    }
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->_parent != this) {
        return;
    }
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
    _childrenDirty = true;
}

void Node::setLocalZOrder(int z)
{
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

// ---- life cycle ----

void Node::onEnter()
{
    _running = true;
    resume();
    for (const RefPtr<Node>& child : retainedCopy(_children)) {
        if (child->_parent == this && !child->_running) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish()
{
    for (const RefPtr<Node>& child : retainedCopy(_children)) {
        if (child->_parent == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart()
{
    for (const RefPtr<Node>& child : retainedCopy(_children)) {
        if (child->_parent == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit()
{
    _running = false;
    pause();
    for (const RefPtr<Node>& child : retainedCopy(_children)) {
        if (child->_parent == this && child->_running) {
            child->onExit();
        }
    }
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    for (const RefPtr<Node>& child : retainedCopy(_children)) {
        child->cleanup();
    }
}

void Node::pause()
{
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume()
{
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// ---- timers ----

void Node::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !_running);
}

void Node::unscheduleUpdate()
{
    getScheduler()->unscheduleUpdate(this);
}

void Node::update(float /*dt*/) {}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key)
{
    schedule(callback, 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key)
{
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    getScheduler()->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key)
{
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key)
{
    getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks()
{
    getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const
{
    return getScheduler()->isScheduled(key, this);
}

// ---- actions ----

Action* Node::runAction(Action* action)
{
    if (!action) {
        log("Node::runAction(): the action is null");
        return nullptr;
    }
    getActionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAction(Action* action)
{
    getActionManager()->removeAction(action);
}

void Node::stopAllActions()
{
    getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag)
{
    getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

Scheduler* Node::getScheduler() const
{
    return Director::getInstance()->getScheduler();
}

ActionManager* Node::getActionManager() const
{
    return Director::getInstance()->getActionManager();
}

EventDispatcher* Node::getEventDispatcher() const
{
    return Director::getInstance()->getEventDispatcher();
}

// ---- drawing ----

Color4B Node::childInherited(const Color4B& displayed) const
{
    Color3B rgb = _cascadeColor ? displayed.rgb() : Color3B::WHITE;
    return {rgb, _cascadeOpacity ? displayed.a : std::uint8_t{255}};
}

void Node::visit(DrawList& list, const AffineTransform& parentToWorld, const Color4B& inherited)
{
    if (!_visible) {
        return;
    }
    AffineTransform nodeToWorld = getNodeToParentTransform().then(parentToWorld);
    Color4B displayed = modulate(Color4B{_color, _opacity}, inherited);
    sortChildrenIfNeeded();
    visitChildren(list, nodeToWorld, displayed, true);
    draw(list, nodeToWorld, displayed);
    visitChildren(list, nodeToWorld, displayed, false);
}

void Node::visitChildren(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed, bool negative)
{
    Color4B passed = childInherited(displayed);
    for (Node* child : _children) {
        if ((child->_localZOrder < 0) == negative) {
            child->visit(list, nodeToWorld, passed);
        }
    }
}

void Node::draw(DrawList& /*list*/, const AffineTransform& /*nodeToWorld*/, const Color4B& /*displayed*/) {}

void Node::collectDrawOrder(std::vector<Ref*>& out)
{
    if (!_visible || !_running) {
        return;
    }
    sortChildrenIfNeeded();
    auto firstNonNegative = std::find_if(_children.begin(), _children.end(),
                                         [](const Node* child) { return child->_localZOrder >= 0; });
    for (auto it = _children.begin(); it != firstNonNegative; ++it) {
        (*it)->collectDrawOrder(out);
    }
    out.push_back(this);
    for (auto it = firstNonNegative; it != _children.end(); ++it) {
        (*it)->collectDrawOrder(out);
    }
}

}  // namespace tw
