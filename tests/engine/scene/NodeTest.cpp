/*
 * Checks the node tree: child order, lookup, ownership, coordinate conversion, the cascade of
 * colour and opacity, and what entering, removal and death do to a node's timers and listeners.
 * Probe nodes write enter, exit and death to a journal so their order can be compared, and some
 * tests run a frame to read the result from the draw list. A node fresh from create() is held only
 * by the autorelease pool, so it needs a parent or a retain() before a frame runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/EngineFixture.h"

namespace tw {
namespace {

using testing::EngineTest;

// Records its life-cycle calls and its death.
class Probe : public Node {
public:
    static Probe* create(std::vector<std::string>& journal, std::string name)
    {
        auto* probe = new Probe(journal);
        probe->setName(std::move(name));
        return createAutoreleased(probe, true);
    }
    // Runs before the Node part is destroyed, so the name is still readable and a parent writes
    // its line before its children are released.
    ~Probe() override { _journal.push_back(getName() + ":dead"); }
    void onEnter() override
    {
        Node::onEnter();
        _journal.push_back(getName() + ":enter");
    }
    void onExit() override
    {
        Node::onExit();
        _journal.push_back(getName() + ":exit");
    }

private:
    explicit Probe(std::vector<std::string>& journal) : _journal(journal) {}
    // Must outlive the probe. The tests keep the journal as a local, so their probes have to die
    // before the test body ends.
    std::vector<std::string>& _journal;
};

std::vector<std::string> namesOf(const std::vector<Node*>& nodes)
{
    std::vector<std::string> names;
    for (const Node* node : nodes) names.push_back(node->getName());
    return names;
}

Node* named(const std::string& name)
{
    Node* node = Node::create();
    node->setName(name);
    return node;
}

class NodeTest : public EngineTest {};

TEST_F(NodeTest, ChildrenAreOrderedByZThenByArrival)
{
    Node* parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), 0);
    parent->addChild(named("e"), -1);
    // Sorted by z, then by time of arrival: b and e at -1, d at 0, a and c at 1.
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"b", "e", "d", "a", "c"}));
    // Reordering makes the child arrive again among its equals.
    parent->reorderChild(parent->getChildByName("a"), 1);
    // The z stays 1, but a now comes after c.
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"b", "e", "d", "c", "a"}));
    parent->getChildByName("b")->setLocalZOrder(5);
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"e", "d", "c", "a", "b"}));
}

TEST_F(NodeTest, NegativeZIsDrawnBeforeTheParentsOwnContent)
{
    Scene* scene = runScene();
    LayerColor* parent = LayerColor::create(Color4B{10, 0, 0, 255}, 10, 10);
    parent->setCascadeColorEnabled(false);  // each square keeps its own red as its mark
    parent->addChild(LayerColor::create(Color4B{20, 0, 0, 255}, 10, 10), 1);
    parent->addChild(LayerColor::create(Color4B{30, 0, 0, 255}, 10, 10), -1);
    parent->addChild(LayerColor::create(Color4B{40, 0, 0, 255}, 10, 10), 0);
    scene->addChild(parent);
    frames(1);
    std::vector<int> drawn;
    for (const DrawCommand& command : Director::getInstance()->drawList().commands()) {
        drawn.push_back(command.color.r);
    }
    // Children below zero come before the parent's own content, the rest after it: z -1 gives 30,
    // the parent 10, z 0 gives 40 and z 1 gives 20, whatever the order of adding.
    EXPECT_EQ(drawn, (std::vector<int>{30, 10, 40, 20}));
}

TEST_F(NodeTest, LookupByNameAndTagIsDirectOnly)
{
    Node* parent = Node::create();
    Node* child = named("child");
    parent->addChild(child, 0, 7);
    child->addChild(named("grandchild"), 0, 8);
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(parent->getChildByName("child"), child);
    EXPECT_EQ(parent->getChildByName("grandchild"), nullptr);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName(""), nullptr);
    parent->addChild(Node::create(), 2, std::string("byName"));
    EXPECT_NE(parent->getChildByName("byName"), nullptr);
}

TEST_F(NodeTest, AddChildRefusesNullSecondParentsAndCycles)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* other = Node::create();
    parent->addChild(child);
    parent->addChild(nullptr);
    // The child already has a parent and must be removed from it before another may take it.
    other->addChild(child);
    // Would make the parent a child of its own child, a ring in which each holds the other and
    // neither is freed.
    child->addChild(parent);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(child->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ConvertToWorldSpaceFollowsPositionAnchorScaleAndRotation)
{
    struct Case {
        const char* name;
        Vec2 position;
        Vec2 anchor;
        float scale;
        float rotation;
        bool ignoreAnchor;
        Vec2 local;
        Vec2 world;
    } cases[] = {
        {"anchor in the middle", {100, 50}, {0.5f, 0.5f}, 1, 0, false, {0, 0}, {90, 45}},
        {"scaled about the anchor", {100, 50}, {0.5f, 0.5f}, 2, 0, false, {0, 0}, {80, 40}},
        {"bottom-left anchor", {100, 50}, {0, 0}, 2, 0, false, {1, 1}, {102, 52}},
        {"quarter turn clockwise", {100, 50}, {0.5f, 0.5f}, 1, 90, false, {0, 0}, {95, 60}},
        {"anchor ignored for the position", {100, 50}, {0.5f, 0.5f}, 1, 0, true, {0, 0}, {100, 50}},
        {"ignored anchor still centres the scale", {100, 50}, {0.5f, 0.5f}, 2, 0, true, {0, 0}, {90, 45}},
    };
    // The size is 20 x 10, so a middle anchor lies at (10, 5). Unscaled, the local origin lands at
    // (100 - 10, 50 - 5) = (90, 45); at scale 2 the offset doubles and gives (80, 40). Turned 90
    // degrees clockwise, the offset (-10, -5) becomes (-5, 10) and lands at (95, 60).
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize({20, 10});
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        // When set, the position places the lower-left corner, while the scale still works about
        // the anchor. At scale 2 the anchor stands at (110, 55), and taking off the doubled offset
        // (20, 10) gives (90, 45).
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        Vec2 world = node->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.world.x, 1e-3f) << c.name;
        EXPECT_NEAR(world.y, c.world.y, 1e-3f) << c.name;
        Vec2 back = node->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3f) << c.name;
        EXPECT_NEAR(back.y, c.local.y, 1e-3f) << c.name;
    }
}

TEST_F(NodeTest, NestedSpacesComposeAndTheARVariantsUseTheAnchor)
{
    Node* parent = Node::create();
    parent->setPosition(200, 300);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({10, 10});
    child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    child->setPosition(10, 20);
    parent->addChild(child);
    // The child's anchor is at (10, 20) in the parent, so the result is 200 + 2 * 10 and 300 + 2 *
    // 20.
    EXPECT_EQ(child->convertToWorldSpaceAR(Vec2::ZERO), (Vec2{220, 340}));
    EXPECT_EQ(child->convertToNodeSpaceAR(Vec2{220, 340}), Vec2::ZERO);
    // Here the origin is the lower-left corner, (10 - 5, 20 - 5) = (5, 15) in the parent, which
    // scales and shifts to (210, 330).
    EXPECT_EQ(child->convertToWorldSpace(Vec2::ZERO), (Vec2{210, 330}));
    // The box is in the parent's space, so the parent's scale of 2 doesn't show.
    EXPECT_EQ(child->getBoundingBox(), (Rect{5, 15, 10, 10}));
}

TEST_F(NodeTest, OpacityAndColourCascadeUnlessSwitchedOff)
{
    struct Case {
        bool cascade;
        std::uint8_t expectedOpacity;
        Color3B expectedColor;
    } cases[] = {{true, 64, {128, 255, 0}}, {false, 128, {255, 255, 0}}};
    for (const Case& c : cases) {
        Node* parent = Node::create();
        parent->setOpacity(128);
        parent->setColor({128, 255, 255});
        parent->setCascadeOpacityEnabled(c.cascade);
        parent->setCascadeColorEnabled(c.cascade);
        Node* child = Node::create();
        child->setOpacity(128);
        child->setColor({255, 255, 0});
        // The child's own values were set before it had a parent, so adding it has to work out the
        // displayed ones. With the cascade on, opacity is 128 * 128 / 255, about 64.25 and stored
        // as 64, and red is 128 * 255 / 255 = 128.
        parent->addChild(child);
        EXPECT_EQ(child->getDisplayedOpacity(), c.expectedOpacity);
        EXPECT_EQ(child->getDisplayedColor(), c.expectedColor);
    }
}

TEST_F(NodeTest, DrawListCarriesTheCascadedOpacityAndSkipsHiddenBranches)
{
    Scene* scene = runScene();
    Node* group = Node::create();
    group->setOpacity(51);  // 20 %
    LayerColor* shown = LayerColor::create(Color4B{255, 255, 255, 255}, 4, 4);
    group->addChild(shown);
    Node* hiddenBranch = Node::create();
    hiddenBranch->setVisible(false);
    hiddenBranch->addChild(LayerColor::create(Color4B{1, 2, 3, 255}, 4, 4));
    group->addChild(hiddenBranch);
    scene->addChild(group);
    frames(1);
    const auto& commands = Director::getInstance()->drawList().commands();
    ASSERT_EQ(commands.size(), 1u);
    // 255 * 51 / 255 = 51. The layer under the hidden node was not hidden itself, yet it adds no
    // command.
    EXPECT_EQ(commands[0].color.a, 51);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningTree)
{
    std::vector<std::string> journal;
    Scene* scene = runScene();
    Probe* parent = Probe::create(journal, "parent");
    parent->addChild(Probe::create(journal, "child"));
    EXPECT_FALSE(parent->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildByName("child")->isRunning());
    parent->removeFromParent();
    // Drains the pool, which held the last references, so both deaths are in the journal before it
    // is compared.
    frames(1);
    // A probe writes after the base call, which has already entered or left the children.
    EXPECT_EQ(journal, (std::vector<std::string>{"child:enter", "parent:enter", "child:exit", "parent:exit",
                                                 "parent:dead", "child:dead"}));
}

TEST_F(NodeTest, RemovalWithCleanupStopsTimersAndActionsButWithoutKeepsThem)
{
    for (bool cleanup : {true, false}) {
        Scene* scene = runScene();
        Node* node = Node::create();
        scene->addChild(node);
        node->schedule([](float) {}, 1.0f, "tick");
        node->retain();
        node->removeFromParentAndCleanup(cleanup);
        // Without cleanup the timer stays registered, so a node can move to another parent without
        // losing it.
        EXPECT_EQ(node->isScheduled("tick"), !cleanup) << cleanup;
        node->release();
        Director::getInstance()->reset();
    }
}

TEST_F(NodeTest, RemovingAChildThatIsNotMineDoesNothing)
{
    Node* parent = Node::create();
    Node* stranger = Node::create();
    Node* child = Node::create();
    stranger->addChild(child);
    // The child belongs to the stranger, so this must leave it in place, as must a tag or name
    // that matches nothing.
    parent->removeChild(child);
    parent->removeChildByTag(99);
    parent->removeChildByName("none");
    EXPECT_EQ(child->getParent(), stranger);
}

TEST_F(NodeTest, UserObjectIsRetainedUntilReplaced)
{
    std::vector<std::string> journal;
    Node* node = Node::create();
    node->retain();
    node->setUserObject(Probe::create(journal, "payload"));
    frames(1);
    EXPECT_TRUE(journal.empty());
    node->setUserObject(nullptr);
    // Dead without another frame, since setting null drops the last reference at once.
    EXPECT_EQ(journal, (std::vector<std::string>{"payload:dead"}));
    node->release();
}

TEST_F(NodeTest, ADeadNodeHearsNoMoreOfItsNotificationsOrEvents)
{
    int heard = 0;
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    NotificationCenter::getInstance()->addObserver(node, [&](Ref*) { ++heard; }, "VIDEO_CLOSED", nullptr);
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        CustomListener::create("E", [&](EventCustom*) { ++heard; }), node);
    node->removeFromParent();
    frames(1);  // the node dies with the pool
    NotificationCenter::getInstance()->postNotification("VIDEO_CLOSED");
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("E");
    EXPECT_EQ(heard, 0);
    // The node is dead by now, so its address may serve only as a key and must not be followed.
    EXPECT_FALSE(NotificationCenter::getInstance()->hasObserver(node, "VIDEO_CLOSED"));
}

}  // namespace
}  // namespace tw
