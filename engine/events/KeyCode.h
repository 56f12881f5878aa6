#pragma once

#include <string>

namespace tw {

/// The keys the games use, independent of any front end's key numbers.
enum class KeyCode {
    NONE,
    ESCAPE,
    ENTER,
    SPACE,
    TAB,
    BACKSPACE,
    DELETE,
    LEFT,
    RIGHT,
    UP,
    DOWN,
    F11,
    KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
    KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
    DIGIT_0, DIGIT_1, DIGIT_2, DIGIT_3, DIGIT_4, DIGIT_5, DIGIT_6, DIGIT_7, DIGIT_8, DIGIT_9,
    KEYPAD_0, KEYPAD_1, KEYPAD_2, KEYPAD_3, KEYPAD_4, KEYPAD_5, KEYPAD_6, KEYPAD_7, KEYPAD_8, KEYPAD_9,
    KEYPAD_ENTER,
};

/// Bits of EventKeyboard::getModifiers().
enum KeyModifier : unsigned { MOD_NONE = 0, MOD_SHIFT = 1, MOD_CTRL = 2, MOD_ALT = 4 };

/// 0 … 9 for DIGIT_n and KEYPAD_n, -1 for every other key.
int digitOf(KeyCode code);
/// ENTER, KEYPAD_ENTER and SPACE: the keys that press what has the focus.
bool isConfirm(KeyCode code);
/// LEFT, RIGHT, UP, DOWN.
bool isArrow(KeyCode code);
/// The key of a usual name ("Escape", "Return", "Left", "A", "7", "Keypad 5"), letters in either
/// case; NONE when the name is unknown.
KeyCode keyCodeFromName(const std::string& name);
/// The usual name of a key ("" for NONE); keyCodeFromName(keyName(code)) == code.
std::string keyName(KeyCode code);

}  // namespace tw
