#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace tw::ui {

/// An image from a file or a sprite frame. Its content size follows the image until a size is
/// set; the image is stretched to a size that was set.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    std::string getKind() const override { return "ImageView"; }

    /// An image that cannot be found gives a log line and leaves the view as it was.
    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getImageName() const { return _imageName; }

    void setContentSize(const Size& size) override;
    void draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed) override;

protected:
    ImageView();

private:
    RefPtr<Sprite> _renderer;
    std::string _imageName;
    bool _customSize = false;
};

}  // namespace tw::ui
