#pragma once
// The protocols a report is made of: the files named, and the files of the folders
// named, each read and split into its runs (protocol_reader.hpp) and each run judged
// (protocol_check.hpp); every file that is no protocol is named with the reason and left
// out, and the rest are still read.

#include <optional>
#include <string>
#include <vector>

#include "group/group_file.hpp"
#include "teacher/protocol_reader.hpp"
#include "teacher/report/class_runs.hpp"

namespace q4 {

struct ReportInput {
    std::vector<StudentProtocol> files;  // in the order named, a folder's files by name
    std::vector<UnreadFile> unread;      // also those read in part, which are in files too
};

// `groups`, when given, is what the completion codes are checked against. A folder's
// folders are not entered (each is named as left out); a FIFO or a device is never
// opened.
ReportInput read_report_input(const std::vector<std::string>& paths, const GroupFileContent* groups);

// The facts of one run as the report counts them; `groups` as above.
ClassRun class_run(const ProtocolRun& run, const GroupFileContent* groups);

}  // namespace q4
