/*
 * Turns property-list XML into a tree of Value and back. Reading goes through parseDocument, which
 * lets pugixml build the document, unwraps an optional plist element and hands the one value
 * inside to Reader; the first fault gives up the whole read, so a half-read tree is not returned.
 * parse passes that fault to its caller, while parseMap and parseVector log it and give an empty
 * container. Writing is a single walk by Writer that appends to one string. Dates and decoded data
 * are held as strings, so they are written back as string elements.
 */
#include "engine/storage/PropertyList.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <pugixml.hpp>

#include "engine/core/Log.h"

namespace tw {

namespace {

// Deeper nesting than any file of ours is taken as a broken or hostile file.
constexpr int kMaxDepth = 128;

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string trimmed(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && isSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isSpace(s.back())) {
        s.remove_suffix(1);
    }
    return std::string(s);
}

// Reads a value tree; the first fault met stops the read, and fault() says where and what.
class Reader {
public:
    explicit Reader(std::string_view xml) : xml_(xml) {}

    // `depth` is the number of containers around the node: the root is at 0 and each array or dict
    // adds 1, so a node at 128 is still read and one at 129 fails. The limit also bounds the
    // recursion through readArray and readDict.
    std::optional<Value> read(const pugi::xml_node& node, int depth) {
        if (depth > kMaxDepth) {
            return fail(node, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        const std::string_view name = node.name();
        if (name == "dict") {
            return readDict(node, depth);
        }
        if (name == "array") {
            return readArray(node, depth);
        }
        // A date is not checked or converted. The text keeps its surrounding spaces, unlike that
        // of numbers.
        if (name == "string" || name == "date") {
            return Value(text(node));
        }
        if (name == "integer") {
            return readNumber<std::int64_t>(node, "integer", "is not a signed 64-bit number");
        }
        if (name == "real") {
            return readNumber<double>(node, "real", "is not a number");
        }
        if (name == "true" || name == "false") {
            return Value(name == "true");
        }
        if (name == "data") {
            return decodeBase64(node);
        }
        return fail(node, "unknown element <" + std::string(name) + ">");
    }

    // Empty unless read() answered nullopt.
    const std::string& fault() const { return fault_; }

    // Counts the newlines before a byte offset: with two of them the answer is 3. The clamp keeps
    // the iterator inside the text, also for the negative offset pugixml gives when it knows none
    // for a node.
    int lineOf(std::ptrdiff_t offset) const {
        const auto end = xml_.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(xml_.size()));
        return 1 + static_cast<int>(std::count(xml_.begin(), end, '\n'));
    }

    // The parse options keep the whitespace between tags as text nodes, so children have to be
    // filtered before they are counted or paired.
    static std::vector<pugi::xml_node> elements(const pugi::xml_node& node) {
        std::vector<pugi::xml_node> out;
        for (const auto& child : node.children()) {
            if (child.type() == pugi::node_element) {
                out.push_back(child);
            }
        }
        return out;
    }

private:
    // Returns nullopt so that a caller can record the fault and leave in one statement.
    std::nullopt_t fail(const pugi::xml_node& node, const std::string& what) {
        fault_ = "line " + std::to_string(lineOf(node.offset_debug())) + ": " + what;
        return std::nullopt;
    }

    std::optional<Value> readArray(const pugi::xml_node& node, int depth) {
        ValueVector items;
        for (const auto& child : elements(node)) {
            std::optional<Value> item = read(child, depth + 1);
            // The nested read has already recorded the fault with its own line; calling fail()
            // here would overwrite it.
            if (!item) {
                return std::nullopt;
            }
            items.push_back(std::move(*item));
        }
        return Value(std::move(items));
    }

    std::optional<Value> readDict(const pugi::xml_node& node, int depth) {
        ValueMap map;
        const auto children = elements(node);
        // Children are taken in pairs, the key at an even index and its value right after it: key,
        // string, key, true is read at i = 0 and i = 2. A value without a key shifts the pairs and
        // is caught by the name check.
        for (std::size_t i = 0; i < children.size(); i += 2) {
            if (std::string_view(children[i].name()) != "key") {
                return fail(children[i], "expected <key> in <dict>, found <" + std::string(children[i].name()) + ">");
            }
            std::string key = text(children[i]);
            // With an odd number of children the last key has no partner; leaving here keeps
            // children[i + 1] in range.
            if (i + 1 == children.size()) {
                return fail(children[i], "key \"" + key + "\" has no value");
            }
            std::optional<Value> item = read(children[i + 1], depth + 1);
            if (!item) {
                return std::nullopt;
            }
            map.set(std::move(key), std::move(*item));
        }
        return Value(std::move(map));
    }

    template <typename Number>
    std::optional<Value> readNumber(const pugi::xml_node& node, const char* kind, const char* complaint) {
        const std::string s = trimmed(text(node));
        // from_chars takes no leading plus, so "+5" is read from the 5. A lone "+" stays in place
        // and is refused below.
        const char* first = s.data() + (s.size() > 1 && s[0] == '+' ? 1 : 0);
        Number value = 0;
        const auto result = std::from_chars(first, s.data() + s.size(), value);
        // The whole text has to be used up: "12abc" stops at the a and is refused. A value too
        // large for the type is reported through ec.
        if (s.empty() || result.ec != std::errc() || result.ptr != s.data() + s.size()) {
            return fail(node, std::string(kind) + " \"" + s + "\" " + complaint);
        }
        return Value(value);
    }

    std::optional<Value> decodeBase64(const pugi::xml_node& node) {
        std::string out;
        unsigned buffer = 0;
        int bits = 0;
        bool padding = false;
        for (char c : text(node)) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                continue;
            }
            if (c == '=') {
                padding = true;
                continue;
            }
            const auto index = kBase64Alphabet.find(c);
            // Once a '=' has been seen, only whitespace and further '=' may follow.
            if (index == std::string_view::npos || padding) {
                return fail(node, "data is not valid base64");
            }
            // Each character adds 6 bits and a byte is taken as soon as 8 are waiting. For "TW"
            // the indexes are 19 and 22: the buffer becomes 19 * 64 + 22 = 1238 with 12 bits, and
            // 1238 >> 4 = 77 gives 'M', leaving 4 bits for the next byte. Bits already used stay
            // in the buffer; the mask hides them and later shifts push them out.
            buffer = (buffer << 6) | static_cast<unsigned>(index);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                out += static_cast<char>((buffer >> bits) & 0xFF);
            }
        }
        // Fewer than 8 bits left at the end are dropped: "TQ==" gives the one byte 'M' and leaves
        // 4 bits.
        return Value(std::move(out));
    }

    // All text and CDATA inside the element, as written.
    static std::string text(const pugi::xml_node& node) {
        std::string out;
        // The content can be split over several nodes: plain "a" followed by a CDATA section "b"
        // gives "ab". Nested elements add nothing.
        for (const auto& child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                out += child.value();
            }
        }
        return out;
    }

    // A view, so the text has to outlive the reader.
    std::string_view xml_;
    std::string fault_;
};

