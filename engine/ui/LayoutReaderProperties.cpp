// The property groups of the layout reader: what every node, every widget and every panel reads,
// and the image names the kinds check before they use them.
#include "engine/ui/LayoutReader.h"

#include <limits>

#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/MissingResources.h"
#include "engine/ui/Layout.h"

namespace tw::ui {

namespace {
// "tag" and "z" may be any int, so with these bounds integer() refuses only values that are not
// integers or do not fit.
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
}  // namespace

void LayoutReader::applyNodeProperties(NodeProperties& properties, Node* node, const Size& parentSize,
                                       bool sizeDefaultsToParent)
{
    // Each getter gives nothing for an absent or bad value, so the node then keeps what its
    // builder or its class has set. This holds for all the property groups here.
    if (auto name = properties.string("name")) node->setName(*name);
    if (auto tag = properties.integer("tag", kIntMin, kIntMax)) node->setTag(*tag);
    // Percentages are taken of the parent: in a 200 x 100 parent, ["50%", "100%-20"] becomes 100 x
    // 80.
    if (auto size = properties.relativePair("size", parentSize)) {
        // relativePair lets negatives through because "position" needs them, so they are refused
        // here: "10%-50" of 200 is -30. A size refused this way does not fall back to the parent's
        // size.
        if (size->x < 0.0f || size->y < 0.0f) {
            properties.warn("\"size\" must not be negative; ignored");
        } else {
            node->setContentSize(Size(size->x, size->y));
        }
    } else if (sizeDefaultsToParent) {
        // Reached when "size" is absent, and also when it is malformed, since both come back
        // empty.
        node->setContentSize(parentSize);
    }
    if (auto anchor = properties.pair("anchor")) node->setAnchorPoint(*anchor);
    if (auto ignore = properties.boolean("ignoreAnchor")) node->setIgnoreAnchorPointForPosition(*ignore);
    if (auto position = properties.relativePair("position", parentSize)) node->setPosition(*position);
    if (auto scale = properties.scale("scale")) node->setScale(scale->x, scale->y);
    if (auto rotation = properties.number("rotation", -LARGEST, LARGEST)) node->setRotation(*rotation);
    if (auto visible = properties.boolean("visible")) node->setVisible(*visible);
    // The bounds in integer() keep the value within 0 to 255, so the cast cannot wrap.
    if (auto opacity = properties.integer("opacity", 0, 255)) node->setOpacity(static_cast<std::uint8_t>(*opacity));
    if (auto color = properties.color("color")) node->setColor(*color);
    if (auto z = properties.integer("z", kIntMin, kIntMax)) node->setLocalZOrder(*z);
}

void LayoutReader::applyWidgetProperties(NodeProperties& properties, Widget* widget)
{
    if (auto touch = properties.boolean("touch")) widget->setTouchEnabled(*touch);
    if (auto enabled = properties.boolean("enabled")) widget->setEnabled(*enabled);
    if (auto bright = properties.boolean("bright")) widget->setBright(*bright);
    if (auto swallow = properties.boolean("swallow")) widget->setSwallowTouches(*swallow);
}

void LayoutReader::applyPanelProperties(NodeProperties& properties, Layout* panel, TextureResType source)
{
    if (auto color = properties.color("backgroundColor")) {
        panel->setBackGroundColor(*color);
        // The fill type changes only along with a colour, so "backgroundOpacity" alone does not
        // switch the solid fill on.
        panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    }
    if (auto opacity = properties.integer("backgroundOpacity", 0, 255)) {
        panel->setBackGroundColorOpacity(static_cast<std::uint8_t>(*opacity));
    }
    if (auto name = image(properties, "backgroundImage", source)) panel->setBackGroundImage(*name, source);
    if (auto clip = properties.boolean("clip")) panel->setClippingEnabled(*clip);
}

// The name comes back only when it can be used; absent, not a string and not found all give
// nullopt, so callers need a single test before their setter. An absent key is silent, while the
// other two cases are reported.
std::optional<std::string> LayoutReader::image(NodeProperties& properties, std::string_view key,
                                               TextureResType source)
{
    std::optional<std::string> name = properties.string(key);
    if (!name) {
        return std::nullopt;
    }
    bool frame = source == TextureResType::PLIST;
    // PLIST names are looked up as sprite frames, names from other sources as files. A frame the
    // cache cannot give counts as missing even if a file of that name exists.
    bool found = frame ? SpriteFrameCache::getInstance()->getSpriteFrameByName(*name) != nullptr
                       : FileUtils::getInstance()->isFileExist(*name);
    if (!found) {
        const std::string askedBy = properties.askedBy(key);
        if (frame) {
            SpriteFrameCache::getInstance()->reportMissingFrame(*name, askedBy);
        } else {
            MissingResources::report("image", *name, askedBy);
        }
        return std::nullopt;
    }
    return name;
}

}  // namespace tw::ui
