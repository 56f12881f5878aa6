/*
 * Turns recipe text into a Recipe, a set of job lists; nothing is drawn, copied or synthesised
 * here. parseRecipe joins continued lines, splitWords cuts them into words, and a Parser picks a
 * handler by the first word. The handlers add jobs to the Recipe that the Parser holds, and
 * Repetition turns one picture line into several. Variables apply in file order: a picture copies
 * those in force at its line, so a later 'set' does not change it. Picture names are expanded
 * here, while sources and variable values keep their placeholders.
 */
#include "tools/assets/Recipe.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "tools/assets/AssetError.h"

namespace tw::assets {

namespace {

struct Line {
    std::vector<std::string> words;
    std::string where;
};

[[noreturn]] void fail(const std::string& where, const std::string& why) { throw AssetError(where + ": " + why); }

// from_chars takes no plus sign and the end check refuses trailing text, so "+5" and "12px" both
// fail. Overflow of int sets ec and gives the same message. Negative numbers are accepted.
int toInt(const std::string& text, const std::string& where, const std::string& what) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) fail(where, what + " '" + text + "' is not a whole number");
    return value;
}

// Splits at the first 'x': "64x32" gives 64 and 32, while "64x32x2" fails because "32x2" is not a
// whole number. Both sides must lie in 1 to 8192.
void parseSize(const std::string& text, const std::string& where, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) fail(where, "size '" + text + "' is not WxH");
    width = toInt(text.substr(0, x), where, "width");
    height = toInt(text.substr(x + 1), where, "height");
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) fail(where, "size '" + text + "' out of range");
}

// Splits at the first '=', so the value may hold more of them or be empty. The name is never
// empty, which lets Repetition use an empty _rangeName to mean no range.
std::pair<std::string, std::string> splitAssignment(const std::string& word, const std::string& where) {
    const std::size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) fail(where, "expected NAME=VALUE, got '" + word + "'");
    return {word.substr(0, eq), word.substr(eq + 1)};
}

// The assignments of one line, with an optional A..B range and [x|y] lists expanded per repetition.
class Repetition {
public:
    Repetition(const std::vector<std::string>& words, std::size_t from, const std::string& where) {
        for (std::size_t i = from; i < words.size(); ++i) {
            auto [name, value] = splitAssignment(words[i], where);
            // Both sides of the dots must look like integers, so a value such as "../a" stays a
            // plain string.
            if (const auto dots = value.find(".."); dots != std::string::npos && isRange(value, dots)) {
                if (!_rangeName.empty()) fail(where, "more than one range on a line");
                _rangeName = name;
                _first = toInt(value.substr(0, dots), where, "range start");
                _last = toInt(value.substr(dots + 2), where, "range end");
                if (_last < _first) fail(where, "range " + value + " runs backwards");
            } else if (value.size() >= 2 && value.front() == '[' && value.back() == ']') {
                _lists.emplace_back(name, splitList(value.substr(1, value.size() - 2)));
            } else {
                _plain[name] = value;
            }
        }
        // Checked after all words are read, since a list may stand before the range that sets the
        // count. "c=[a|b|c] i=1..3" has 3 values for 3 repetitions; without a range a list must
        // hold exactly one value. varsOf relies on this when it indexes the lists.
        for (const auto& [name, items] : _lists) {
            if (static_cast<int>(items.size()) != count()) {
                fail(where, "list '" + name + "' has " + std::to_string(items.size()) + " values for " +
                                std::to_string(count()) + " repetitions");
            }
        }
    }

    int count() const { return _rangeName.empty() ? 1 : _last - _first + 1; }

    // Later writes win: plain values replace those in base, then the range value and the lists
    // replace plain values of the same name. The index must lie in 0 to count() - 1 and is not
    // checked here. For i=2..5 the count is 4, and index 1 sets i to "3".
    Vars varsOf(int index, const Vars& base) const {
        Vars vars = base;
        for (const auto& [name, value] : _plain) vars[name] = value;
        if (!_rangeName.empty()) vars[_rangeName] = std::to_string(_first + index);
        for (const auto& [name, items] : _lists) vars[name] = items[static_cast<std::size_t>(index)];
        return vars;
    }