// Appends to out_ while walking the tree; `depth` is the number of tabs in front of a line.
// Together with escape() it produces what Reader accepts.
class Writer {
public:
    std::string finish(const Value& root) {
        out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
        write(root, 0);
        out_ += "</plist>\n";
        return std::move(out_);
    }

private:
    void write(const Value& value, int depth) {
        switch (value.getType()) {
        // A null has no element of its own and writes nothing, so in an array the items after it
        // move one place forward.
        case Value::Type::NONE:
            return;
        case Value::Type::BOOLEAN:
            line(depth, value.asBool() ? "<true/>" : "<false/>");
            return;
        case Value::Type::INTEGER:
            element(depth, "integer", value.asString());
            return;
        case Value::Type::DOUBLE:
            element(depth, "real", value.asString());
            return;
        case Value::Type::STRING:
            element(depth, "string", value.asString());
            return;
        case Value::Type::VECTOR:
            container(depth, "array", [&] {
                for (const Value& item : value.asValueVector()) {
                    write(item, depth + 1);
                }
            });
            return;
        case Value::Type::MAP:
            container(depth, "dict", [&] {
                for (const auto& [key, item] : value.asValueMap()) {
                    // The key is left out together with its null value, because a key with no
                    // value would make the whole file fail to read.
                    if (!item.isNull()) {
                        element(depth + 1, "key", key);
                        write(item, depth + 1);
                    }
                }
            });
            return;
        }
    }

