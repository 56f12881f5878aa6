#pragma once
// The collection's look as the desktop's own screens (stand-in cards, demo) use it: the palette
// and fonts of docs/ and the shipped fonts by the names the resource tree gives them.

#include "engine/core/Color3B.h"

namespace desktop::style {

inline constexpr tw::Color3B kPaper{0xFA, 0xF6, 0xEE};
inline constexpr tw::Color3B kSurface{0xFF, 0xFF, 0xFF};
inline constexpr tw::Color3B kInk{0x1F, 0x2A, 0x44};
inline constexpr tw::Color3B kNotes{0x5B, 0x64, 0x75};
inline constexpr tw::Color3B kAccent{0x2F, 0x6F, 0xDE};
inline constexpr tw::Color3B kSuccess{0x2E, 0x9E, 0x5B};
inline constexpr tw::Color3B kWarning{0xD9, 0x82, 0x2B};
/// The card's backdrop over the game, nearly opaque: the card is full-screen.
inline constexpr unsigned char kBackdropAlpha = 235;

inline constexpr const char* kTitleFont = "title.ttf";
inline constexpr const char* kTextFont = "text.ttf";
inline constexpr const char* kDigitFont = "num.ttf";

inline constexpr float kTitleSize = 56.0f;
inline constexpr float kBodySize = 32.0f;
inline constexpr float kSmallSize = 28.0f;
inline constexpr float kCountdownSize = 120.0f;

}  // namespace desktop::style
