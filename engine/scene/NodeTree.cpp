/*
 * Keeps the parent and child links of the scene graph and passes the running state along them. The
 * addChild() overloads meet in insertChild(), which retains the child, and removals meet in
 * detachChild(), which releases it. Adding or reordering only marks the list dirty; getChildren()
 * sorts it when next asked. A child joining a running parent is entered at once, otherwise it
 * waits for the parent's onEnter(). Walks that run callbacks use retained copies and check the
 * parent again before touching each child.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

// The node tree: children in draw order, removal, and the running state passed down the tree.
namespace tw {

namespace {
unsigned long nextOrderOfArrival()
{
    // One counter serves all parents, so no two insertions or reorderings share a number.
    static unsigned long counter = 0;
    return ++counter;
}

// Retained copies, so that callbacks (onEnter, onExit) may change the children while we walk them.
std::vector<RefPtr<Node>> retainedCopy(const std::vector<Node*>& children)
{
    return {children.begin(), children.end()};
}
}  // namespace

// ---- children ----

void Node::addChild(Node* child)
{
    // Without an explicit z-order the child keeps the one it already has.
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder)
{
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    // Null is let through here because insertChild() logs and rejects it.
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
    // Climbs from this node to the root, so both adding a node to itself and adding one of its
    // ancestors are refused; either would close a loop and make walks up the parents endless.
    for (const Node* p = this; p; p = p->_parent) {
        if (p == child) {
            log("Node::addChild(): a node cannot be its own descendant");
            return;
        }
    }
    // This reference belongs to the parent and is given back by the release() in detachChild().
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
    _children.push_back(child);
    _childrenDirty = true;
    // Linking is complete before the callbacks run, so onEnter() can already reach its parent and
    // scene.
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
    // Unnamed nodes hold an empty name, so without this check an empty search would return the
    // first of them.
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
    // Arrival numbers differ, so ties cannot occur and an unstable sort is enough. Children given
    // as (z, arrival) (0, 7), (-1, 9), (0, 3) end up as (-1, 9), (0, 3), (0, 7).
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
    // The topmost node may be this one; if it is not a Scene the cast gives nullptr, as for a
    // detached subtree.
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
    // Exit comes before cleanup and unlinking, so these callbacks still see the child under its
    // parent.
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // Searched only now, because the callbacks may have changed the list or already removed the
    // child. Checking both the list and the parent keeps the reference from being released twice.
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
        // An earlier child's exit callback may have removed this one or moved it to another
        // parent.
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
    // With a parent the change must go through it, so that its list is marked for sorting.
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

// ---- life cycle ----

void Node::onEnter()
{
    // Set before the walk, so a child added by a callback is entered by insertChild(); the check
    // below then keeps it from being entered twice.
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
    // Cleared first, so a child added during the exit walk is not entered.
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
    // Acts on this node alone; descendants are paused by their own onExit().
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

}  // namespace tw
