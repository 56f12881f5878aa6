/*
 * Drives a PageView with simulated touches and frames and checks which page it ends on, where the
 * pages lie and how many turns it reports. The fixture counts turn events and remembers the last
 * button clicked. Most tests touch the view, read the index, which changes at once, and then run
 * frames until the slide has ended before reading final positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "tests/engine/ui/UiFixture.h"

namespace tw::ui {
namespace {

// A 700 x 1000 view at (25, 100) with three pages and a 180-unit threshold, as the level
// selection uses it.
class PageViewTest : public testing::UiFixture {
protected:
    static constexpr float WIDTH = 700.0f;
    static constexpr float LEFT = 25.0f;
    // The view's bottom at 100 plus the button's y of 500, so touches on this row are level with
    // the buttons.
    static constexpr float ROW = 600.0f;

    void SetUp() override
    {
        UiFixture::SetUp();
        view = PageView::create();
        view->setContentSize(Size(WIDTH, 1000));
        view->setPosition(LEFT, 100);
        view->setCustomScrollThreshold(180);
        for (int i = 0; i < 3; ++i) {
            Layout* page = Layout::create();
            Button* button = Button::create();
            button->setContentSize(Size(100, 100));
            button->setPosition(350, 500);
            button->setTag(i);
            // Lets a touch that begins on the button reach the view as well; the drag tests start
            // there.
            button->setSwallowTouches(false);
            button->addClickEventListener([this](Ref* sender) { clicked = static_cast<Node*>(sender)->getTag(); });
            page->addChild(button);
            view->addPage(page);
        }
        view->addEventListener([this](Ref*, PageView::EventType) { ++turns; });
        scene->addChild(view);
    }

    // Down at x, ten moves to x + dx, up there.
    static void drag(float x, float dx)
    {
        // Small steps imitate a finger; a single jump would give the view no movement to follow.
        down(x, ROW);
        for (int step = 1; step <= 10; ++step) {
            move(x + dx * static_cast<float>(step) / 10.0f, ROW);
        }
        up(x + dx, ROW);
    }

    // Relative to the view: the page on show lies at 0, its right neighbour at 700.
    float pageX(int index) const { return view->getItem(index)->getPositionX(); }
    // The slide's length in frames at 60 a second, rounded up, plus one frame to spare.
    static void settle() { runFrames(static_cast<int>(std::ceil(PageView::SNAP_DURATION * 60.0f)) + 1); }

    PageView* view = nullptr;
    int turns = 0;
    // -1 means no click so far; the page buttons carry tags 0 to 2.
    int clicked = -1;
};

struct DragCase {
    const char* name;
    int startPage;
    float dx;
    int expectedPage;
};

void PrintTo(const DragCase& dragCase, std::ostream* out)
{
    *out << dragCase.name;
}

class PageViewDrag : public PageViewTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PageViewDrag, TurnsOnlyBeyondTheThresholdAndSnapsToAPage)
{
    const DragCase& drag_ = GetParam();
    view->setCurrentPageIndex(drag_.startPage);
    // Moving to the start page may itself report a turn, so the count starts after it.
    turns = 0;

    drag(400, drag_.dx);
    EXPECT_EQ(view->getCurrentPageIndex(), drag_.expectedPage);
    EXPECT_EQ(turns, drag_.expectedPage == drag_.startPage ? 0 : 1);

    settle();
    EXPECT_FALSE(view->isScrolling());
    EXPECT_EQ(pageX(drag_.expectedPage), 0.0f);
    // All pages shift together: with page 1 on show, page 0 lies at -700.
    EXPECT_EQ(pageX(0), -WIDTH * static_cast<float>(drag_.expectedPage));
}

// A drag of exactly 180 turns the page and 179 does not. Outward drags at either end stay put, and
// 650, nearly a full width, still turns just one page.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageViewDrag,
    ::testing::Values(DragCase{"LeftBeyondThreshold", 0, -181, 1}, DragCase{"LeftAtThreshold", 0, -180, 1},
                      DragCase{"LeftBelowThreshold", 0, -179, 0}, DragCase{"RightBelowThreshold", 1, 179, 1},
                      DragCase{"RightBeyondThreshold", 1, 200, 0}, DragCase{"RightOfFirstPage", 0, 300, 0},
                      DragCase{"LeftOfLastPage", 2, -300, 2}, DragCase{"FarLeftTurnsOnePage", 0, -650, 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PageViewTest, PagesFollowTheFingerAndSlideBackOnTheDirectorsClock)
{
    down(400, ROW);
    move(300, ROW);
    EXPECT_EQ(pageX(0), -100.0f);
    EXPECT_EQ(pageX(1), WIDTH - 100.0f);
    up(300, ROW);
    EXPECT_TRUE(view->isScrolling());

    // Nine frames fall within the slide, so the page must be strictly between its two ends.
    runFrames(9);
    EXPECT_GT(pageX(0), -100.0f);
    EXPECT_LT(pageX(0), 0.0f);
    settle();
    EXPECT_EQ(pageX(0), 0.0f);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_EQ(turns, 0);
}

TEST_F(PageViewTest, DefaultThresholdIsHalfTheWidth)
{
    PageView* plain = PageView::create();
    plain->setContentSize(Size(WIDTH, 1000));
    EXPECT_FALSE(plain->isUsingCustomScrollThreshold());
    EXPECT_EQ(plain->getScrollThreshold(), WIDTH / 2);
    EXPECT_EQ(view->getScrollThreshold(), 180.0f);
}

TEST_F(PageViewTest, OnlyTheShownPageTakesTouches)
{
    // Page 1's button is a view width to the right, outside the clipped view.
    down(LEFT + WIDTH + 350, ROW);
    up(LEFT + WIDTH + 350, ROW);
    EXPECT_EQ(clicked, -1);
    down(LEFT + 350, ROW);
    up(LEFT + 350, ROW);
    EXPECT_EQ(clicked, 0);

    // Once page 1 has settled, its button lies where page 0's was, so the same touch now gives 1.
    drag(400, -300);
    settle();
    down(LEFT + 350, ROW);
    up(LEFT + 350, ROW);
    EXPECT_EQ(clicked, 1);
}

TEST_F(PageViewTest, DragStartedOnAPassThroughButtonTurnsThePage)
{
    drag(LEFT + 350, -250);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
}

TEST_F(PageViewTest, ScrollToPageReportsTheTurnAndArrivesExactly)
{
    // Two pages on in one call count as one turn, and the index changes before the slide ends.
    view->scrollToPage(2);
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    EXPECT_EQ(turns, 1);
    settle();
    EXPECT_EQ(pageX(2), 0.0f);

    // There is no page 7, so nothing is reported. setCurrentPageIndex then reports a turn but
    // places the pages at once, without frames.
    view->scrollToPage(7);
    EXPECT_EQ(turns, 1);
    view->setCurrentPageIndex(0);
    EXPECT_EQ(turns, 2);
    EXPECT_EQ(pageX(0), 0.0f);
}

TEST_F(PageViewTest, PagesFollowTheViewAndItsChanges)
{
    EXPECT_EQ(view->getItem(1)->getContentSize(), Size(WIDTH, 1000));
    view->setContentSize(Size(865, 1000));
    EXPECT_EQ(view->getItem(2)->getContentSize(), Size(865, 1000));
    EXPECT_EQ(pageX(2), 2 * 865.0f);

    view->setCurrentPageIndex(2);
    // Removing the shown last page moves the index back to the new last one.
    view->removePageAtIndex(2);
    EXPECT_EQ(view->getItems().size(), 2u);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);

    Layout* first = Layout::create();
    view->insertPage(first, 0);
    EXPECT_EQ(view->getItem(0), first);
    EXPECT_EQ(view->getItems().size(), 3u);

    view->removeAllPages();
    EXPECT_TRUE(view->getItems().empty());
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
    EXPECT_EQ(view->getItem(0), nullptr);
    // A drag over a view without pages must leave the index at -1.
    drag(400, -300);
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
}

}  // namespace
}  // namespace tw::ui
