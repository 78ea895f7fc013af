#pragma once
// The end of a command-line tool's standard output, checked as the standard tools check
// it: a full disk or a closed pipe behind it must not pass for success.

#include <string_view>

namespace q4 {

// Flushes and closes standard output (the C stream; a program writing through std::cout
// flushes that first, with errno cleared, and says in lost_before whether the stream
// failed). When anything written to it was lost, writes "PROGRAM: write error: REASON" on
// standard error and returns 1 (or status when that is already a failure); otherwise
// returns status. Nothing may be written to standard output afterwards.
int close_standard_output(std::string_view program, int status, bool lost_before = false);

}  // namespace q4
