#pragma once
// The protocols a report is made of: the files named, and the files of the folders
// named, each read and split into its runs; every file that is no protocol is named
// with the reason and left out, and the rest are still read.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "group/group_file.hpp"
#include "teacher/report/class_runs.hpp"

namespace q4 {

struct ReportInput {
    std::vector<ProtocolFile> files;  // in the order named, a folder's files by name
    std::vector<UnreadFile> unread;
};

// `groups`, when given, is what the completion codes are checked against.
ReportInput read_report_input(const std::vector<std::string>& paths, const std::optional<GroupFileContent>& groups);

// One protocol file's text (its name for the messages): its runs, or why it is none.
struct ProtocolFacts {
    std::optional<ProtocolFile> file;
    std::string reason;  // when file is empty
};
ProtocolFacts protocol_facts(const std::string& path, const std::string& text,
                             const std::optional<GroupFileContent>& groups);

}  // namespace q4
