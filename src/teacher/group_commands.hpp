#pragma once
// The instructor's side of the group file: making one, and listing every code it gives.

#include <ostream>
#include <string>
#include <vector>

namespace q4 {

// groupfile --key1 A --key2 B --out FILE GROUP...
// Refuses, with a message on err and nothing written, more than 30 groups (or none), a
// name over 10 bytes or not UTF-8, and a key that is not a 16-bit signed integer.
int groupfile_command(const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err);

// codes FILE: a row per group, a column per variant.
int codes_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace q4