    // A name given as a range or a list yields nullopt, just like one that is absent.
    std::optional<std::string> plain(const std::string& name) const {
        const auto it = _plain.find(name);
        if (it == _plain.end()) return std::nullopt;
        return it->second;
    }

private:
    static bool isRange(const std::string& value, std::size_t dots) {
        auto digits = [](const std::string& s) {
            if (s.empty()) return false;
            for (std::size_t i = 0; i < s.size(); ++i) {
                if (!(std::isdigit(static_cast<unsigned char>(s[i])) || (i == 0 && s[i] == '-'))) return false;
            }
            return true;
        };
        return digits(value.substr(0, dots)) && digits(value.substr(dots + 2));
    }
    static std::vector<std::string> splitList(const std::string& text) {
        std::vector<std::string> items;
        std::size_t start = 0;
        for (;;) {
            const std::size_t bar = text.find('|', start);
            items.push_back(text.substr(start, bar == std::string::npos ? bar : bar - start));
            if (bar == std::string::npos) return items;
            start = bar + 1;
        }
    }

    std::string _rangeName;
    int _first = 0;
    int _last = 0;
    Vars _plain;
    std::vector<std::pair<std::string, std::vector<std::string>>> _lists;
};

// The name of a repeated line: ${VAR} of the line's own variables filled, nothing else.
std::string nameFor(const std::string& pattern, const Vars& vars, const std::string& where) {
    try {
        return expand(pattern, vars, [&](std::string_view) -> std::string {
            fail(where, "include in a name");
        });
    } catch (const AssetError& e) {
        fail(where, e.what());
    }
}

// Builds the pictures of one line, reading assignments from word optionsFrom on. For example
// "frame c${i} a.svg 8x8 i=1..2" gives c1 and c2, with i set to 1 and 2.
std::vector<Picture> picturesOf(const Line& line, const Vars& fileVars, std::size_t optionsFrom,
                                 const std::vector<std::string>& reserved) {
    const auto& w = line.words;
    if (w.size() < 4) fail(line.where, "'" + w[0] + "' needs a name, a source and a size");
    int width = 0;
    int height = 0;
    parseSize(w[3], line.where, width, height);
    const Repetition repetition(w, optionsFrom, line.where);
    std::vector<Picture> pictures;
    for (int i = 0; i < repetition.count(); ++i) {
        Picture p;
        p.vars = repetition.varsOf(i, fileVars);
        // The line's own options are not variables for the picture. Since vars began as a copy of
        // fileVars, a file variable of the same name is dropped too.
        for (const auto& key : reserved) p.vars.erase(key);
        p.width = width;
        p.height = height;
        // Set after the line's assignments, so that w and h are the cell size even when the line
        // or file defines them, and before nameFor, so that a name can use them.
        p.vars["w"] = std::to_string(width);
        p.vars["h"] = std::to_string(height);
        p.name = nameFor(w[1], p.vars, line.where);
        p.source = w[2];
        p.where = line.where;
        pictures.push_back(std::move(p));
    }
    return pictures;
}

// Compares bytes as unsigned, so that values above 127 keep their order. "ABC" passes and "ACB"
// does not; an empty string passes, so the caller tests for that itself.
bool isConsecutive(const std::string& chars) {
    for (std::size_t i = 1; i < chars.size(); ++i) {
        if (static_cast<unsigned char>(chars[i]) != static_cast<unsigned char>(chars[i - 1]) + 1) return false;
    }
    return true;
}

// Collects the recipe line by line. _atlas holds a value only between 'atlas' and its 'end', and
// that decides which directives are accepted. Feed the lines in file order, then call finish once,
// as it moves the recipe out.
class Parser {
public:
    Parser(const std::filesystem::path& file, const Vars& base) : _vars(base) { _recipe.file = file; }

