#pragma once
// The text attributes of the dialogue: background in the high half, foreground in the low
// half, 0x80 blinking. Every screen speaks the same colours, so they are named once here.

#include <cstdint>

namespace q4::attr {

inline constexpr std::uint8_t kScreen = 0x1E;     // yellow on blue: every screen's ground
inline constexpr std::uint8_t kHeading = 0x1F;    // white on blue
inline constexpr std::uint8_t kQuestion = 0x3F;   // white on cyan: question panels
inline constexpr std::uint8_t kError = 0x4E;      // yellow on red: error panels
inline constexpr std::uint8_t kMarked = 0x4F;     // white on red: a letter singled out
inline constexpr std::uint8_t kEnterBar = 0x5F;   // white on magenta
inline constexpr std::uint8_t kOnMagenta = 0x5E;  // yellow on magenta: a number singled out
inline constexpr std::uint8_t kExitField = 0x6F;  // white on brown
inline constexpr std::uint8_t kHelpTitle = 0x74;  // red on light grey: help panels
inline constexpr std::uint8_t kHelpBody = 0x71;   // blue on light grey
inline constexpr std::uint8_t kHelpField = 0x7F;  // white on light grey
inline constexpr std::uint8_t kBlink = 0x80;

inline constexpr std::uint8_t blinking(std::uint8_t a) {
    return static_cast<std::uint8_t>(a | kBlink);
}

}  // namespace q4::attr
