/*
 * Pages sit side by side and move together by one horizontal offset, which placePages turns into
 * node positions. A drag writes that offset from the finger; its release picks a target page and
 * hands over to a scheduled slide that eases the offset to the target's rest. Code that changes
 * the page list, the size or the page at once stops a running slide before it sets the offset, as
 * the next step would overwrite it. The current index changes when the target is chosen, so the
 * turning callback runs before the slide ends.
 */
#include "engine/ui/PageView.h"

#include <algorithm>

#include "engine/events/Touch.h"

namespace tw::ui {

namespace {
const std::string kSlideKey = "tw.ui.PageView.slide";

// Quadratic ease-out: the pages slow down as they arrive.
float easeOut(float t)
{
    // Runs from 0 at t = 0 to 1 at t = 1; halfway in time, 1 - 0.5 * 0.5 = 0.75 of the way is
    // done.
    return 1.0f - (1.0f - t) * (1.0f - t);
}
}  // namespace

PageView::PageView()
{
    setClippingEnabled(true);
    setTouchEnabled(true);
}

PageView* PageView::create()
{
    return createAutoreleased(new PageView(), true);
}

void PageView::addPage(Layout* page)
{
    insertPage(page, static_cast<int>(_pages.size()));
}

void PageView::insertPage(Layout* page, int index)
{
    // A page listed twice would be given two slots, and placePages would leave it in the later
    // one.
    if (!page || std::find(_pages.begin(), _pages.end(), page) != _pages.end()) {
        return;
    }
    int at = std::clamp(index, 0, static_cast<int>(_pages.size()));
    fitPage(page);
    addChild(page);
    _pages.insert(_pages.begin() + at, page);
    // The first page becomes current without a turning callback. Later insertions keep the index
    // as a number, even when they land before it.
    if (_currentPage < 0) {
        _currentPage = 0;
    }
    stopSlide();
    _offset = offsetOfPage(_currentPage);
    placePages();
}

void PageView::removePageAtIndex(int index)
{
    if (Layout* page = getItem(index)) {
        removeChild(page, true);
    }
}

void PageView::removeAllPages()
{
    // Each removeChild erases its page from the list, which is what ends this loop.
    while (!_pages.empty()) {
        removeChild(_pages.back(), true);
    }
}

Layout* PageView::getItem(int index) const
{
    return index >= 0 && index < static_cast<int>(_pages.size()) ? _pages[static_cast<std::size_t>(index)] : nullptr;
}

void PageView::removeChild(Node* child, bool cleanup)
{
    auto page = std::find(_pages.begin(), _pages.end(), child);
    if (page != _pages.end()) {
        // The list holds plain pointers that keep nothing alive, so the entry goes before the base
        // class lets go of the child.
        _pages.erase(page);
        stopSlide();
        // With three pages and index 2, removing one leaves two pages and min(2, 1) = 1. No
        // callback reports this change.
        _currentPage = _pages.empty() ? -1 : std::min(_currentPage, static_cast<int>(_pages.size()) - 1);
        _offset = offsetOfPage(_currentPage);
    }
    Layout::removeChild(child, cleanup);
    placePages();
}

void PageView::removeAllChildrenWithCleanup(bool cleanup)
{
    _pages.clear();
    stopSlide();
    _currentPage = -1;
    _offset = 0.0f;
    Layout::removeAllChildrenWithCleanup(cleanup);
}

void PageView::cleanup()
{
    if (_scrolling) {
        // Landing on the target first keeps the pages from resting between two slots once the
        // slide no longer runs.
        _offset = _slideTo;
        stopSlide();
        placePages();
    }
    Layout::cleanup();
}

int PageView::clampIndex(int index) const
{
    // The empty case is handled apart because std::clamp must not get an upper bound below its
    // lower one.
    return _pages.empty() ? -1 : std::clamp(index, 0, static_cast<int>(_pages.size()) - 1);
}

void PageView::setCurrentPageIndex(int index)
{
    int page = clampIndex(index);
    if (page < 0) {
        return;
    }
    stopSlide();
    _offset = offsetOfPage(page);
    placePages();
    // Last, so that a handler which picks yet another page is not overwritten by the rest of this
    // call.
    changeCurrentPage(page);
}

void PageView::scrollToPage(int index)
{
    int page = clampIndex(index);
    if (page < 0) {
        return;
    }
    startSlide(offsetOfPage(page));
    changeCurrentPage(page);
}

void PageView::setCustomScrollThreshold(float threshold)
{
    _customThreshold = threshold;
    _usingCustomThreshold = true;
}

float PageView::getScrollThreshold() const
{
    // Computed on each call, so the default follows a resize.
    return _usingCustomThreshold ? _customThreshold : getContentSize().width * 0.5f;
}

void PageView::setContentSize(const Size& size)
{
    // The base goes first: fitting the pages and finding the offset both read the new size.
    Layout::setContentSize(size);
    for (Layout* page : _pages) {
        fitPage(page);
    }
    stopSlide();
    _offset = offsetOfPage(_currentPage);
    placePages();
}

void PageView::fitPage(Layout* page)
{
    page->setContentSize(getContentSize());
}

float PageView::offsetOfPage(int index) const
{
    // Moving left is negative: at width 320, page 2 rests at -640. Page 0 and the empty view's -1
    // both give 0.
    return index > 0 ? -static_cast<float>(index) * getContentSize().width : 0.0f;
}

void PageView::placePages()
{
    const float width = getContentSize().width;
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        Layout* page = _pages[i];
        Vec2 anchor = page->getAnchorPointInPoints();
        if (page->isIgnoreAnchorPointForPosition()) {
            anchor = Vec2::ZERO;
        }
        // A position places the anchor point, so the anchor is added to put the page's corner on
        // its slot. Page 1 at width 320, offset -320 and anchor x 160 gets 320 - 320 + 160 = 160,
        // leaving its left edge at 0.
        page->setPosition(static_cast<float>(i) * width + _offset + anchor.x, anchor.y);
    }
}