    void line(const Line& l) {
        const std::string& directive = l.words[0];
        // 'end' and 'frame' come before the open-atlas test because they belong inside one; their
        // handlers refuse them outside. Anything else, 'set' included, is refused until 'end'. The
        // line must have at least one word.
        if (directive == "end") return endAtlas(l);
        if (directive == "frame") return frame(l);
        if (_atlas) fail(l.where, "'" + directive + "' inside atlas " + _atlas->path + " (missing 'end'?)");
        if (directive == "set") return set(l);
        if (directive == "atlas") return atlas(l);
        if (directive == "image") return image(l);
        if (directive == "charmap") return charmap(l);
        if (directive == "copy") return copy(l);
        if (directive == "sound") return sound(l);
        fail(l.where, "unknown directive '" + directive + "'");
    }

    Recipe finish(const std::string& where) {
        if (_atlas) fail(where, "atlas " + _atlas->path + " has no 'end'");
        _recipe.vars = _vars;
        return std::move(_recipe);
    }

private:
    // Values are stored as written and expanded only on use. After "set a=1 b=${a}", a later "set
    // a=2" makes ${b} give 2 for the pictures that follow.
    void set(const Line& l) {
        for (std::size_t i = 1; i < l.words.size(); ++i) {
            auto [name, value] = splitAssignment(l.words[i], l.where);
            _vars[name] = value;
        }
    }

    void atlas(const Line& l) {
        if (l.words.size() < 2) fail(l.where, "'atlas' needs a path");
        _atlas.emplace();
        _atlas->path = l.words[1];
        _atlas->where = l.where;
        for (std::size_t i = 2; i < l.words.size(); ++i) {
            auto [name, value] = splitAssignment(l.words[i], l.where);
            if (name == "maxwidth") _atlas->maxWidth = toInt(value, l.where, name);
            else if (name == "padding") _atlas->padding = toInt(value, l.where, name);
            else fail(l.where, "unknown atlas option '" + name + "'");
        }
    }

    void endAtlas(const Line& l) {
        if (!_atlas) fail(l.where, "'end' without 'atlas'");
        if (_atlas->frames.empty()) fail(l.where, "atlas " + _atlas->path + " has no frames");
        _recipe.atlases.push_back(std::move(*_atlas));
        // Moving the value out leaves the optional engaged, so without this reset the parser would
        // still take the atlas for open.
        _atlas.reset();
    }

    void frame(const Line& l) {
        if (!_atlas) fail(l.where, "'frame' outside an atlas");
        for (auto& p : picturesOf(l, _vars, 4, {})) {
            // Earlier frames of this same line are already in the list, so a range whose variable
            // is not in the name, as in "frame a s.svg 8x8 i=1..2", fails on its second picture.
            for (const auto& existing : _atlas->frames) {
                if (existing.name == p.name) fail(l.where, "frame '" + p.name + "' twice in atlas " + _atlas->path);
            }
            _atlas->frames.push_back(std::move(p));
        }
    }

    void image(const Line& l) {
        const Repetition options(l.words, 4, l.where);
        for (auto& p : picturesOf(l, _vars, 4, {"count", "quality"})) {
            ImageJob job;
            job.count = toInt(options.plain("count").value_or("1"), l.where, "count");
            job.quality = toInt(options.plain("quality").value_or("90"), l.where, "quality");
            if (job.count < 1) fail(l.where, "count must be at least 1");
            job.picture = std::move(p);
            _recipe.images.push_back(std::move(job));
        }
    }

    void charmap(const Line& l) {
        const Repetition options(l.words, 4, l.where);
        auto pictures = picturesOf(l, _vars, 4, {"chars", "draw"});
        // chars=0..9 is read as a range of ten repetitions and so stops here; the characters have
        // to be written out.
        if (pictures.size() != 1) fail(l.where, "a charmap line cannot repeat");
        CharmapJob job;
        job.chars = options.plain("chars").value_or("");
        job.drawn = options.plain("draw").value_or(job.chars);
        if (job.chars.empty()) fail(l.where, "charmap needs chars=");
        if (!isConsecutive(job.chars)) {
            fail(l.where, "chars '" + job.chars + "' are not consecutive: a label finds cell (c - first)");
        }
        if (job.drawn.size() != job.chars.size()) fail(l.where, "draw= must have one character per chars= character");
        job.cell = std::move(pictures.front());
        _recipe.charmaps.push_back(std::move(job));
    }

