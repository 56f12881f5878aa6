/*
 * Draws a textured quad that covers only part of the widget, cutting the quad and the image by the
 * same fraction so the picture is revealed rather than squeezed. Loading an image sets the frame
 * and, until a size is set from outside, the widget's size. The percentage and direction are only
 * stored; draw works out the visible part from them each time.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/DrawList.h"
#include "engine/ui/ImageSource.h"

namespace tw::ui {

LoadingBar::LoadingBar() = default;

LoadingBar* LoadingBar::create()
{
    return createAutoreleased(new LoadingBar(), true);
}

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent)
{
    LoadingBar* bar = create();
    bar->loadTexture(name, type);
    bar->setPercent(percent);
    return bar;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type)
{
    SpriteFrame* frame = findImageFrame(name, type, "LoadingBar");
    if (!frame) {
        return;
    }
    _frame = frame;
    _imageName = name;
    if (!_customSize) {
        // The base method is called by name: this class's own override would set _customSize, and
        // later images would no longer resize the bar.
        Widget::setContentSize(frame->getOriginalSize());
    }
}

void LoadingBar::setPercent(float percent)
{
    // std::clamp would pass a NaN through, so it is tested first.
    _percent = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::setContentSize(const Size& size)
{
    _customSize = true;
    Widget::setContentSize(size);
}

void LoadingBar::draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed)
{
    if (!_frame || _percent <= 0.0f || displayed.a == 0) {
        return;
    }
    const float shown = _percent / 100.0f;
    // At 25 percent and RIGHT, a bar 200 wide hides the first 0.75: its quad starts at x = 150 and
    // is 50 wide.
    const float hiddenPart = _direction == Direction::RIGHT ? 1.0f - shown : 0.0f;
    const Size& size = getContentSize();
    const Rect& rect = _frame->getRect();

    DrawCommand& command = list.add(DrawCommand::Kind::TEXTURED_QUAD);
    command.corners = DrawList::quadCorners(
        nodeToWorld, Rect(size.width * hiddenPart, 0.0f, size.width * shown, size.height));
    command.texture = _frame->getTexture();
    if (_frame->isRotated()) {
        // Stored turned clockwise: the image's left-to-right runs down the stored rectangle.
        float storedHeight = rect.size.width;
        // The cut runs along y here. A 100 x 20 image is stored 20 x 100, so at 25 percent and
        // RIGHT the source starts 75 down and is 20 wide and 25 high.
        command.sourceRect = Rect(rect.origin.x, rect.origin.y + storedHeight * hiddenPart, rect.size.height,
                                  storedHeight * shown);
    } else {
        command.sourceRect = Rect(rect.origin.x + rect.size.width * hiddenPart, rect.origin.y,
                                  rect.size.width * shown, rect.size.height);
    }
    command.sourceRotated = _frame->isRotated();
    command.color = displayed;
}

}  // namespace tw::ui
