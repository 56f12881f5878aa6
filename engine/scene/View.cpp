/*
 * Maps between frame pixels, with y down from the top, and design points, with y up from the
 * bottom. Changing either size or the policy recomputes the scales, which the viewport, visible
 * area and touch conversion all read.
 */
#include "engine/scene/View.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace tw {

void View::setFrameSize(float width, float height)
{
    _frameSize = {width, height};
    updateScale();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    // A size that is not positive is ignored and the previous design stays in force.
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    _designSize = {width, height};
    _hasDesign = true;
    _policy = policy;
    updateScale();
}

const Size& View::getDesignResolutionSize() const
{
    return _hasDesign ? _designSize : _frameSize;
}

void View::updateScale()
{
    const Size& design = getDesignResolutionSize();
    if (design.width <= 0.0f || design.height <= 0.0f || _frameSize.width <= 0.0f || _frameSize.height <= 0.0f) {
        // A scale of 1 keeps the divisions in the conversions defined while a size is still empty.
        _scaleX = _scaleY = 1.0f;
        return;
    }
    _scaleX = _frameSize.width / design.width;
    _scaleY = _frameSize.height / design.height;
    // For a 960x640 design in a 1280x720 frame the scales are 1.333 and 1.125. SHOW_ALL takes
    // 1.125, leaving 100 pixels free on the left and right; NO_BORDER takes 1.333 and crops top
    // and bottom.
    if (_policy == ResolutionPolicy::SHOW_ALL) {
        _scaleX = _scaleY = std::min(_scaleX, _scaleY);
    } else if (_policy == ResolutionPolicy::NO_BORDER) {
        _scaleX = _scaleY = std::max(_scaleX, _scaleY);
    }
}

Rect View::getViewport() const
{
    const Size& design = getDesignResolutionSize();
    float width = design.width * _scaleX;
    float height = design.height * _scaleY;
    return {(_frameSize.width - width) * 0.5f, (_frameSize.height - height) * 0.5f, width, height};
}

Size View::getVisibleSize() const
{
    if (_policy == ResolutionPolicy::NO_BORDER && _frameSize.width > 0.0f && _frameSize.height > 0.0f) {
        return {_frameSize.width / _scaleX, _frameSize.height / _scaleY};
    }
    return getDesignResolutionSize();
}

Vec2 View::getVisibleOrigin() const
{
    Size design = getDesignResolutionSize();
    Size visible = getVisibleSize();
    // In that NO_BORDER case the visible size is 960x540, so the origin is (0, 50).
    return {(design.width - visible.width) * 0.5f, (design.height - visible.height) * 0.5f};
}

Vec2 View::frameToDesign(const Vec2& framePixel) const
{
    Rect viewport = getViewport();
    float fromTop = (framePixel.y - viewport.getMinY()) / _scaleY;
    return {(framePixel.x - viewport.getMinX()) / _scaleX, getDesignResolutionSize().height - fromTop};
}

Vec2 View::designToFrame(const Vec2& designPoint) const
{
    Rect viewport = getViewport();
    float fromTop = getDesignResolutionSize().height - designPoint.y;
    return {viewport.getMinX() + designPoint.x * _scaleX, viewport.getMinY() + fromTop * _scaleY};
}

void View::handleTouch(EventTouch::EventCode code, int id, const Vec2& framePixel) const
{
    Director::getInstance()->handleTouch(code, id, frameToDesign(framePixel));
}

}  // namespace tw
