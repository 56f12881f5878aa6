/*
 * Checks which folders are searched for a game's files after one or more games have been started.
 * Each visit goes through initLocal, which changes the search paths of the shared FileUtils and
 * makes it forget the file names it has already resolved. The tests look at this from both sides:
 * the order of the paths, and the file that a name leads to. Files are created in a temporary
 * resource root, so the real assets play no part.
 */
#include "app/ResourceUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/FileUtils.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using tw::testing::TempFolder;

class ResourceUtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // FileUtils is shared by the process, so both the root and the search paths are set afresh
        // for each test.
        files->setResourceRoot(root.path());
        files->setSearchPaths({});
    }
    void TearDown() override { files->setSearchPaths({}); }

    // The search paths relative to the resource root, without their trailing '/'.
    std::vector<std::string> searchOrder() const
    {
        std::vector<std::string> order;
        for (const std::string& path : files->getSearchPaths()) {
            // The stored paths start with the resource root; cutting off its length leaves the
            // folder as the tables below spell it. The check for an empty string is needed because
            // back() on one is undefined.
            std::string relative = path.substr(root.path().size());
            if (!relative.empty() && relative.back() == '/') {
                relative.pop_back();
            }
            order.push_back(relative);
        }
        return order;
    }

    TempFolder root;
    tw::FileUtils* files = tw::FileUtils::getInstance();
};

TEST_F(ResourceUtilTest, LastStartedGameIsSearchedFirst)
{
    struct Case {
        std::vector<EnumGameName> visits;
        std::vector<std::string> order;
    };
    // A game's subfolders come before its own folder, and the latest game comes before the earlier
    // ones. After block, twenty and block again, the three block folders move to the front and are
    // not added a second time. Numbers outside the enum add nothing and leave the existing order
    // as it is.
    const Case cases[] = {
        {{GAME_NAME_SUDOKU}, {"sd/music", "sd/pic", "sd/ui", "sd"}},
        {{GAME_NAME_HEXAGON}, {"6/sound", "6/6res", "6"}},
        {{GAME_NAME_BLOCK, GAME_NAME_TWENTY},
         {"20/ZOmusic", "20/res", "20/ZOui", "20", "10/sound", "10/10res", "10"}},
        // A game started again is searched first, each folder still listed once.
        {{GAME_NAME_BLOCK, GAME_NAME_TWENTY, GAME_NAME_BLOCK},
         {"10/sound", "10/10res", "10", "20/ZOmusic", "20/res", "20/ZOui", "20"}},
        {{GAME_NAME_SUDOKU, GAME_NAME_HEXAGON, GAME_NAME_TWENTY, GAME_NAME_HEXAGON, GAME_NAME_SUDOKU},
         {"sd/music", "sd/pic", "sd/ui", "sd", "6/sound", "6/6res", "6", "20/ZOmusic", "20/res", "20/ZOui", "20"}},
        {{GAME_NAME_TWENTY, GAME_NAME_TWENTY}, {"20/ZOmusic", "20/res", "20/ZOui", "20"}},
        {{static_cast<EnumGameName>(7)}, {}},
        {{GAME_NAME_TWENTY, static_cast<EnumGameName>(-1)}, {"20/ZOmusic", "20/res", "20/ZOui", "20"}},
    };
    for (const Case& c : cases) {
        // Each row starts with no search paths, so folders from the row before cannot slip into
        // its result.
        files->setSearchPaths({});
        for (EnumGameName game : c.visits) {
            ResourceUtil::initLocal(game);
        }
        EXPECT_EQ(searchOrder(), c.order) << "after " << c.visits.size() << " visits ending with " << c.visits.back();
    }
}

TEST_F(ResourceUtilTest, NamesResolvedEarlierAreLookedUpAgain)
{
    root.write("logo.png", "root");
    files->addSearchPath("sd");
    // This lookup also puts the root's file into the cache, which the next step needs; if it
    // failed, the rest would prove nothing, hence ASSERT.
    ASSERT_EQ(files->fullPathForFilename("logo.png"), root / "logo.png");

    // The file appears in a searched folder without any change of the search paths: only the
    // forgotten cache finds it, even for a game that adds no folder.
    const std::string inSudoku = root.write("sd/logo.png", "sudoku");
    ResourceUtil::initLocal(static_cast<EnumGameName>(9));
    EXPECT_EQ(files->fullPathForFilename("logo.png"), inSudoku);

    // The folders of this game are placed ahead of "sd", so the same name must now lead to a third
    // file.
    const std::string inTwenty = root.write("20/res/logo.png", "twenty");
    ResourceUtil::initLocal(GAME_NAME_TWENTY);
    EXPECT_EQ(files->fullPathForFilename("logo.png"), inTwenty);
}

TEST_F(ResourceUtilTest, RevisitedGameFindsItsOwnSameNamedFiles)
{
    // The same name exists in the folders of two games, so the path found tells which game's
    // folder was searched first.
    const std::string block = root.write("10/bg_pause.png", "block");
    const std::string hex = root.write("6/bg_pause.png", "hex");
    const std::string sudokuSheet = root.write("sd/all_image.plist", "sudoku");
    const std::string twentySheet = root.write("20/all_image.plist", "twenty");
    const struct {
        std::vector<EnumGameName> visits;
        const char* name;
        std::string found;
    } cases[] = {
        {{GAME_NAME_BLOCK, GAME_NAME_HEXAGON, GAME_NAME_BLOCK}, "bg_pause.png", block},
        {{GAME_NAME_HEXAGON, GAME_NAME_BLOCK, GAME_NAME_HEXAGON}, "bg_pause.png", hex},
        {{GAME_NAME_SUDOKU, GAME_NAME_TWENTY, GAME_NAME_SUDOKU}, "all_image.plist", sudokuSheet},
        {{GAME_NAME_TWENTY, GAME_NAME_SUDOKU, GAME_NAME_BLOCK, GAME_NAME_TWENTY}, "all_image.plist", twentySheet},
    };
    for (const auto& c : cases) {
        files->setSearchPaths({});
        for (EnumGameName game : c.visits) {
            ResourceUtil::initLocal(game);
            // The lookup after each visit is there for its side effect: it fills the cache with
            // that game's answer. Should a later visit keep the old answer, the final lookup would
            // return the wrong game's file.
            files->fullPathForFilename(c.name);
        }
        EXPECT_EQ(files->fullPathForFilename(c.name), c.found) << c.name << " after " << c.visits.size() << " visits";
    }
}

} // namespace
