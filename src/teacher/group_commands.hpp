#pragma once
// The instructor's side of the group file: making one, and listing every code it gives.

#include <ostream>
#include <string>
#include <vector>

namespace q4 {

// groupfile --key1 A --key2 B --out FILE GROUP...
// Refuses with status 2, a message on err and nothing written: an option given twice,
// more than 30 groups (or none), a name that group_name_fault refuses or that is given
// twice, a key that is not a 16-bit signed integer, and a FILE that WholeFile refuses (a
// folder, a device, a FIFO; returned as kTargetRefused, command_args.hpp). A failed
// write is status 1; the file is written whole or
// not at all (platform/whole_file.hpp).
int groupfile_command(const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err);

// codes [--book BOOK] [--] FILE: a row per group, a column per variant (of BOOK, whose
// digest enters every code, when given). A FILE that is no regular file (a FIFO is not
// waited for) or no usable group file, and a BOOK that cannot be used, are status 1;
// other options are status 2.
int codes_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace q4
