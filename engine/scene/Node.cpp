/*
 * Implements the scene tree's shared behaviour: placing nodes, combining inherited colour and
 * opacity, and walking children in draw order. Setters change a field and mark the local transform
 * dirty; the matrix is rebuilt when next asked for. Drawing passes the parent's transform and
 * displayed colour down the tree, while the conversion and displayed-value getters climb the
 * parent chain, so they also work outside a frame. Drawing and draw-order collection both place
 * negative z-orders behind the node itself.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/Scheduler.h"

namespace tw {

Node::Node() = default;

Node* Node::create()
{
    return createAutoreleased(new Node(), true);
}

Node::~Node()
{
    for (Node* child : _children) {
        // A child may outlive this node if something else holds a reference, so its back pointer
        // is cleared before this node's reference is given up.
        child->_parent = nullptr;
        child->release();
    }
    Director* director = Director::getInstance();
    // Listeners, timers, actions and observers are registered under this node's address; they are
    // removed here so none is left pointing at a destroyed node.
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
    // Either output may be null when the caller wants one coordinate.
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
    // The cache covers the local matrix alone, so moving a parent does not invalidate its
    // children.
    if (!_transformDirty) {
        return _transform;
    }
    float cs = 1.0f;
    float sn = 0.0f;
    // Without rotation the exact 1 and 0 are kept and the trigonometry is skipped. At 90 degrees
    // and scale 1, a is 0 and b is -1, so the local x axis points down: clockwise.
    if (_rotation != 0.0f) {
        float radians = degreesToRadians(_rotation);
        cs = std::cos(radians);
        sn = std::sin(radians);
    }
    // Clockwise rotation in a y-up space, after scaling; both about the anchor.
    AffineTransform t{cs * _scaleX, -sn * _scaleX, sn * _scaleY, cs * _scaleY, 0.0f, 0.0f};
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 place = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    // The translation makes the anchor land on `place`. For size 100 x 40, anchor (0.5, 0.5),
    // scale 2 and position (200, 100), the anchor point is (50, 20) and the translation (100, 60).
    // Ignoring the anchor for position moves `place` to (250, 120) and the translation to (150,
    // 80).
    t.tx = place.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = place.y - (t.b * anchor.x + t.d * anchor.y);
    _transform = t;
    _transformDirty = false;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) {
        // Local first, then each ancestor outwards; the order matters because these transforms do
        // not commute. The product is not cached, so it picks up any ancestor's change.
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
    // The AR variants measure from the anchor point instead of the bottom-left corner, hence the
    // subtraction here and the matching addition on the way back.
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
    // The box is in the parent's space, not the world's.
    return getNodeToParentTransform().apply(Rect{Vec2::ZERO, _contentSize});
}

// ---- appearance ----

std::uint8_t Node::getDisplayedOpacity() const
{
    // The flag belongs to the parent: it decides whether its children inherit. The climb ends at
    // the first parent that does not cascade.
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

// ---- drawing ----

Color4B Node::childInherited(const Color4B& displayed) const
{
    // A channel that does not cascade is passed on as white or 255, so the child starts from full
    // colour or opacity whatever this node shows.
    Color3B rgb = _cascadeColor ? displayed.rgb() : Color3B::WHITE;
    return {rgb, _cascadeOpacity ? displayed.a : std::uint8_t{255}};
}

void Node::visit(DrawList& list, const AffineTransform& parentToWorld, const Color4B& inherited)
{
    // Returning here hides the whole subtree, since children are reached only through this call.
    if (!_visible) {
        return;
    }
    AffineTransform nodeToWorld = getNodeToParentTransform().then(parentToWorld);
    Color4B displayed = modulate(Color4B{_color, _opacity}, inherited);
    // Sort before either pass, as both walk the children in stored order. Children at -1, 0 and 2
    // give the sequence -1, this node, 0, 2.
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

// A plain node draws nothing itself; subclasses override this to add their commands.
void Node::draw(DrawList& /*list*/, const AffineTransform& /*nodeToWorld*/, const Color4B& /*displayed*/) {}

void Node::collectDrawOrder(std::vector<Ref*>& out)
{
    // Unlike visit, this also leaves out nodes that are not running, together with their subtrees.
    if (!_visible || !_running) {
        return;
    }
    sortChildrenIfNeeded();
    // One split point is enough because the sort puts negative z-orders first. The output
    // therefore runs from bottom to top, matching the order in which visit draws.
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
