#pragma once
// q4-teacher verify PROTOCOL... [--groupfile q-4.dat]: every run of every protocol file
// judged from the variant book (protocol_check.hpp), one verdict line per run with its
// reasons, and the runs that stand identically in two files flagged.

#include <ostream>
#include <string>
#include <vector>

#include "data/variant_book.hpp"
#include "group/group_file.hpp"
#include "teacher/protocol_reader.hpp"

namespace q4 {

// Status 0 when every file holds a verified complete run that no other file holds too,
// 1 otherwise, 2 on bad usage (no file, an unknown option, --groupfile without a usable
// group file). Output on out: per run "FILE:LINE: variant N, DATE[, NAME]: verified" or
// "...: NOT verified" followed by its reasons, one per line, indented by two blanks;
// per file that cannot be read or holds no run, "FILE: REASON".
int verify_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The same over files already read; groups null when no group file was given.
// book: the variant book the runs must have been made with.
int verify_files(const std::vector<ProtocolFile>& files, const GroupFileContent* groups,
                 std::ostream& out, const VariantBook& book = built_in_book());

}  // namespace q4
