#include "engine/ui/LayoutReader.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <limits>

#include <rapidjson/error/en.h>

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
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
constexpr float kLargest = std::numeric_limits<float>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kLargestImage = 16384;

constexpr std::size_t kLongestNameInPath = 64;

// The node's place for log lines: the names from the root, "[i]" for a node without a name.
// Names are cut short so that hostile files cannot make the paths huge.
std::string childPath(const std::string& parentPath, const rapidjson::Value& child, std::size_t index)
{
    std::string path = parentPath == "/" ? "/" : parentPath + "/";
    if (child.IsObject()) {
        auto name = child.FindMember("name");
        if (name != child.MemberEnd() && name->value.IsString() && name->value.GetStringLength() > 0) {
            std::string_view text(name->value.GetString(), name->value.GetStringLength());
            return text.size() > kLongestNameInPath ? path.append(text.substr(0, kLongestNameInPath)) + "..."
                                                    : path.append(text);
        }
    }
    return path + "[" + std::to_string(index) + "]";
}

// Nodes of these kinds have no size of their own, so the root (and a page) fills its parent.
bool hasNoNaturalSize(std::string_view kind)
{
    return kind == "node" || kind == "panel" || kind == "pageView";
}

struct DepthGuard {
    explicit DepthGuard(int& depth) : _depth(depth) { ++_depth; }
    ~DepthGuard() { --_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    int& _depth;
};
}  // namespace

const LayoutReader::Kind LayoutReader::KINDS[] = {
    {"node", &LayoutReader::buildPlainNode},
    {"sprite", &LayoutReader::buildSprite},
    {"panel", &LayoutReader::buildPanel},
    {"button", &LayoutReader::buildButton},
    {"text", &LayoutReader::buildText},
    {"textAtlas", &LayoutReader::buildTextAtlas},
    {"image", &LayoutReader::buildImage},
    {"loadingBar", &LayoutReader::buildLoadingBar},
    {"pageView", &LayoutReader::buildPageView},
    {"file", &LayoutReader::buildNestedFile},
};

Node* LayoutReader::readFile(const std::string& fileName, const Size& parentSize, State& state)
{
    FileUtils* files = FileUtils::getInstance();
    if (fileName.empty()) {
        log("LayoutLoader: cannot load a layout without a name");
        return nullptr;
    }
    if (!files->isFileExist(fileName)) {
        MissingResources::report("layout", fileName);
        return nullptr;
    }
    return readString(files->getStringFromFile(fileName), fileName, parentSize, state);
}

Node* LayoutReader::readString(std::string_view json, const std::string& fileName, const Size& parentSize,
                               State& state)
{
    if (state.openFiles.empty()) {
        state.screen = parentSize;
    }
    state.openFiles.push_back(fileName);
    Node* root = LayoutReader(fileName, state).readDocument(json, parentSize);
    state.openFiles.pop_back();
    return root;
}

void LayoutReader::fail(const char* format, ...) const
{
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    log("LayoutLoader: cannot load \"%s\": %s", _fileName.c_str(), message);
}

Node* LayoutReader::readDocument(std::string_view json, const Size& parentSize)
{
    // Editors on some systems start UTF-8 files with a byte-order mark.
    if (json.substr(0, 3) == "\xEF\xBB\xBF") {
        json.remove_prefix(3);
    }
    if (json.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        fail("the file is empty");
        return nullptr;
    }
    rapidjson::Document document;
    // Iterative parsing: deeply nested input cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
    if (document.HasParseError()) {
        std::size_t offset = std::min(document.GetErrorOffset(), json.size());
        std::string_view before = json.substr(0, offset);
        std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        std::size_t lineStart = before.rfind('\n');
        std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        fail("not valid JSON at line %zu, column %zu (offset %zu): %s", line, column, offset,
             rapidjson::GetParseError_En(document.GetParseError()));
        return nullptr;
    }
    if (!document.IsObject()) {
        fail("the top level must be an object (the root node)");
        return nullptr;
    }
    auto version = document.FindMember("version");
    if (version != document.MemberEnd() && !(version->value.IsInt() && version->value.GetInt() == 1)) {
        fail("unsupported \"version\" (this reader knows version 1)");
        return nullptr;
    }
    Node* root = buildNode(document, Scope{parentSize, TextureResType::LOCAL}, "/", true);
    if (!root) {
        fail("the root node was skipped");
    }
    return root;
}