    template <typename Body> void container(int depth, const char* tag, Body body) {
        line(depth, std::string("<") + tag + ">");
        body();
        line(depth, std::string("</") + tag + ">");
    }

    // The content stands directly between its tags, with no indent or line break, since the reader
    // would take those as part of a string.
    void element(int depth, const char* tag, const std::string& content) {
        indent(depth);
        out_ += '<';
        out_ += tag;
        out_ += '>';
        escape(content);
        out_ += "</";
        out_ += tag;
        out_ += ">\n";
    }

    void line(int depth, const std::string& text) {
        indent(depth);
        out_ += text;
        out_ += '\n';
    }

    void indent(int depth) { out_.append(static_cast<std::size_t>(depth), '\t'); }

    // Control characters and carriage returns become character references so that they come back
    // exactly as they were (a raw "\r\n" would be read back as "\n").
    void escape(const std::string& s) {
        for (char c : s) {
            // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and
            // would pass the test for control characters; as unsigned they are 0x80 or more and
            // are copied unchanged.
            const auto u = static_cast<unsigned char>(c);
            switch (c) {
            case '&': out_ += "&amp;"; break;
            case '<': out_ += "&lt;"; break;
            case '>': out_ += "&gt;"; break;
            default:
                if (u < 0x20 && c != '\n' && c != '\t') {
                    out_ += "&#" + std::to_string(u) + ";";
                } else {
                    out_ += c;
                }
            }
        }
    }

    std::string out_;
};

std::optional<Value> parseDocument(std::string_view xml, std::string& fault) {
    pugi::xml_document doc;
    // Without parse_ws_pcdata a string made only of spaces would be read as empty.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
    // load_buffer parses a copy, so `xml` keeps its newlines for lineOf. Naming the encoding turns
    // off detection, and the offsets stay byte positions in `xml`.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
    Reader reader(xml);
    if (!parsed) {
        fault = "line " + std::to_string(reader.lineOf(parsed.offset)) + ": " + parsed.description();
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    // The plist wrapper is optional: a bare dict or array as the document element is read the same
    // way.
    if (std::string_view(root.name()) == "plist") {
        const auto values = Reader::elements(root);
        if (values.size() != 1) {
            fault = values.empty() ? "the plist holds no value" : "the plist holds more than one value";
            return std::nullopt;
        }
        root = values.front();
    }
    if (!root) {
        fault = "the file holds no XML element";
        return std::nullopt;
    }
    std::optional<Value> value = reader.read(root, 0);
    if (!value) {
        fault = reader.fault();
    }
    return value;
}

// Shared by parseMap and parseVector: a syntax fault, a bad value and a root of the wrong type all
// end in one log line and an empty result. `source` is used only to name the text in that line.
template <Value::Type type, typename Result>
Result parseAs(std::string_view xml, std::string_view source, const char* expected, Result (*extract)(Value&)) {
    std::string fault;
    std::optional<Value> value = parseDocument(xml, fault);
    if (value && value->getType() != type) {
        fault = std::string("the root is not ") + expected;
        value.reset();
    }
    if (!value) {
        log("PropertyList: %.*s is malformed (%s); reading it as empty", static_cast<int>(source.size()), source.data(),
            fault.c_str());
        return Result();
    }
    // `value` is about to go out of scope, so the extractors may move the container out of it.
    return extract(*value);
}

} // namespace

std::optional<Value> PropertyList::parse(std::string_view xml, std::string* fault) {
    std::string reason;
    std::optional<Value> value = parseDocument(xml, reason);
    // Written on success too, when the reason is empty, so text from an earlier call does not
    // remain.
    if (fault != nullptr) {
        *fault = reason;
    }
    return value;
}

// An empty result can mean an empty dictionary or a malformed one; a caller that must tell them
// apart needs parse().
ValueMap PropertyList::parseMap(std::string_view xml, std::string_view source) {
    return parseAs<Value::Type::MAP, ValueMap>(xml, source, "a dictionary",
                                               [](Value& v) { return std::move(v.asValueMap()); });
}

ValueVector PropertyList::parseVector(std::string_view xml, std::string_view source) {
    return parseAs<Value::Type::VECTOR, ValueVector>(xml, source, "an array",
                                                     [](Value& v) { return std::move(v.asValueVector()); });
}

std::string PropertyList::serialize(const Value& root) {
    return Writer().finish(root);
}

} // namespace tw
