#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace tw::ui {

/// A bar that shows the leading `percent` of its image: from the left edge (Direction::LEFT) or
/// from the right edge (Direction::RIGHT). Its content size follows the image until a size is
/// set; the image is stretched to a size that was set.
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, TextureResType type = TextureResType::LOCAL,
                              float percent = 0.0f);
    std::string getKind() const override { return "LoadingBar"; }

    /// An image that cannot be found gives a log line and leaves the bar as it was.
    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getImageName() const { return _imageName; }
    /// Clamped to 0 ... 100 (not a number counts as 0).
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    void setContentSize(const Size& size) override;
    void draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed) override;

protected:
    LoadingBar();

private:
    RefPtr<SpriteFrame> _frame;
    std::string _imageName;
    float _percent = 0.0f;
    Direction _direction = Direction::LEFT;
    bool _customSize = false;
};

}  // namespace tw::ui
