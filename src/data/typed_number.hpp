#pragma once
// A typed line taken as a number: by the number syntax, else as the run's coach reads it
// (the exam's reads nothing more; practice takes a decimal comma for the point).

#include <optional>
#include <string_view>

#include "data/run.hpp"

namespace q4 {

// The number of `line`, or none.
std::optional<double> number_of(Run& run, std::string_view line);

// A line read from the console and taken as a number, or none.
std::optional<double> read_number(Run& run);

}  // namespace q4
