/*
 * Follows a layer node through its controller: registration stores the node and runs the initial
 * hook, enter centres it in the window, and exit moves it out of sight. The tests read the effect
 * from the node itself, together with the controller's show flag. Registration has to come first,
 * since enter and exit do nothing without a layer.
 */
#include "app/LayerController.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

// Notes what getLayer returns while the hook runs, which proves that the node is stored before
// initial is called.
class CountingController : public LayerController {
public:
    void initial() override
    {
        ++initialCalls;
        layerAtInitial = getLayer();
    }
    int initialCalls = 0;
    tw::Node* layerAtInitial = nullptr;
};

class LayerControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tw::View* view = tw::Director::getInstance()->getView();
        view->setFrameSize(750, 1334);
        view->setDesignResolutionSize(750, 1334, tw::ResolutionPolicy::SHOW_ALL);
        node = tw::Node::create();
        node->setContentSize(tw::Size(750, 1334));
        // The anchor, the ignore switch and the position all differ from what enter sets, so each
        // change it makes can be seen.
        node->setAnchorPoint(tw::Vec2(0.25f, 0.75f));
        node->setIgnoreAnchorPointForPosition(true);
        node->setPosition(10.0f, 20.0f);
    }

    tw::RefPtr<tw::Node> node;
    CountingController controller;
};

TEST_F(LayerControllerTest, EnterAndExitBeforeRegLayerChangeNothing)
{
    // Without a layer even the flag must stay false after enter; a controller with nothing to
    // place never counts as shown.
    controller.enter();
    EXPECT_FALSE(controller.isShow());
    controller.exit();
    EXPECT_FALSE(controller.isShow());
    EXPECT_EQ(controller.initialCalls, 0);
    EXPECT_EQ(controller.getLayer(), nullptr);
}

TEST_F(LayerControllerTest, PlacementAndFlagThroughEnterAndExit)
{
    controller.regLayer(node);
    ASSERT_EQ(controller.initialCalls, 1);
    EXPECT_EQ(controller.layerAtInitial, node.get());
    EXPECT_FALSE(controller.isShow());

    struct Step {
        bool enter;
        tw::Vec2 position;
        tw::Vec2 anchor;
        bool ignoresAnchor;
    };
    // Exit keeps the layout's anchor (and switch) until an enter has set them.
    const Step steps[] = {
        {false, {2668.0f, 0.0f}, {0.25f, 0.75f}, true},
        {true, {375.0f, 667.0f}, {0.5f, 0.5f}, false},
        {false, {2668.0f, 0.0f}, {0.5f, 0.5f}, false},
        {true, {375.0f, 667.0f}, {0.5f, 0.5f}, false},
    };
    for (const Step& step : steps) {
        if (step.enter) {
            controller.enter();
        } else {
            controller.exit();
        }
        EXPECT_EQ(controller.isShow(), step.enter);
        EXPECT_EQ(node->getPosition(), step.position) << (step.enter ? "enter" : "exit");
        EXPECT_EQ(node->getAnchorPoint(), step.anchor);
        EXPECT_EQ(node->isIgnoreAnchorPointForPosition(), step.ignoresAnchor);
    }
    // Placed by its centre, the node covers the window exactly.
    EXPECT_EQ(node->getBoundingBox().origin, tw::Vec2(0.0f, 0.0f));
}

TEST_F(LayerControllerTest, RegLayerTwiceRunsInitialTwiceAndKeepsTheSecondNode)
{
    tw::RefPtr<tw::Node> second = tw::Node::create();
    controller.regLayer(node);
    controller.regLayer(second);
    EXPECT_EQ(controller.initialCalls, 2);
    EXPECT_EQ(controller.getLayer(), second.get());
    // Only the node registered last is moved. The first keeps its place at (10, 20), so replacing
    // a layer does not tidy up the old one.
    controller.enter();
    EXPECT_EQ(second->getPosition(), tw::Vec2(375.0f, 667.0f));
    EXPECT_EQ(node->getPosition(), tw::Vec2(10.0f, 20.0f));
}

} // namespace