bool PageView::onTouchBegan(Touch* touch, Event* event)
{
    if (!Layout::onTouchBegan(touch, event)) {
        return false;
    }
    // A touch catches a running slide where it is, and the drag goes on from that offset.
    stopSlide();
    _dragStartX = convertToNodeSpace(touch->getLocation()).x;
    _dragStartOffset = _offset;
    return true;
}

void PageView::onTouchMoved(Touch* touch, Event* event)
{
    Layout::onTouchMoved(touch, event);
    // Measured from the drag's start, not the last move, so no error adds up. Nothing bounds it
    // here; the release brings the pages back.
    _offset = _dragStartOffset + convertToNodeSpace(touch->getLocation()).x - _dragStartX;
    placePages();
}

void PageView::onTouchEnded(Touch* touch, Event* event)
{
    Layout::onTouchEnded(touch, event);
    releaseDrag();
}

void PageView::onTouchCancelled(Touch* touch, Event* event)
{
    Layout::onTouchCancelled(touch, event);
    startSlide(offsetOfPage(_currentPage));
}

void PageView::releaseDrag()
{
    if (_currentPage < 0) {
        return;
    }
    // How far the current page was pulled from its rest, also when the drag began mid-slide.
    float travel = _offset - offsetOfPage(_currentPage);
    // At width 320 the default is 160. Pulled from page 1's rest at -320 to -490, the travel is
    // -170 and page 2 becomes the target. One drag turns at most one page.
    float threshold = getScrollThreshold();
    int target = _currentPage;
    if (travel <= -threshold && _currentPage + 1 < static_cast<int>(_pages.size())) {
        ++target;
    } else if (travel >= threshold && _currentPage > 0) {
        --target;
    }
    startSlide(offsetOfPage(target));
    changeCurrentPage(target);
}

void PageView::changeCurrentPage(int index)
{
    if (index == _currentPage) {
        return;
    }
    _currentPage = index;
    // The handler may drop the last other reference to this view, or replace the callback; the
    // reference and the copy outlast the call.
    RefPtr<PageView> keepAlive(this);
    if (EventCallback callback = _eventCallback) {
        callback(this, EventType::TURNING);
    }
}

void PageView::startSlide(float targetOffset)
{
    // Ends any earlier slide, so one step is scheduled under the key; already at the target,
    // nothing is scheduled.
    stopSlide();
    if (_offset == targetOffset) {
        return;
    }
    _slideFrom = _offset;
    _slideTo = targetOffset;
    _slideElapsed = 0.0f;
    _scrolling = true;
    schedule([this](float dt) { stepSlide(dt); }, kSlideKey);
}

void PageView::stepSlide(float dt)
{
    _slideElapsed += dt;
    float t = std::min(1.0f, _slideElapsed / SNAP_DURATION);
    // The last step takes the exact target, free of rounding. From -320 to -640, 0.15 s gives t =
    // 0.5 and an offset of -320 - 320 * 0.75 = -560.
    _offset = t >= 1.0f ? _slideTo : _slideFrom + (_slideTo - _slideFrom) * easeOut(t);
    placePages();
    if (t >= 1.0f) {
        stopSlide();
    }
}

void PageView::stopSlide()
{
    if (_scrolling) {
        unschedule(kSlideKey);
        _scrolling = false;
    }
}

}  // namespace tw::ui
