/*
 * Checks the log line written for a resource that cannot be found, and when a name already
 * reported may be reported again. The fixture points the shared FileUtils instance at a temporary
 * root with two search paths, and the tests then call MissingResources::report directly or reach
 * it through a failed FileUtils lookup. The folders in the line come from that shared state, so
 * the expected texts depend on the order in which root and paths were set.
 */
#include "engine/storage/MissingResources.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"
#include "tests/engine/storage/TempFolder.h"

namespace tw {
namespace {

using tw::testing::TempFolder;

class MissingResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files->setResourceRoot(root.path());
        files->setSearchPaths({"20/res", "20"});
    }
    // The FileUtils instance outlives the fixture, so folders left in its list would be searched
    // by later tests.
    void TearDown() override { files->setSearchPaths({}); }

    TempFolder root;
    FileUtils* files = FileUtils::getInstance();
};

TEST_F(MissingResourcesTest, TheLineNamesTheKindTheFileAndTheFoldersInSearchOrder)
{
    ScopedLogCapture lines;
    TempFolder outside;
    // The flag puts the folder at the front, so it leads the expected list although it was added
    // last.
    files->addSearchPath(outside.path(), true);
    MissingResources::report("sprite frame", "res/3.png", "atlases: all_image.plist (sd/all_image.plist)");
    EXPECT_EQ(lines.take(), std::vector<std::string>{
                                "missing resource: sprite frame \"res/3.png\"; search paths: " + outside.path() +
                                ", 20/res/, 20/, resource root; atlases: all_image.plist (sd/all_image.plist)"});
    // A failed lookup returns an empty path and logs by itself, with the kind "file" and no
    // closing detail. The take() above emptied the capture, so one line is expected here.
    EXPECT_EQ(files->fullPathForFilename("gone.png"), "");
    EXPECT_EQ(lines.take(), std::vector<std::string>{"missing resource: file \"gone.png\"; search paths: " +
                                                     outside.path() + ", 20/res/, 20/, resource root"});
}

// The line names the folders as they stand after the last change: a new resource root turns
// the folders inside the old one into full paths.
TEST_F(MissingResourcesTest, TheLineFollowsANewResourceRoot)
{
    TempFolder other;
    files->setResourceRoot(other.path());
    ScopedLogCapture lines;
    MissingResources::report("image", "bg_pause.png");
    EXPECT_EQ(lines.take(), std::vector<std::string>{"missing resource: image \"bg_pause.png\"; search paths: " +
                                                     root.path() + "20/res/, " + root.path() +
                                                     "20/, resource root"});
    // Going back to the old root makes the folders relative again. The same name is logged a
    // second time because the change of root also forgot the reports.
    files->setResourceRoot(root.path());
    MissingResources::report("image", "bg_pause.png");
    EXPECT_EQ(lines.take(), std::vector<std::string>{
                                "missing resource: image \"bg_pause.png\"; search paths: 20/res/, 20/, resource root"});
}

// A name is reported once however often it is asked for, until the reports are forgotten: by
// hand (a new scene), by a change of the search paths or of the resource root.
TEST_F(MissingResourcesTest, EachNameOnceUntilTheReportsAreForgotten)
{
    const struct {
        const char* between;
        std::function<void(FileUtils&)> step;
        bool reportedAgain;
    } cases[] = {
        {"nothing", [](FileUtils&) {}, false},
        {"a purge of the path cache", [](FileUtils& f) { f.purgeCachedEntries(); }, false},
        {"the first folder added at the front again", [](FileUtils& f) { f.addSearchPath("20/res", true); }, false},
        {"a listed folder added at the back", [](FileUtils& f) { f.addSearchPath("20/res"); }, false},
        {"the same search paths set again", [](FileUtils& f) { f.setSearchPaths({"20/res", "20"}); }, false},
        {"a folder moved to the front", [](FileUtils& f) { f.addSearchPath("20", true); }, true},
        {"a new folder", [](FileUtils& f) { f.addSearchPath("6"); }, true},
        {"other search paths", [](FileUtils& f) { f.setSearchPaths({"sd"}); }, true},
        {"forgetting", [](FileUtils&) { MissingResources::forgetReported(); }, true},
        {"another resource root",
         [](FileUtils& f) {
             // Setting the root to its present value still forgets the reports, whereas setting
             // the same search paths again does not.
             const std::string same = f.getResourceRoot();
             f.setResourceRoot(same);
         },
         true},
    };
    for (const auto& c : cases) {
        // Earlier cases change the folders and leave names reported, so both are put back before
        // counting starts.
        files->setSearchPaths({"20/res", "20"});
        MissingResources::forgetReported();
        ScopedLogCapture lines;
        for (int frame = 0; frame < 3; ++frame) {
            MissingResources::report("image", "bg_pause.png");
            EXPECT_FALSE(files->isFileExist("bg_pause.png"));
        }
        MissingResources::report("image", "number.png");
        // Two names give two lines, however many rounds ran. Taking them also empties the capture,
        // so the count after the step starts from zero.
        ASSERT_EQ(lines.take().size(), 2u) << c.between;
        c.step(*files);
        MissingResources::report("image", "bg_pause.png");
        // This name was first reported as an "image" and is now looked up as a "file". The cases
        // expecting 0 lines thus show that a name counts as reported whatever its kind or route.
        files->fullPathForFilename("number.png");
        EXPECT_EQ(lines.take().size(), c.reportedAgain ? 2u : 0u) << c.between;
    }
}

} // namespace
} // namespace tw
