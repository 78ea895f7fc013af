#pragma once
// A small digest of bytes (64-bit FNV-1a): enough to tell whether two texts are the same
// text, never a protection against someone who wants them to look the same.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace q4 {

inline constexpr std::uint64_t kFnvStart = 0xcbf29ce484222325ULL;

// Goes on from `from`, so that a digest can be taken over pieces.
inline std::uint64_t fnv_digest(std::string_view bytes, std::uint64_t from = kFnvStart) {
    std::uint64_t h = from;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

// 16 lower-case hexadecimal digits.
inline std::string digest_hex(std::uint64_t digest) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(digest));
    return buffer;
}

}  // namespace q4
