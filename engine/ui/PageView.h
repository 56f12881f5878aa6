#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"

namespace tw::ui {

/// Horizontal pages (panels) shown one at a time, turned by dragging.
///
/// Every page takes the view's size and page i sits i view-widths to the right of the first.
/// A drag moves the pages with the finger; on release, a drag of at least the scroll threshold
/// (design units in the view's space) turns to the next page (dragged left) or the previous one
/// (dragged right), when there is one; anything shorter slides back. The slide takes
/// SNAP_DURATION seconds of the director's clock. The page-turn event fires when the current
/// page index changes (at the release of a turning drag, or when scrollToPage or
/// setCurrentPageIndex changes it). The threshold is half the view's width until a custom one
/// is set. Clipping and touches are on by default; a page view swallows the touches it takes,
/// and widgets on its pages should not swallow theirs so that drags started on them turn pages.
class PageView : public Layout {
public:
    enum class EventType { TURNING };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static constexpr float SNAP_DURATION = 0.3f;

    static PageView* create();
    std::string getKind() const override { return "PageView"; }

    /// Adds the page at the end (null or already added: nothing).
    void addPage(Layout* page);
    /// Inserts before `index`; an index past the end appends.
    void insertPage(Layout* page, int index);
    void removePageAtIndex(int index);
    void removeAllPages();
    const std::vector<Layout*>& getItems() const { return _pages; }
    /// nullptr when out of range.
    Layout* getItem(int index) const;

    /// -1 while there are no pages.
    int getCurrentPageIndex() const { return _currentPage; }
    /// Shows the page at once (clamped to the pages there are).
    void setCurrentPageIndex(int index);
    /// Slides to the page (clamped) over SNAP_DURATION.
    void scrollToPage(int index);
    bool isScrolling() const { return _scrolling; }

    void setCustomScrollThreshold(float threshold);
    float getCustomScrollThreshold() const { return _customThreshold; }
    bool isUsingCustomScrollThreshold() const { return _usingCustomThreshold; }
    /// The distance a drag must travel to turn the page.
    float getScrollThreshold() const;

    /// One callback; setting again replaces it.
    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

    void setContentSize(const Size& size) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    /// A slide stopped by cleanup lands on its page at once.
    void cleanup() override;

protected:
    PageView();
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    void placePages();
    void fitPage(Layout* page);
    float offsetOfPage(int index) const;
    void releaseDrag();
    void changeCurrentPage(int index);
    void startSlide(float targetOffset);
    void stepSlide(float dt);
    void stopSlide();
    int clampIndex(int index) const;

    std::vector<Layout*> _pages;
    int _currentPage = -1;
    /// Horizontal shift of the first page from the view's origin.
    float _offset = 0.0f;
    float _dragStartX = 0.0f;
    float _dragStartOffset = 0.0f;
    bool _scrolling = false;
    float _slideFrom = 0.0f;
    float _slideTo = 0.0f;
    float _slideElapsed = 0.0f;
    float _customThreshold = 0.0f;
    bool _usingCustomThreshold = false;
    EventCallback _eventCallback;
};

}  // namespace tw::ui