    void copy(const Line& l) {
        if (l.words.size() != 3) fail(l.where, "'copy' needs a path and a source");
        _recipe.copies.push_back({l.words[1], l.words[2], l.where});
    }

    void sound(const Line& l) {
        SoundJob job;
        if (l.words.size() < 2) fail(l.where, "'sound' needs a path");
        job.path = l.words[1];
        job.where = l.where;
        std::size_t i = 2;
        for (; i < l.words.size() && l.words[i] != "--"; ++i) {
            auto [name, value] = splitAssignment(l.words[i], l.where);
            if (name == "peak") job.peakDb = evaluate(value);
            else if (name == "channels") job.channels = toInt(value, l.where, name);
            else fail(l.where, "unknown sound option '" + name + "'");
        }
        if (i == l.words.size() || i + 1 == l.words.size()) fail(l.where, "'sound' needs '--' and sox effects");
        if (job.peakDb > -3.0) fail(l.where, "peak above -3 dBFS");
        const auto first = l.words.begin() + static_cast<std::ptrdiff_t>(i) + 1;
        // Without a "++" find returns the end, so all the words are effects and finishEffects
        // stays empty. With "-- ++ reverb" the first part is empty, which the check below refuses.
        const auto split = std::find(first, l.words.end(), "++");
        job.effects.assign(first, split);
        if (split != l.words.end()) job.finishEffects.assign(split + 1, l.words.end());
        if (job.effects.empty()) fail(l.where, "'sound' needs sox effects after '--'");
        _recipe.sounds.push_back(std::move(job));
    }

    Vars _vars;
    Recipe _recipe;
    std::optional<AtlasJob> _atlas;
};

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string() + ": cannot read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// inWord is kept apart from word so that "" yields an empty word instead of none. Quotes may open
// inside a word: text="a b"c is one word, text=a bc.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A backslash escapes only inside quotes, where it makes the next character literal,
            // whatever it is.
            if (c == '\\' && i + 1 < line.size()) word += line[++i];
            else if (c == '"') quoted = false;
            else word += c;
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else if (c == '#' && !inWord) {
            // A '#' inside a word is kept, so colour=#ff0000 does not lose its value.
            break;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) throw AssetError("unclosed quote in '" + line + "'");
    if (inWord) words.push_back(std::move(word));
    return words;
}

Recipe parseRecipe(const std::string& text, const std::filesystem::path& file, const Vars& base) {
    Parser parser(file, base);
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    std::string continued;
    while (std::getline(in, raw)) {
        ++number;
        const std::string where = file.string() + ":" + std::to_string(number);
        // A line ending in a backslash goes on in the next one (long sound recipes).
        if (!raw.empty() && raw.back() == '\\') {
            // The backslash becomes a blank, so the words on both sides stay apart.
            continued += raw.substr(0, raw.size() - 1) + " ";
            continue;
        }
        Line l;
        l.where = where;
        try {
            l.words = splitWords(continued + raw);
        } catch (const AssetError& e) {
            fail(where, e.what());
        }
        continued.clear();
        if (!l.words.empty()) parser.line(l);
    }
    // number is now that of the last line, so an atlas without 'end' is reported at the end of the
    // file.
    return parser.finish(file.string() + ":" + std::to_string(number));
}

Recipe loadRecipe(const std::filesystem::path& file, const Vars& base) {
    return parseRecipe(readFile(file), file, base);
}

Vars loadVars(const std::filesystem::path& file) {
    Recipe recipe = loadRecipe(file, {});
    if (!recipe.atlases.empty() || !recipe.images.empty() || !recipe.charmaps.empty() || !recipe.copies.empty() ||
        !recipe.sounds.empty()) {
        throw AssetError(file.string() + ": a variables file holds only 'set' lines");
    }
    // A plain return would copy this member, since only whole local objects are moved implicitly.
    return std::move(recipe.vars);
}

}  // namespace tw::assets
