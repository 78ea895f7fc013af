#pragma once
// A command's number argument: the whole of the text a decimal whole number in lo..hi.

#include <charconv>
#include <optional>
#include <string>

namespace q4 {

template <class T>
std::optional<T> whole_number(const std::string& text, T lo, T hi) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || value < lo || value > hi) return std::nullopt;
    return value;
}

}  // namespace q4
