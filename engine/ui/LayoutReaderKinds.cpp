// The node kinds of the layout reader, one builder each; the table that names them is in
// LayoutReader.cpp.
#include "engine/ui/LayoutReader.h"

#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/MissingResources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

namespace tw::ui {

namespace {
// The upper limit of a text atlas's "itemWidth" and "itemHeight"; both accept 1 to 16384, ends
// included.
constexpr int kLargestImage = 16384;

// The code of a text atlas's first image: one character or a number; '0' when absent or bad.
int startCharOf(NodeProperties& properties)
{
    // Going through find also marks the key as used, so reportUnused does not name it as unknown.
    const rapidjson::Value* start = properties.find("startChar");
    if (!start) {
        return '0';
    }
    // The length is in bytes, so a character that takes several bytes in UTF-8 is refused. "A"
    // gives 65.
    if (start->IsString() && start->GetStringLength() == 1) {
        // The cast keeps a byte above 127 from turning negative where char is signed.
        return static_cast<unsigned char>(start->GetString()[0]);
    }
    // A JSON number is the code itself, not a digit to show: 5 means code 5, while the string "5"
    // means code 53.
    if (start->IsInt() && start->GetInt() >= 0 && start->GetInt() <= 255) {
        return start->GetInt();
    }
    properties.warn("\"startChar\" must be one character or a code from 0 to 255; \"0\" is used");
    return '0';
}
}  // namespace

// This kind has no keys of its own to read, so both parameters stay unnamed.
Node* LayoutReader::buildPlainNode(NodeProperties& /*properties*/, const Scope& /*scope*/)
{
    return Node::create();
}

Node* LayoutReader::buildSprite(NodeProperties& properties, const Scope& scope)
{
    Sprite* sprite = Sprite::create();
    // image() gives a name only if it was found under the same source, so the branch below has to
    // use that source too: a PLIST name goes to the frame setter, a file name to the texture
    // setter. With no name the sprite stays as created.
    if (auto name = image(properties, "image", scope.source)) {
        if (scope.source == TextureResType::PLIST) {
            sprite->setSpriteFrame(*name);
        } else {
            sprite->setTexture(*name);
        }
    }
    if (auto flip = properties.boolean("flipX")) sprite->setFlippedX(*flip);
    if (auto flip = properties.boolean("flipY")) sprite->setFlippedY(*flip);
    return sprite;
}

Node* LayoutReader::buildPanel(NodeProperties& properties, const Scope& scope)
{
    Layout* panel = Layout::create();
    applyPanelProperties(properties, panel, scope.source);
    return panel;
}

Node* LayoutReader::buildButton(NodeProperties& properties, const Scope& scope)
{
    Button* button = Button::create();
    // The three state images are independent: one that is absent or not found skips its own setter
    // and leaves the others working. The source goes along with the name so the button looks in
    // the place that image() checked.
    if (auto name = image(properties, "normal", scope.source)) button->loadTextureNormal(*name, scope.source);
    if (auto name = image(properties, "pressed", scope.source)) button->loadTexturePressed(*name, scope.source);
    if (auto name = image(properties, "disabled", scope.source)) button->loadTextureDisabled(*name, scope.source);
    if (auto font = properties.string("titleFont")) button->setTitleFontName(*font);
    if (auto size = properties.number("titleSize", 1.0f, 1000.0f)) button->setTitleFontSize(*size);
    if (auto color = properties.color("titleColor")) button->setTitleColor(*color);
    if (auto title = properties.string("title")) button->setTitleText(*title);
    if (auto zoom = properties.boolean("zoomOnPress")) button->setPressedActionEnabled(*zoom);
    if (auto scale = properties.number("zoomScale", -1.0f, 10.0f)) button->setZoomScale(*scale);
    return button;
}

Node* LayoutReader::buildText(NodeProperties& properties, const Scope& /*scope*/)
{
    Text* text = Text::create();
    if (auto font = properties.string("font")) {
        // Fonts are not covered by image(), so the file is checked here. When it is missing the
        // setter is skipped, and the report carries the file, node path and key from askedBy.
        if (FileUtils::getInstance()->isFileExist(*font)) {
            text->setFontName(*font);
        } else {
            // Drawn with the default font.
            MissingResources::report("font", *font, properties.askedBy("font"));
        }
    }
    if (auto size = properties.number("fontSize", 1.0f, 1000.0f)) text->setFontSize(*size);
    if (auto color = properties.color("textColor")) text->setTextColor(Color4B(*color));
    if (auto align = properties.choice<TextHAlignment>("hAlign", {{"left", TextHAlignment::LEFT},
                                                                  {"center", TextHAlignment::CENTER},
                                                                  {"right", TextHAlignment::RIGHT}})) {
        text->setTextHorizontalAlignment(*align);
    }
    if (auto align = properties.choice<TextVAlignment>("vAlign", {{"top", TextVAlignment::TOP},
                                                                  {"center", TextVAlignment::CENTER},
                                                                  {"bottom", TextVAlignment::BOTTOM}})) {
        text->setTextVerticalAlignment(*align);
    }
    if (auto string = properties.string("text")) text->setString(*string);
    return text;
}

Node* LayoutReader::buildTextAtlas(NodeProperties& properties, const Scope& /*scope*/)
{
    TextAtlas* atlas = TextAtlas::create();
    // All the values are read before any is judged. That way each bad one gets its log line and
    // each key present is marked as used, even when the atlas cannot be set up.
    std::string text = properties.string("text").value_or("");
    // The character map is looked up as a file whatever source the surrounding scope uses, which
    // is why the scope is not needed here.
    std::optional<std::string> charMap = image(properties, "charMap", TextureResType::LOCAL);
    std::optional<int> width = properties.integer("itemWidth", 1, kLargestImage);
    std::optional<int> height = properties.integer("itemHeight", 1, kLargestImage);
    const int startChar = startCharOf(properties);
    // The map and the item size only work together, so setProperty is called with all of them or
    // not at all.
    if (charMap && width && height) {
        atlas->setProperty(text, *charMap, *width, *height, startChar);
        return atlas;
    }
    // Bad values have had their line already; say what is missing.
    if (!properties.has("charMap") || !properties.has("itemWidth") || !properties.has("itemHeight")) {
        // has() looks at presence, not validity. An "itemWidth" of 0 has already been logged by
        // integer(), so with all three keys present this line stays silent; if "charMap" is also
        // absent, both lines appear.
        properties.warn("a text atlas needs a \"charMap\" image, \"itemWidth\" and \"itemHeight\"; it draws nothing");
    }
    atlas->setString(text);
    return atlas;
}

Node* LayoutReader::buildImage(NodeProperties& properties, const Scope& scope)
{
    ImageView* view = ImageView::create();
    // The view is returned even when the image is not found, so the node keeps its place in the
    // tree and its other properties can still be applied.
    if (auto name = image(properties, "image", scope.source)) view->loadTexture(*name, scope.source);
    return view;
}

Node* LayoutReader::buildLoadingBar(NodeProperties& properties, const Scope& scope)
{
    LoadingBar* bar = LoadingBar::create();
    // Loading gives the bar the image's size unless a size was set. A "size" applied through
    // setContentSize, before or after this, therefore stays.
    if (auto name = image(properties, "image", scope.source)) bar->loadTexture(*name, scope.source);
    // The bar starts at 0 percent, so without a valid "percent" it draws nothing until setPercent
    // is called.
    if (auto percent = properties.number("percent", 0.0f, 100.0f)) bar->setPercent(*percent);
    if (auto direction = properties.choice<LoadingBar::Direction>(
            "direction", {{"left", LoadingBar::Direction::LEFT}, {"right", LoadingBar::Direction::RIGHT}})) {
        bar->setDirection(*direction);
    }
    return bar;
}

Node* LayoutReader::buildPageView(NodeProperties& properties, const Scope& scope)
{
    PageView* view = PageView::create();
    // A page view is also a Layout, so it takes the same background and clipping keys as a panel
    // before its own.
    applyPanelProperties(properties, view, scope.source);
    // Zero is accepted and there is no practical upper limit; a negative threshold is logged and
    // leaves the view's own value.
    if (auto threshold = properties.number("threshold", 0.0f, LARGEST)) view->setCustomScrollThreshold(*threshold);
    return view;
}

}  // namespace tw::ui
