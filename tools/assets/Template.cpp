/*
 * Fills ${...} placeholders in text and evaluates the small arithmetic language they use. expand
 * starts an Expander, whose fill finds a placeholder, fills its inside first and hands the result
 * to resolve, which looks up a variable or runs a function. Variable values and included pieces go
 * through fill again, with a depth that grows at each step and stops endless recursion. Calculator
 * works out the numbers, and formatNumber writes them back as short decimals.
 */
#include "tools/assets/Template.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/assets/AssetError.h"
#include "tools/assets/Colour.h"

namespace tw::assets {

namespace {

// A variable whose value contains itself, such as a=${a}, reaches this limit instead of exhausting
// the stack.
constexpr int kMaxDepth = 24;
constexpr double kMinTextContrast = 4.5;

// A recursive-descent evaluator: sum calls product, product calls unary and unary calls primary,
// so the deeper levels bind tighter. They share the cursor _pos, which only moves forward. The
// text is viewed, not copied, and must outlive the object.
class Calculator {
public:
    explicit Calculator(std::string_view text) : _text(text) {}

    double run() {
        const double value = sum();
        skipSpace();
        // Text left over is an error, so "2 3" does not pass as 2.
        if (_pos != _text.size()) fail("unexpected '" + std::string(1, _text[_pos]) + "'");
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw AssetError("calc '" + std::string(_text) + "': " + why);
    }
    void skipSpace() {
        while (_pos < _text.size() && std::isspace(static_cast<unsigned char>(_text[_pos]))) ++_pos;
    }
    bool take(char c) {
        skipSpace();
        if (_pos < _text.size() && _text[_pos] == c) {
            ++_pos;
            return true;
        }
        return false;
    }
    // The loop groups from the left: 10-4-3 is (10-4)-3 = 3.
    double sum() {
        double value = product();
        for (;;) {
            if (take('+')) value += product();
            else if (take('-')) value -= product();
            else return value;
        }
    }
    double product() {
        double value = unary();
        for (;;) {
            if (take('*')) value *= unary();
            else if (take('/')) {
                const double divisor = unary();
                if (divisor == 0) fail("division by zero");
                value /= divisor;
            } else return value;
        }
    }
    // Signs may repeat and may follow an operator: 2*-3 gives -6.
    double unary() {
        if (take('-')) return -unary();
        if (take('+')) return unary();
        return primary();
    }
    double primary() {
        if (take('(')) {
            const double value = sum();
            if (!take(')')) fail("missing ')'");
            return value;
        }
        skipSpace();
        // Trigonometry in degrees, for pictures drawn around a circle.
        for (const std::string_view fn : {"sin", "cos"}) {
            if (_text.substr(_pos, fn.size()) == fn) {
                _pos += fn.size();
                if (!take('(')) fail("missing '(' after " + std::string(fn));
                const double degrees = sum();
                if (!take(')')) fail("missing ')' after " + std::string(fn));
                const double radians = degrees * 3.14159265358979323846 / 180.0;
                return fn == "sin" ? std::sin(radians) : std::cos(radians);
            }
        }
        for (const std::string_view fn : {"min", "max"}) {
            if (_text.substr(_pos, fn.size()) == fn) {
                _pos += fn.size();
                if (!take('(')) fail("missing '(' after " + std::string(fn));
                const double a = sum();
                if (!take(',')) fail("missing ',' in " + std::string(fn));
                const double b = sum();
                if (!take(')')) fail("missing ')' after " + std::string(fn));
                return fn == "min" ? std::min(a, b) : std::max(a, b);
            }
        }
        return number();
    }
    // strtod needs a terminated string, which a view does not promise, so the rest is copied. It
    // also takes forms like .5 and 1e3; the distance to end moves the cursor.
    double number() {
        const std::string rest(_text.substr(_pos));
        char* end = nullptr;
        const double value = std::strtod(rest.c_str(), &end);
        if (end == rest.c_str()) fail(rest.empty() ? "missing number" : "bad number at '" + rest + "'");
        _pos += static_cast<std::size_t>(end - rest.c_str());
        return value;
    }

