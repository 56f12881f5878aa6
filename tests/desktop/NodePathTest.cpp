/*
 * Checks the paths that name nodes in a scene tree: parseNodePath turns text into steps, findNode
 * walks the tree with them, and describe turns them back into text. The fixture builds a small
 * tree with repeated names and tags, so a result shows which of several matches is taken first.
 */
#include "desktop/NodePath.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace desktop {
namespace {

// The z value decides where the node stands among its siblings, whatever the order of adding:
// panel is added first but is searched after menu.
tw::Node* child(tw::Node* parent, const std::string& name, int tag = tw::Node::INVALID_TAG, int z = 0)
{
    tw::Node* node = tw::Node::create();
    node->setName(name);
    node->setTag(tag);
    parent->addChild(node, z);
    return node;
}

// root
//   panel            (z 1: drawn after menu)
//     button #5
//   menu             (z 0)
//     button #7
//     list
//       item #5
class NodePathTest : public ::testing::Test {
protected:
    NodePathTest() : root(tw::Node::create())
    {
        root->setName("root");
        panel = child(root, "panel", 1, 1);
        panelButton = child(panel, "button", 5);
        menu = child(root, "menu");
        menuButton = child(menu, "button", 7);
        list = child(menu, "list");
        item = child(list, "item", 5);
    }
    // A path that cannot be parsed fails the test here, so a nullptr without such a failure means
    // that no node matched.
    tw::Node* find(std::string_view text)
    {
        std::string error;
        const auto path = parseNodePath(text, error);
        EXPECT_TRUE(path.has_value()) << error;
        return path ? findNode(root, *path) : nullptr;
    }
    tw::RefPtr<tw::Node> root;
    tw::Node* panel;
    tw::Node* panelButton;
    tw::Node* menu;
    tw::Node* menuButton;
    tw::Node* list;
    tw::Node* item;
};

TEST_F(NodePathTest, FindsByNameAndTagDepthFirstInDrawOrder)
{
    // For #5 the walk goes through root, menu, menu's button #7 and list to item #5, and stops
    // before it reaches panel's button, which has the same tag.
    const std::pair<const char*, tw::Node*> cases[] = {
        {"root", root.get()},         // the root itself
        {"button", menuButton},       // menu (z 0) comes before panel (z 1)
        {"panel/button", panelButton},
        {"#5", item},                 // depth-first: menu's subtree first
        {"panel/#5", panelButton},
        {"menu/item", item},          // any depth below
        {"#7", menuButton},
        {"list/#5", item},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(find(path), expected) << path;
    }
}

TEST_F(NodePathTest, LaterStepsSearchOnlyBelowTheNodeFound)
{
    // A step does not match the node that the previous step found, so item/item and root/root give
    // nothing.
    for (const char* path : {"panel/list", "list/button", "item/item", "menu/menu", "nothing", "#99", "root/root"}) {
        EXPECT_EQ(find(path), nullptr) << path;
    }
}

TEST(NodePath, ParsesAndDescribes)
{
    std::string error;
    const auto path = parseNodePath("a/#-3/b c", error);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(describe(*path), "a/#-3/b c");
    // An empty step is refused wherever it stands, and #99999999999 is too large for an int tag.
    for (const char* bad : {"", "/", "a/", "/a", "#", "#1.5", "#99999999999"}) {
        EXPECT_FALSE(parseNodePath(bad, error).has_value()) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace desktop
