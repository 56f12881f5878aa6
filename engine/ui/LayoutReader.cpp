/*
 * Parses a JSON layout and builds its node tree by recursion. Text passes from readFile through
 * readString to readDocument, which checks the document and calls buildNode for the root.
 * buildNode picks a builder by kind, applies properties, then builds the children against the
 * finished node's size. A nested layout goes back through readFile with the same State, so nesting
 * depth and the open file names hold across files. Faults in a document end its load, while faults
 * in a node drop that node or one property.
 */
#include "engine/ui/LayoutReader.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include <rapidjson/error/en.h>

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/MissingResources.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

namespace tw::ui {

namespace {
constexpr std::size_t kLongestNameInPath = 64;

// The node's place for log lines: the names from the root, "[i]" for a node without a name.
// Names are cut short so that hostile files cannot make the paths huge.
std::string childPath(const std::string& parentPath, const rapidjson::Value& child, std::size_t index)
{
    // A parent at the root gives "/menu", a deeper one "/menu/title". An unnamed third child of
    // menu becomes "/menu/[2]".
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

// Counts one nesting level for as long as it lives, so every return from buildNode restores the
// depth. Copying is barred because a copy would lower the count a second time.
struct DepthGuard {
    explicit DepthGuard(int& depth) : _depth(depth) { ++_depth; }
    ~DepthGuard() { --_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    int& _depth;
};

// Marks the keys that every node may hold and no getter reads.
void acceptCommonKeys(NodeProperties& properties, bool root)
{
    properties.find("comment");
    properties.find("byRatio");
    // The version belongs to a document's root. On other nodes the key stays unmarked, so
    // reportUnused can name it.
    if (root) {
        properties.find("version");
    }
}
}  // namespace

// Maps each "kind" value to the member function that builds it. A new kind needs an entry here,
// and one in hasNoNaturalSize if it should fill its parent as a root or page.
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
    // Only the outermost document finds the list empty, so nested files leave the screen size
    // alone.
    if (state.openFiles.empty()) {
        state.screen = parentSize;
    }
    // The name is on the list while its document is built, which lets buildNestedFile detect a
    // cycle. It comes off afterwards, so two sibling nodes may include the same file.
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
    // vsnprintf cuts a longer message to 511 characters and a terminator.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    log("LayoutLoader: cannot load \"%s\": %s", _fileName.c_str(), message);
}

void LayoutReader::warnAt(const std::string& path, const std::string& message) const
{
    log("LayoutLoader: \"%s\" at %s: %s", _fileName.c_str(), path.c_str(), message.c_str());
}

void LayoutReader::failToParse(const rapidjson::Document& document, std::string_view json) const
{
    std::size_t offset = std::min(document.GetErrorOffset(), json.size());
    std::string_view before = json.substr(0, offset);
    std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    std::size_t lineStart = before.rfind('\n');
    std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    fail("not valid JSON at line %zu, column %zu (offset %zu): %s", line, column, offset,
         rapidjson::GetParseError_En(document.GetParseError()));
}

Node* LayoutReader::readDocument(std::string_view json, const Size& parentSize)
{
    // Editors on some systems start UTF-8 files with a byte-order mark.
    if (json.substr(0, 3) == "\xEF\xBB\xBF") {
        json.remove_prefix(3);
    }
    // Checked before parsing so that blank input gets a plain message instead of a syntax error
    // with a position.
    if (json.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        fail("the file is empty");
        return nullptr;
    }
    rapidjson::Document document;
    // Iterative parsing: deeply nested input cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
    if (document.HasParseError()) {
        failToParse(document, json);
        return nullptr;
    }
    if (!document.IsObject()) {
        fail("the top level must be an object (the root node)");
        return nullptr;
    }
    auto version = document.FindMember("version");
    // A missing version is accepted. A present one must be the integer 1; the text "1" or the
    // number 1.0 is refused.
    if (version != document.MemberEnd() && !(version->value.IsInt() && version->value.GetInt() == 1)) {
        fail("unsupported \"version\" (this reader knows version 1)");
        return nullptr;
    }
    // Every document starts with file images, so a nested layout does not inherit the "source" of
    // the node that includes it. The path "/" also marks the node as a root in buildNode.
    Node* root = buildNode(document, Scope{parentSize, TextureResType::LOCAL}, "/", true);
    if (!root) {
        fail("the root node was skipped");
    }
    return root;
}

const LayoutReader::Kind* LayoutReader::findKind(std::string_view name)
{
    const Kind* kind =
        std::find_if(std::begin(KINDS), std::end(KINDS), [name](const Kind& entry) { return entry.name == name; });
    return kind == std::end(KINDS) ? nullptr : kind;
}

// Builds one node with its subtree, or returns nullptr when the node is skipped. The order
// matters: kind and source first, then the builder, the properties, the children, and last the
// check for unused keys.
Node* LayoutReader::buildNode(const rapidjson::Value& object, const Scope& scope, const std::string& path,
                              bool fillsParent)
{
    if (!object.IsObject()) {
        warnAt(path, "a node must be an object; skipped");
        return nullptr;
    }
    // The depth counts nodes already open, so MAX_DEPTH levels are built and the next is refused.
    // A nested file continues the count of the node that includes it.
    if (_state.depth >= MAX_DEPTH) {
        warnAt(path, "nodes nested deeper than " + std::to_string(MAX_DEPTH) + " levels; skipped");
        return nullptr;
    }
    DepthGuard depth(_state.depth);
    rapidjson::Document merged;
    NodeProperties properties(withRatioEntry(object, path, merged), _fileName, path);
    acceptCommonKeys(properties, path == "/");
    // A node without a kind is a plain node.
    std::string kindName = properties.string("kind").value_or("node");
    // The image source passes down the tree: under a panel with "source" set to "frame", children
    // read sprite frames until one of them says "file".
    Scope inner{scope.parentSize, properties
                                      .choice<TextureResType>("source", {{"file", TextureResType::LOCAL},
                                                                         {"frame", TextureResType::PLIST}})
                                      .value_or(scope.source)};
    const Kind* kind = findKind(kindName);
    if (!kind) {
        properties.warn("unknown kind \"%s\"; node skipped", kindName.c_str());
        return nullptr;
    }
    Node* node = (this->*kind->build)(properties, inner);
    if (!node) {
        return nullptr;
    }
    // Must come before the children, whose parent size is this node's content size. A "file" node
    // does not count as lacking a size here, because its root was already sized against the same
    // parent when its own document was read.
    applyNodeProperties(properties, node, scope.parentSize, fillsParent && hasNoNaturalSize(kindName));
    if (auto* widget = dynamic_cast<Widget*>(node)) {
        applyWidgetProperties(properties, widget);
    }
    buildChildren(properties, node, inner);
    // Runs last because a key counts as unused until some step has looked it up.
    properties.reportUnused(kindName);
    return node;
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
    // The size is taken once, before the loop, so every child is measured against the same parent
    // size.
    Scope childScope{node->getContentSize(), scope.source};
    for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
        const rapidjson::Value& object = (*children)[i];
        // The index is the position in the array, skipped entries included, so log paths match the
        // file.
        std::string path = childPath(properties.path(), object, i);
        Node* child = buildNode(object, childScope, path, pageView != nullptr);
        if (!child) {
            continue;
        }
        if (!pageView) {
            // The test is on the built node, not its kind, so a nested file whose root is a panel
            // can be a page. A page view inside a page view is refused.
            node->addChild(child);
        } else if (auto* page = dynamic_cast<Layout*>(child); page && !dynamic_cast<PageView*>(child)) {
            pageView->addPage(page);
        } else {
            warnAt(path, "a page view holds only panels; node skipped");
        }
    }
}

Node* LayoutReader::buildNestedFile(NodeProperties& properties, const Scope& scope)
{
    std::optional<std::string> file = properties.string("file");
    if (!file) {
        properties.warn("a node of kind \"file\" needs \"file\", the name of a layout file; node skipped");
        return nullptr;
    }
    const std::vector<std::string>& open = _state.openFiles;
    // If a.json includes b.json, which includes a.json again, the list holds both names at that
    // point and the inner node is skipped instead of recursing.
    if (std::find(open.begin(), open.end(), *file) != open.end()) {
        properties.warn("\"%s\" would include itself; node skipped", file->c_str());
        return nullptr;
    }
    // The nested root stands in for this node: buildNode goes on to apply the including node's own
    // properties to it and adds that node's children.
    Node* root = readFile(*file, scope.parentSize, _state);
    if (!root) {
        properties.warn("layout \"%s\" could not be loaded; node skipped", file->c_str());
    }
    return root;
}

}  // namespace tw::ui
