#pragma once
// The class at a glance, counted from the handed-in protocols: a row per student (one
// protocol file each) and the class's figures. Only exam runs count as attempts and for
// the errors of the checks; practice runs give the slips, which no exam names.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "teacher/report/class_runs.hpp"

namespace q4 {

// The fewest students of a variant for which its attempts to success are shown: fewer
// would point at one student.
inline constexpr int kLeastStudentsForFigure = 3;

struct StudentRow {
    std::string id;         // the name line of the protocol, else the file's name
    std::string file;
    int variant = 0;        // of the first verified complete run, else of the last run
    std::string group;      // from that run's group line, else any; empty if none
    int attempts = 0;       // exam runs
    int practice_runs = 0;
    bool completed = false;    // an exam run reached its conclusion
    bool verified = false;     // an exam run is complete and verified
    int first_verified = 0;    // 1-based among the exam runs, 0 for none
    std::string date;          // of that run; empty for none
    std::array<int, kReportStepCount> errors_by_step{};  // over all exam runs
};

// One row of the practice slips: a kind, the sentence naming the slip, how often.
struct SlipRow {
    std::string kind;
    std::string named;
    int count = 0;
};

struct VariantRow {
    int variant = 0;
    int students = 0;
    int succeeded = 0;  // with a verified complete run
    // The mean number of attempts up to and including the first verified complete run,
    // over the students who succeeded; empty for fewer than kLeastStudentsForFigure.
    std::optional<double> attempts_to_success;
};

struct ClassReport {
    std::vector<StudentRow> students;  // in the order of the files
    std::array<int, kReportStepCount> errors_by_step{};
    std::array<int, kReportErrorKindCount> errors_by_kind{};
    // Coefficient errors by the unknown's name; free terms are counted by kind only.
    std::map<std::string, int> coefficient_errors_by_unknown;
    // Coefficient and free-term errors by equation, index 0 for equation 1.
    std::array<int, 9> number_errors_by_equation{};
    std::vector<SlipRow> slips;       // most frequent first, then by kind and sentence
    std::vector<VariantRow> variants;  // the variants some student had, in order
    std::vector<UnreadFile> unread;
};

ClassReport class_report(const std::vector<StudentProtocol>& files, std::vector<UnreadFile> unread);

// Short names of the steps and kinds: for JSON keys ("bodies", "body_choice") and, in
// Russian, for the pages and charts.
const char* step_key(ReportStep step);
const char* step_title(ReportStep step);
const char* kind_key(ReportErrorKind kind);
const char* kind_title(ReportErrorKind kind);

}  // namespace q4