    std::string_view _text;
    std::size_t _pos = 0;
};

// Keeps empty parts and blanks: "a,,b" gives three parts, and an empty text gives one empty part.
std::vector<std::string> splitArgs(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        parts.emplace_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

Rgb colourArg(const std::string& fn, const std::string& text) {
    const auto colour = parseColour(text);
    if (!colour) throw AssetError(fn + ": '" + text + "' is not a colour (#RRGGBB)");
    return *colour;
}

std::vector<std::string> argsOf(const std::string& fn, std::string_view text, std::size_t count) {
    auto args = splitArgs(text);
    if (args.size() != count) {
        throw AssetError(fn + ": expects " + std::to_string(count) + " arguments, got '" + std::string(text) + "'");
    }
    return args;
}

// Holds references only, so the variables, includer and measurer must outlive it. includeWith
// makes a second Expander over its own variables.
class Expander {
public:
    Expander(const Vars& vars, const Includer& include, const Measurer& measure)
        : _vars(vars), _include(include), _measure(measure) {}

    std::string fill(std::string_view text, int depth) {
        if (depth > kMaxDepth) throw AssetError("placeholders nest too deep (a variable refers to itself?)");
        std::string out;
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t open = text.find("${", pos);
            if (open == std::string_view::npos) {
                out.append(text.substr(pos));
                break;
            }
            out.append(text.substr(pos, open - pos));
            const std::size_t close = matchingBrace(text, open + 2);
            // The inside is filled before it is resolved, so with w=10 ${calc:${w}/2} becomes
            // calc:10/2 and then 5. Names can be built the same way, as in ${c${i}}.
            const std::string inner = fill(text.substr(open + 2, close - open - 2), depth + 1);
            out += resolve(inner, depth);
            pos = close + 1;
        }
        return out;
    }

private:
    // Only "${" raises the level; a lone '{' does not, so the '}' that pairs with it would already
    // close the placeholder. from must point just after the "${", as the message steps back two
    // characters.
    static std::size_t matchingBrace(std::string_view text, std::size_t from) {
        int level = 1;
        for (std::size_t i = from; i < text.size(); ++i) {
            if (text[i] == '{' && i > 0 && text[i - 1] == '$') ++level;
            else if (text[i] == '}' && --level == 0) return i;
        }
        throw AssetError("unclosed '${' in '" + std::string(text.substr(from - 2, 40)) + "'");
    }

    std::string resolve(const std::string& inner, int depth) {
        // The first colon ends the function name; later ones belong to the arguments. These are
        // already filled, so a comma inside a variable's value separates arguments too.
        const std::size_t colon = inner.find(':');
        if (colon == std::string::npos) return variable(inner, depth);
        const std::string fn = inner.substr(0, colon);
        const std::string_view args = std::string_view(inner).substr(colon + 1);
        if (fn == "include") return includeWith(args, depth);
        if (fn == "calc") return formatNumber(evaluate(args));
        if (fn == "xml") return escapeXml(args);
        // Counts bytes, so a character outside ASCII counts more than once in UTF-8.
        if (fn == "len") return std::to_string(args.size());
        if (fn == "on") {
            // ${on:fill} for text (4.5:1); ${on:fill,3} for marks and icons (3:1).
            const auto a = splitArgs(args);
            if (a.size() > 2) throw AssetError("on: expects a colour and an optional ratio");
            return textColourOn(colourArg(fn, a[0]), a.size() == 2 ? evaluate(a[1]) : kMinTextContrast, depth);
        }
        if (fn == "shade" || fn == "tint") {
            const auto a = argsOf(fn, args, 2);
            const Rgb colour = colourArg(fn, a[0]);
            const double t = evaluate(a[1]);
            return toHex(fn == "shade" ? shade(colour, t) : tint(colour, t));
        }
        if (fn == "width") return widthOf(args);
        if (fn == "mix") {
            const auto a = argsOf(fn, args, 3);
            return toHex(mix(colourArg(fn, a[0]), colourArg(fn, a[1]), evaluate(a[2])));
        }
        throw AssetError("unknown function '" + fn + "' in '${" + inner + "}'");
    }

    // "path;name=value;..." : the piece filled with those variables set for it alone.
    std::string includeWith(std::string_view args, int depth) {
        const std::size_t semicolon = args.find(';');
        const std::string text = _include(args.substr(0, semicolon));
        if (semicolon == std::string_view::npos) return fill(text, depth + 1);
        // A copy, so the extra variables are seen by this piece and what it includes, but not by
        // the text around it. A trailing ';' is accepted, while an empty pair between two others
        // is an error.
        Vars local = _vars;
        std::string_view rest = args.substr(semicolon + 1);
        while (!rest.empty()) {
            const std::size_t end = rest.find(';');
            const std::string_view pair = rest.substr(0, end);
            const std::size_t eq = pair.find('=');
            if (eq == std::string_view::npos || eq == 0) {
                throw AssetError("include: expected name=value, got '" + std::string(pair) + "'");
            }
            local[std::string(pair.substr(0, eq))] = std::string(pair.substr(eq + 1));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        // Passing the depth on makes pieces that include each other hit the limit as well.
        return Expander(local, _include, _measure).fill(text, depth + 1);
    }

    // "family,weight,size,text": the text is everything after the third comma.
    std::string widthOf(std::string_view args) const {
        // npos + 1 wraps to 0, so the first search starts at the beginning. For "Sans,700,12,a,b"
        // cut ends at the third comma and the text is "a,b".
        std::size_t cut = std::string_view::npos;
        for (int i = 0; i < 3; ++i) {
            cut = args.find(',', cut + 1);
            if (cut == std::string_view::npos) throw AssetError("width: expects family,weight,size,text");
        }
        const auto a = splitArgs(args.substr(0, cut));
        if (!_measure) throw AssetError("width: no text measure here");
        return formatNumber(_measure(a[0], a[1], evaluate(a[2]), std::string(args.substr(cut + 1))));
    }

    std::string variable(const std::string& name, int depth) {
        const auto it = _vars.find(name);
        if (it == _vars.end()) throw AssetError("unknown variable '${" + name + "}'");
        return fill(it->second, depth + 1);
    }

    // Picks whichever of ink and white has the higher contrast; a tie goes to ink. The variable
    // ink has to be defined, or variable throws. The parameter fill hides the method of that name
    // here.
    std::string textColourOn(const Rgb& fill, double minimum, int depth) {
        const std::string inkText = variable("ink", depth);
        const Rgb ink = colourArg("on", inkText);
        const Rgb white{1, 1, 1};
        const double onInk = contrastRatio(fill, ink);
        const double onWhite = contrastRatio(fill, white);
        const double best = std::max(onInk, onWhite);
        if (best < minimum) {
            char ratio[48];
            std::snprintf(ratio, sizeof ratio, "%.2f:1 (best %.2f:1)", minimum, best);
            throw AssetError("on: neither ink nor white reaches " + std::string(ratio) + " on " + toHex(fill));
        }
        return onInk >= onWhite ? toHex(ink) : toHex(white);
    }

    const Vars& _vars;
    const Includer& _include;
    const Measurer& _measure;
};

}  // namespace

std::string expand(std::string_view text, const Vars& vars, const Includer& include, const Measurer& measure) {
    return Expander(vars, include, measure).fill(text, 0);
}

double evaluate(std::string_view expression) { return Calculator(expression).run(); }

// Keeps at most three decimals: 3 goes from "3.000" to "3", and 12.5 stays "12.5". The first test
// keeps tiny negatives from printing as "-0". The dot stops the stripping of zeros, so 100 stays
// "100".
std::string formatNumber(double value) {
    if (std::fabs(value) < 0.0005) return "0";
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// Works one character at a time, so the '&' of an entity just written is not escaped again. An
// apostrophe passes unchanged, so attribute values need double quotes.
std::string escapeXml(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace tw::assets