Node* LayoutReader::buildNode(const rapidjson::Value& object, const Scope& scope, const std::string& path,
                              bool fillsParent)
{
    if (!object.IsObject()) {
        log("LayoutLoader: \"%s\" at %s: a node must be an object; skipped", _fileName.c_str(), path.c_str());
        return nullptr;
    }
    if (_state.depth >= MAX_DEPTH) {
        log("LayoutLoader: \"%s\" at %s: nodes nested deeper than %d levels; skipped", _fileName.c_str(), path.c_str(),
            MAX_DEPTH);
        return nullptr;
    }
    DepthGuard depth(_state.depth);
    rapidjson::Document merged;
    NodeProperties properties(withRatioEntry(object, path, merged), _fileName, path);
    properties.find("comment");
    properties.find("byRatio");
    if (path == "/") {
        properties.find("version");
    }
    std::string kindName = properties.string("kind").value_or("node");
    Scope inner{scope.parentSize, properties
                                      .choice<TextureResType>("source", {{"file", TextureResType::LOCAL},
                                                                         {"frame", TextureResType::PLIST}})
                                      .value_or(scope.source)};
    const Kind* kind = std::find_if(std::begin(KINDS), std::end(KINDS),
                                    [&kindName](const Kind& entry) { return entry.name == kindName; });
    if (kind == std::end(KINDS)) {
        properties.warn("unknown kind \"%s\"; node skipped", kindName.c_str());
        return nullptr;
    }
    Node* node = (this->*kind->build)(properties, inner);
    if (!node) {
        return nullptr;
    }
    applyNodeProperties(properties, node, scope.parentSize, fillsParent && hasNoNaturalSize(kindName));
    if (auto* widget = dynamic_cast<Widget*>(node)) {
        applyWidgetProperties(properties, widget);
    }
    buildChildren(properties, node, inner);
    properties.reportUnused(kindName);
    return node;
}

const rapidjson::Value& LayoutReader::withRatioEntry(const rapidjson::Value& object, const std::string& path,
                                                     rapidjson::Document& merged) const
{
    auto entries = object.FindMember("byRatio");
    if (entries == object.MemberEnd()) {
        return object;
    }
    auto warn = [this, &path](const char* message) {
        log("LayoutLoader: \"%s\" at %s: %s", _fileName.c_str(), path.c_str(), message);
    };
    if (!entries->value.IsArray()) {
        warn("\"byRatio\" must be an array of objects with \"ratio\": [low, high]; ignored");
        return object;
    }
    const float ratio = _state.screen.width > 0.0f ? _state.screen.height / _state.screen.width : 0.0f;
    for (const rapidjson::Value& entry : entries->value.GetArray()) {
        auto range = entry.IsObject() ? entry.FindMember("ratio") : rapidjson::Value::ConstMemberIterator();
        if (!entry.IsObject() || range == entry.MemberEnd() || !range->value.IsArray() || range->value.Size() != 2 ||
            !range->value[0].IsNumber() || !range->value[1].IsNumber()) {
            warn("a \"byRatio\" entry must be an object with \"ratio\": [low, high] of numbers; skipped");
            continue;
        }
        if (!(range->value[0].GetFloat() < ratio && ratio <= range->value[1].GetFloat())) {
            continue;
        }
        merged.CopyFrom(object, merged.GetAllocator());
        for (const auto& member : entry.GetObject()) {
            const std::string_view key(member.name.GetString(), member.name.GetStringLength());
            if (key == "ratio") {
                continue;
            }
            if (key == "kind" || key == "children" || key == "file" || key == "byRatio") {
                warn("a \"byRatio\" entry cannot change \"kind\", \"file\", \"children\" or \"byRatio\"; key ignored");
                continue;
            }
            rapidjson::Value value(member.value, merged.GetAllocator());
            auto own = merged.FindMember(member.name);
            if (own != merged.MemberEnd()) {
                own->value = value;
            } else {
                merged.AddMember(rapidjson::Value(member.name, merged.GetAllocator()), value, merged.GetAllocator());
            }
        }
        return merged;
    }
    return object;
}

void LayoutReader::buildChildren(NodeProperties& properties, Node* node, const Scope& scope)
{
    const rapidjson::Value* children = properties.find("children");
    if (!children) {
        return;
    }
    if (!children->IsArray()) {
        properties.warn("\"children\" must be an array of nodes; ignored");
        return;
    }
    auto* pageView = dynamic_cast<PageView*>(node);
    Scope childScope{node->getContentSize(), scope.source};
    for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
        const rapidjson::Value& object = (*children)[i];
        std::string path = childPath(properties.path(), object, i);
        Node* child = buildNode(object, childScope, path, pageView != nullptr);
        if (!child) {
            continue;
        }
        if (!pageView) {
            node->addChild(child);
        } else if (auto* page = dynamic_cast<Layout*>(child); page && !dynamic_cast<PageView*>(child)) {
            pageView->addPage(page);
        } else {
            log("LayoutLoader: \"%s\" at %s: a page view holds only panels; node skipped", _fileName.c_str(),
                path.c_str());
        }
    }
}

