#pragma once
// Writing the protocol. Nothing reaches the printer channel while PrintResults is false.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "data/run.hpp"

namespace q4 {

// A whole printing step: when printing is on, waits for the printer, then writes the
// lines, each with its line end, and flushes. Every write and the flush are checked: a
// block that does not get through is cut off again, the printer fault is shown, and on
// ENTER the block is written again whole (after the readiness check). When the run ends
// with the block unwritten, at the fault panel or at any readiness check before it (by
// n, a printer error, a closed window, the end of the input or of a script), it ends
// with status 74 (70 kept for a fault of the program) and a message naming the block and
// why it is missing (the write's fault, or the printer not connected or not on line)
// after the end's own message.
// Every printed step goes through one of these, so that a block reaches the protocol
// whole or not at all.
void print_block(Run& run, std::initializer_list<std::string_view> lines);
void print_block(Run& run, const std::vector<std::string>& lines);

// One line as a block of its own, written straight to the port with no dialogue (for the
// end of a run, where none can be asked): checked as print_block checks, a block that
// does not get through cut off again. Empty when it got through, otherwise the message
// for standard error that names it and why it is missing. Nothing is written while
// PrintResults is false.
std::string print_line_directly(Run& run, std::string_view text);

// One protocol line as a block of its own.
void print_line(Run& run, std::string_view text);
// Text without a line end, as a block of its own.
void print_text(Run& run, std::string_view text);

}  // namespace q4
