#pragma once
// Writing the protocol. Nothing reaches the printer channel while PrintResults is false.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "data/run.hpp"

namespace q4 {

// One protocol line, and the line end; flushed at once, so a killed run loses no line.
void print_line(Run& run, std::string_view text);
// Text without a line end.
void print_text(Run& run, std::string_view text);

// A whole printing step: when printing is on, waits for the printer, then writes the
// lines and flushes.
// Every printed step goes through one of these, so that a block reaches the protocol
// whole or not at all.
void print_block(Run& run, std::initializer_list<std::string_view> lines);
void print_block(Run& run, const std::vector<std::string>& lines);

}  // namespace q4
