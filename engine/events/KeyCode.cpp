/*
 * Translates between key codes and their names and sorts keys into digits, confirm keys and
 * arrows. Both name lookups draw on the single table in namedKeys(), built on first use, so a key
 * added there works in both directions. Letters and digits are computed from the first code of
 * their run, so those enumerators must stay consecutive.
 */
#include "engine/events/KeyCode.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tw {

namespace {

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Steps along the enumerators: offset(KEY_A, 2) is KEY_C.
KeyCode offset(KeyCode first, int steps)
{
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
}

// Every key with its name; the first name of a key is the one keyName() gives.
const std::vector<std::pair<std::string, KeyCode>>& namedKeys()
{
    static const std::vector<std::pair<std::string, KeyCode>> table = [] {
        std::vector<std::pair<std::string, KeyCode>> keys = {
            {"Escape", KeyCode::ESCAPE},   {"Return", KeyCode::ENTER},     {"Enter", KeyCode::ENTER},
            {"Space", KeyCode::SPACE},     {"Tab", KeyCode::TAB},          {"Backspace", KeyCode::BACKSPACE},
            {"Delete", KeyCode::DELETE},   {"Left", KeyCode::LEFT},        {"Right", KeyCode::RIGHT},
            {"Up", KeyCode::UP},           {"Down", KeyCode::DOWN},        {"F11", KeyCode::F11},
            {"Keypad Enter", KeyCode::KEYPAD_ENTER},
        };
        for (int i = 0; i < 26; ++i) {
            keys.emplace_back(std::string(1, static_cast<char>('A' + i)), offset(KeyCode::KEY_A, i));
        }
        for (int i = 0; i < 10; ++i) {
            keys.emplace_back(std::to_string(i), offset(KeyCode::DIGIT_0, i));
            keys.emplace_back("Keypad " + std::to_string(i), offset(KeyCode::KEYPAD_0, i));
        }
        return keys;
    }();
    return table;
}

}  // namespace

int digitOf(KeyCode code)
{
    const int value = static_cast<int>(code);
    // Tries each run of ten: KEYPAD_7 lies outside the DIGIT run but is 7 past KEYPAD_0, so the
    // result is 7.
    for (KeyCode zero : {KeyCode::DIGIT_0, KeyCode::KEYPAD_0}) {
        const int first = static_cast<int>(zero);
        if (value >= first && value <= first + 9) {
            return value - first;
        }
    }
    return -1;
}

bool isConfirm(KeyCode code)
{
    return code == KeyCode::ENTER || code == KeyCode::KEYPAD_ENTER || code == KeyCode::SPACE;
}

bool isArrow(KeyCode code)
{
    return code == KeyCode::LEFT || code == KeyCode::RIGHT || code == KeyCode::UP || code == KeyCode::DOWN;
}

KeyCode keyCodeFromName(const std::string& name)
{
    static const std::map<std::string, KeyCode> byName = [] {
        std::map<std::string, KeyCode> map;
        for (const auto& [keyName, code] : namedKeys()) {
            // Keys are stored in lower case and the query is lowered too, so "KEYPAD 5" and
            // "Keypad 5" both find KEYPAD_5.
            map.emplace(lowered(keyName), code);
        }
        return map;
    }();
    const auto found = byName.find(lowered(name));
    return found == byName.end() ? KeyCode::NONE : found->second;
}

// Scans in table order, so the first name wins. A code not in the table, such as NONE, gives an
// empty string.
std::string keyName(KeyCode code)
{
    for (const auto& [name, key] : namedKeys()) {
        if (key == code) {
            return name;
        }
    }
    return {};
}

}  // namespace tw
