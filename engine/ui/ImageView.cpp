/*
 * Shows one image on an owned sprite that is refitted whenever the image or the widget's size
 * changes. Loading resolves the name first and touches the view only on success, and drawing
 * visits the sprite with the inherited colour.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/ImageSource.h"

namespace tw::ui {

ImageView::ImageView() : _renderer(Sprite::create())
{
    _renderer->setVisible(false);
}

ImageView* ImageView::create()
{
    return createAutoreleased(new ImageView(), true);
}

ImageView* ImageView::create(const std::string& name, TextureResType type)
{
    ImageView* view = create();
    view->loadTexture(name, type);
    return view;
}

void ImageView::loadTexture(const std::string& name, TextureResType type)
{
    SpriteFrame* frame = findImageFrame(name, type, "ImageView");
    if (!frame) {
        return;
    }
    _imageName = name;
    if (!_customSize) {
        // Bypasses the override below, which would mark the size as custom and keep later images
        // from setting it.
        Widget::setContentSize(frame->getOriginalSize());
    }
    fitRenderer(*_renderer, frame, getContentSize());
}

void ImageView::setContentSize(const Size& size)
{
    _customSize = true;
    Widget::setContentSize(size);
    // Visibility tells whether an image was loaded: the constructor hides the sprite and
    // fitRenderer shows it with the first frame.
    if (_renderer->isVisible()) {
        fitRenderer(*_renderer, _renderer->getSpriteFrame(), size);
    }
}

void ImageView::draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed)
{
    _renderer->visit(list, nodeToWorld, childInherited(displayed));
}

}  // namespace tw::ui
