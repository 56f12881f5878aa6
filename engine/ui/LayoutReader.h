#pragma once
// Internal to tw_ui: builds the node tree of one layout file (the format of docs/layout-format.md).

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "engine/core/Size.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeProperties.h"
#include "engine/ui/Widget.h"

namespace tw::ui {

class Layout;

/// Reads one layout file; nested layout files get a reader of their own that shares the state.
class LayoutReader {
public:
    /// Shared by a file and the files it includes.
    struct State {
        /// The file being read and the files that include it, outermost first.
        std::vector<std::string> openFiles;
        int depth = 0;
        /// The parent size of the outermost file (the design area): its height / width picks
        /// the "byRatio" entries.
        Size screen;
    };

    /// Deeper trees are cut there (and logged): a guard for hostile files.
    static constexpr int MAX_DEPTH = 64;

    /// nullptr and a log line when the file is missing or not a layout.
    static Node* readFile(const std::string& fileName, const Size& parentSize, State& state);
    static Node* readString(std::string_view json, const std::string& fileName, const Size& parentSize, State& state);

private:
    /// What a node passes down to its children.
    struct Scope {
        Size parentSize;
        TextureResType source;
    };
    using Builder = Node* (LayoutReader::*)(NodeProperties&, const Scope&);
    struct Kind {
        std::string_view name;
        Builder build;
    };
    static const Kind KINDS[];
    static const Kind* findKind(std::string_view name);
    /// The bound of a number that may take any finite value.
    static constexpr float LARGEST = std::numeric_limits<float>::max();

    LayoutReader(const std::string& fileName, State& state) : _fileName(fileName), _state(state) {}
    Node* readDocument(std::string_view json, const Size& parentSize);
    void fail(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    /// Where the JSON parser stopped, as a line and a column.
    void failToParse(const rapidjson::Document& document, std::string_view json) const;
    /// One log line about the node at `path`, of the shape NodeProperties::warn gives.
    void warnAt(const std::string& path, const std::string& message) const;
    /// `fillsParent`: a node of a kind without a size of its own takes the parent's size unless
    /// it has one (the root of a file, the pages of a page view).
    Node* buildNode(const rapidjson::Value& object, const Scope& scope, const std::string& path, bool fillsParent);
    /// The node's object, or a copy with the keys of its first "byRatio" entry that holds the
    /// screen's height / width put over its own (the copy lives in `merged`).
    const rapidjson::Value& withRatioEntry(const rapidjson::Value& object, const std::string& path,
                                           rapidjson::Document& merged) const;
    void mergeRatioEntry(const rapidjson::Value& object, const rapidjson::Value& entry, const std::string& path,
                         rapidjson::Document& merged) const;
    void buildChildren(NodeProperties& properties, Node* node, const Scope& scope);

    // The property groups (LayoutReaderProperties.cpp).
    void applyNodeProperties(NodeProperties& properties, Node* node, const Size& parentSize, bool sizeDefaultsToParent);
    void applyWidgetProperties(NodeProperties& properties, Widget* widget);
    void applyPanelProperties(NodeProperties& properties, Layout* panel, TextureResType source);
    /// An image name whose file or frame exists (a log line for one that does not).
    std::optional<std::string> image(NodeProperties& properties, std::string_view key, TextureResType source);

    // The builders of the kinds (LayoutReaderKinds.cpp).
    Node* buildPlainNode(NodeProperties& properties, const Scope& scope);
    Node* buildSprite(NodeProperties& properties, const Scope& scope);
    Node* buildPanel(NodeProperties& properties, const Scope& scope);
    Node* buildButton(NodeProperties& properties, const Scope& scope);
    Node* buildText(NodeProperties& properties, const Scope& scope);
    Node* buildTextAtlas(NodeProperties& properties, const Scope& scope);
    Node* buildImage(NodeProperties& properties, const Scope& scope);
    Node* buildLoadingBar(NodeProperties& properties, const Scope& scope);
    Node* buildPageView(NodeProperties& properties, const Scope& scope);
    Node* buildNestedFile(NodeProperties& properties, const Scope& scope);

    const std::string& _fileName;
    State& _state;
};

}  // namespace tw::ui
