#pragma once
// The completion code: proof that a run ended successfully for a group and a variant.
//
// The rule, reproducible by whoever prepares the group file: the six bytes
//   key1 and key2 (each 16-bit two's complement, low byte first), group, variant
// are hashed with 64-bit FNV-1a (offset basis 14695981039346656037, prime
// 1099511628211, for every byte: h = (h xor byte) * prime mod 2^64), then mixed by the
// SplitMix64 finalizer (h ^= h >> 30; h *= 0xBF58476D1CE4E5B9; h ^= h >> 27;
// h *= 0x94D049BB133111EB; h ^= h >> 31, all mod 2^64); the code is
// (h mod 10000000) / 100000, a number 0 <= code < 100 with exactly five decimals, shown
// right-aligned in 8 characters. For a variant of a book read from a file, the 16 ASCII
// hex digits of the book's digest follow the six bytes into the FNV-1a hash, so that a
// code earned on one book is no code for another (the built-in book adds nothing).

#include <cstdint>
#include <string>
#include <string_view>

#include "data/run.hpp"

namespace q4 {

// `book` is the digest of the book (empty for the built-in one).
std::uint64_t completion_hash(int key1, int key2, int group, int variant, std::string_view book = {});
// The code in units of 0.00001: 0 .. 9999999.
std::int64_t completion_code_units(int key1, int key2, int group, int variant, std::string_view book = {});
double completion_code(int key1, int key2, int group, int variant, std::string_view book = {});
// Exactly 8 characters, e.g. " 5.00012" or "93.27110".
std::string completion_code_text(int key1, int key2, int group, int variant, std::string_view book = {});

// Shows the code of the group and variant (keys from the working model) and waits for
// ENTER; when print is true, also prints the group and the code.
void show_completion_code(Run& run, bool print, int group, int variant);

}  // namespace q4
