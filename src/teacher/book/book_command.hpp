#pragma once
// q4-teacher book --seed N [--count C] --out FILE: a new book of certified variants.

#include "teacher/command_args.hpp"

namespace q4 {

// Refuses with status 2 and nothing written: a seed that is not a whole number
// 0..2^53-1, a count outside 1..30, an option missing or given twice, and a FILE that
// WholeFile refuses (kTargetRefused). A failed write is status 1; the file is written
// whole or not at all.
int book_command(CommandArgs args, std::ostream& out, std::ostream& err);

}  // namespace q4
