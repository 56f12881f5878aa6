#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/events/EventTouch.h"

namespace tw {

/// How the design area is fitted into the frame.
enum class ResolutionPolicy {
    /// The whole design area is shown, scaled uniformly and centred (letterbox bars).
    SHOW_ALL,
    /// Stretched to the frame.
    EXACT_FIT,
    /// Scaled uniformly to cover the frame; the parts outside are cut off.
    NO_BORDER,
};

/// The window (or headless frame) and the design resolution fitted into it.
/// Frame pixels have their origin top-left, y down (as windows report them); design coordinates
/// have their origin bottom-left, y up.
class View {
public:
    /// Starts with a 750 x 1334 frame and no design resolution (design = frame).
    View() = default;

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The frame size until a design resolution is set.
    const Size& getDesignResolutionSize() const;
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    /// Where the design area lands in the frame (pixels, origin top-left).
    Rect getViewport() const;
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    /// The part of the design area that is on screen.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    Vec2 frameToDesign(const Vec2& framePixel) const;
    Vec2 designToFrame(const Vec2& designPoint) const;
    /// Converts a touch in frame pixels and hands it to the director.
    void handleTouch(EventTouch::EventCode code, int id, const Vec2& framePixel) const;

private:
    void updateScale();
    Size _frameSize{750.0f, 1334.0f};
    Size _designSize;
    bool _hasDesign = false;
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
};

}  // namespace tw
