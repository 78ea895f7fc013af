#pragma once

#include <optional>
#include <string>

namespace q4 {

// The answer key as a readable table: per variant RE (case E), RF (case F) and the
// constraint that works. All 30 variants, or the one given (1..30).
std::string answers_table(std::optional<int> variant = std::nullopt);

}  // namespace q4
