/*
 * Builds the driver's JSON text with a streaming writer, so fields appear in the order of the
 * calls and cannot be changed once written. An Answer opens its object with "ok" true when
 * constructed, callers append keys and values, and text() closes it. writeNode puts a node's
 * object into such an answer: its helpers add text, image and texture fields only where the node's
 * kind offers them, and it recurses for children. writeValue walks a tw::Value in the same
 * recursive way on a bare writer.
 */
#include "desktop/Json.h"

#include <cmath>

#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

namespace desktop {

namespace {

// Scales up, rounds to a whole number and scales back: 1.23456 becomes 12345.6, then 12346, then
// 1.2346.
double rounded(double value)
{
    constexpr double kSteps = 10000.0;
    const double result = std::round(value * kSteps) / kSteps;
    // A small negative such as -0.00001 scales to -0.1 and rounds to -0.0, which compares equal to
    // 0.0 and is replaced by it.
    return result == 0.0 ? 0.0 : result;  // no "-0.0"
}

// The text a node shows, if it is a kind that shows text.
const std::string* textOf(const tw::Node& node)
{
    if (const auto* label = dynamic_cast<const tw::Label*>(&node)) {
        // Hands out an address, not a copy, so the caller must use it while the node is unchanged.
        return &label->getString();
    }
    if (const auto* atlas = dynamic_cast<const tw::LabelAtlas*>(&node)) {
        return &atlas->getString();
    }
    if (const auto* text = dynamic_cast<const tw::ui::Text*>(&node)) {
        return &text->getString();
    }
    if (const auto* atlas = dynamic_cast<const tw::ui::TextAtlas*>(&node)) {
        return &atlas->getString();
    }
    return nullptr;
}

// Writes at most one field, chosen by the first kind that matches; other kinds add nothing.
void writeImage(Answer& answer, const tw::Node& node)
{
    if (const auto* sprite = dynamic_cast<const tw::Sprite*>(&node)) {
        const std::string& name = sprite->getImageName();
        // Checked before key() is called, since a key left without a value would break the object.
        if (name.empty()) {
            return;
        }
        const tw::SpriteFrame* frame = tw::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        // The cache can hold a frame of this name while the sprite shows something else, so
        // "frame" needs both checks to pass.
        answer.key(frame != nullptr && sprite->isFrameDisplayed(frame) ? "frame" : "image");
        answer.string(name);
    } else if (const auto* button = dynamic_cast<const tw::ui::Button*>(&node)) {
        answer.key("image");
        answer.string(button->getCurrentTextureName());
    } else if (const auto* image = dynamic_cast<const tw::ui::ImageView*>(&node)) {
        answer.key("image");
        answer.string(image->getImageName());
    } else if (const auto* bar = dynamic_cast<const tw::ui::LoadingBar*>(&node)) {
        answer.key("image");
        answer.string(bar->getImageName());
    }
}

// The texture a node draws: an image file, or the sheet its frame is cut from.
const tw::Texture* textureOf(const tw::Node& node)
{
    if (const auto* sprite = dynamic_cast<const tw::Sprite*>(&node)) {
        return sprite->getTexture();
    }
    if (const auto* atlas = dynamic_cast<const tw::LabelAtlas*>(&node)) {
        return atlas->getTexture();
    }
    if (const auto* button = dynamic_cast<const tw::ui::Button*>(&node)) {
        return button->getCurrentTexture();
    }
    return nullptr;
}

// Which file the pixels come from, so a test can tell one game's same-named art from another's.
void writeTexture(Answer& answer, const tw::Node& node)
{
    if (const tw::Texture* texture = textureOf(node)) {
        answer.key("texture");
        answer.string(tw::FileUtils::getInstance()->relativeToResourceRoot(texture->getPath()));
    }
}

// An empty label still gets "text":"", because textOf returns a pointer to its empty string; a
// button without a title gets no field.
void writeText(Answer& answer, const tw::Node& node)
{
    if (const std::string* text = textOf(node)) {
        answer.key("text");
        answer.string(*text);
    } else if (const auto* button = dynamic_cast<const tw::ui::Button*>(&node)) {
        if (const std::string title = button->getTitleText(); !title.empty()) {
            answer.key("text");
            answer.string(title);
        }
    }
}

}  // namespace

// The writer refers to the buffer, so _buffer must stay declared before _writer: it is then
// constructed first and destroyed last.
Answer::Answer() : _writer(_buffer)
{
    _writer.StartObject();
    _writer.Key("ok");
    _writer.Bool(true);
}

// Exactly one value must follow before the next key. The length is passed along because a
// string_view need not end in a NUL.
void Answer::key(std::string_view name)
{
    _writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
}

void Answer::string(std::string_view text)
{
    _writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void Answer::number(double value)
{
    _writer.Double(rounded(value));
}

// Call it once, after the last field and with nested objects and arrays closed, because
// EndObject() ends whichever level is open.
std::string Answer::text()
{
    _writer.EndObject();
    return _buffer.GetString();
}

// Uses a buffer and writer of its own, since an Answer has written "ok" true as soon as it exists.
std::string Answer::failure(std::string_view error)
{
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("ok");
    writer.Bool(false);
    writer.Key("error");
    writer.String(error.data(), static_cast<rapidjson::SizeType>(error.size()));
    writer.EndObject();
    return buffer.GetString();
}

// The writer must stand where a value fits, such as after a key or inside an array. Doubles go out
// unrounded here, unlike those given to Answer::number().
void writeValue(JsonWriter& json, const tw::Value& value)
{
    switch (value.getType()) {
    case tw::Value::Type::NONE:
        json.Null();
        break;
    case tw::Value::Type::BOOLEAN:
        json.Bool(value.asBool());
        break;
    case tw::Value::Type::INTEGER:
        json.Int64(value.asInt64());
        break;
    case tw::Value::Type::DOUBLE:
        json.Double(value.asDouble());
        break;
    case tw::Value::Type::STRING: {
        const std::string text = value.asString();
        json.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        break;
    }
    case tw::Value::Type::VECTOR:
        json.StartArray();
        for (const tw::Value& item : value.asValueVector()) {
            writeValue(json, item);
        }
        json.EndArray();
        break;
    case tw::Value::Type::MAP:
        json.StartObject();
        for (const auto& [key, item] : value.asValueMap()) {
            json.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
            // One call writes one complete value, nested containers included, which keeps keys and
            // values paired.
            writeValue(json, item);
        }
        json.EndObject();
        break;
    }
}

void writeNode(Answer& answer, const tw::Node& node, bool children)
{
    // This is the writer that key() and string() use too, so direct calls and Answer's own can be
    // mixed and stay in order.
    JsonWriter& json = answer.json();
    json.StartObject();
    answer.key("name");
    answer.string(node.getName());
    answer.key("tag");
    json.Int(node.getTag());
    answer.key("kind");
    answer.string(node.getKind());
    answer.key("visible");
    json.Bool(node.isVisible());
    const tw::Node* parent = node.getParent();
    // A node's position is relative to its parent, so the parent converts it; a node without a
    // parent reports its position as it is.
    const tw::Vec2 world = parent != nullptr ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
    answer.key("x");
    answer.number(world.x);
    answer.key("y");
    answer.number(world.y);
    answer.key("width");
    answer.number(node.getContentSize().width);
    answer.key("height");
    answer.number(node.getContentSize().height);
    answer.key("scaleX");
    answer.number(node.getScaleX());
    answer.key("scaleY");
    answer.number(node.getScaleY());
    answer.key("opacity");
    json.Uint(node.getOpacity());
    answer.key("z");
    json.Int(node.getLocalZOrder());
    writeText(answer, node);
    writeImage(answer, node);
    writeTexture(answer, node);
    // Without `children` the field is absent; with it a leaf gets an empty array, so "not asked
    // for" and "none" look different.
    if (children) {
        answer.key("children");
        json.StartArray();
        for (const tw::Node* child : node.getChildren()) {
            writeNode(answer, *child, true);
        }
        json.EndArray();
    }
    json.EndObject();
}

}  // namespace desktop
