#pragma once
// q4-teacher report FILES-OR-FOLDER... --out class.pdf [--csv grades.csv] [--json data.json]
// [--groupfile q-4.dat]: the class report from the handed-in protocols. Every file that
// is no protocol is named on err with its reason and left out; the others are read. Each
// file asked for is written whole or not at all (sheet_output.hpp). Status 0 when every
// file asked for was written (files left out or not), 1 when one could not be (or the
// font is missing), 2 for wrong arguments, kTargetRefused for a target that cannot be a
// file.

#include <iosfwd>

#include "teacher/command_args.hpp"

namespace q4 {

int report_command(CommandArgs args, std::ostream& out, std::ostream& err);

}  // namespace q4