void LayoutReader::applyNodeProperties(NodeProperties& properties, Node* node, const Size& parentSize,
                                       bool sizeDefaultsToParent)
{
    if (auto name = properties.string("name")) node->setName(*name);
    if (auto tag = properties.integer("tag", kIntMin, kIntMax)) node->setTag(*tag);
    if (auto size = properties.relativePair("size", parentSize)) {
        if (size->x < 0.0f || size->y < 0.0f) {
            properties.warn("\"size\" must not be negative; ignored");
        } else {
            node->setContentSize(Size(size->x, size->y));
        }
    } else if (sizeDefaultsToParent) {
        node->setContentSize(parentSize);
    }
    if (auto anchor = properties.pair("anchor")) node->setAnchorPoint(*anchor);
    if (auto ignore = properties.boolean("ignoreAnchor")) node->setIgnoreAnchorPointForPosition(*ignore);
    if (auto position = properties.relativePair("position", parentSize)) node->setPosition(*position);
    if (auto scale = properties.scale("scale")) node->setScale(scale->x, scale->y);
    if (auto rotation = properties.number("rotation", -kLargest, kLargest)) node->setRotation(*rotation);
    if (auto visible = properties.boolean("visible")) node->setVisible(*visible);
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
        panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    }
    if (auto opacity = properties.integer("backgroundOpacity", 0, 255)) {
        panel->setBackGroundColorOpacity(static_cast<std::uint8_t>(*opacity));
    }
    if (auto name = image(properties, "backgroundImage", source)) panel->setBackGroundImage(*name, source);
    if (auto clip = properties.boolean("clip")) panel->setClippingEnabled(*clip);
}

std::optional<std::string> LayoutReader::image(NodeProperties& properties, std::string_view key,
                                               TextureResType source)
{
    std::optional<std::string> name = properties.string(key);
    if (!name) {
        return std::nullopt;
    }
    bool frame = source == TextureResType::PLIST;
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

Node* LayoutReader::buildPlainNode(NodeProperties& /*properties*/, const Scope& /*scope*/)
{
    return Node::create();
}

Node* LayoutReader::buildSprite(NodeProperties& properties, const Scope& scope)
{
    Sprite* sprite = Sprite::create();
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
    std::string text = properties.string("text").value_or("");
    std::optional<std::string> charMap = image(properties, "charMap", TextureResType::LOCAL);
    std::optional<int> width = properties.integer("itemWidth", 1, kLargestImage);
    std::optional<int> height = properties.integer("itemHeight", 1, kLargestImage);
    int startChar = '0';
    if (const rapidjson::Value* start = properties.find("startChar")) {
        if (start->IsString() && start->GetStringLength() == 1) {
            startChar = static_cast<unsigned char>(start->GetString()[0]);
        } else if (start->IsInt() && start->GetInt() >= 0 && start->GetInt() <= 255) {
            startChar = start->GetInt();
        } else {
            properties.warn("\"startChar\" must be one character or a code from 0 to 255; \"0\" is used");
        }
    }
    if (charMap && width && height) {
        atlas->setProperty(text, *charMap, *width, *height, startChar);
        return atlas;
    }
    // Bad values have had their line already; say what is missing.
    if (!properties.has("charMap") || !properties.has("itemWidth") || !properties.has("itemHeight")) {
        properties.warn("a text atlas needs a \"charMap\" image, \"itemWidth\" and \"itemHeight\"; it draws nothing");
    }
    atlas->setString(text);
    return atlas;
}

Node* LayoutReader::buildImage(NodeProperties& properties, const Scope& scope)
{
    ImageView* view = ImageView::create();
    if (auto name = image(properties, "image", scope.source)) view->loadTexture(*name, scope.source);
    return view;
}

Node* LayoutReader::buildLoadingBar(NodeProperties& properties, const Scope& scope)
{
    LoadingBar* bar = LoadingBar::create();
    if (auto name = image(properties, "image", scope.source)) bar->loadTexture(*name, scope.source);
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
    applyPanelProperties(properties, view, scope.source);
    if (auto threshold = properties.number("threshold", 0.0f, kLargest)) view->setCustomScrollThreshold(*threshold);
    return view;
}

Node* LayoutReader::buildNestedFile(NodeProperties& properties, const Scope& scope)
{
    std::optional<std::string> file = properties.string("file");
    if (!file) {
        properties.warn("a node of kind \"file\" needs \"file\", the name of a layout file; node skipped");
        return nullptr;
    }
    const std::vector<std::string>& open = _state.openFiles;
    if (std::find(open.begin(), open.end(), *file) != open.end()) {
        properties.warn("\"%s\" would include itself; node skipped", file->c_str());
        return nullptr;
    }
    Node* root = readFile(*file, scope.parentSize, _state);
    if (!root) {
        properties.warn("layout \"%s\" could not be loaded; node skipped", file->c_str());
    }
    return root;
}

}  // namespace tw::ui
