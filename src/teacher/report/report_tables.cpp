/*
 * Writes the report as text for other programs, by joining strings without a CSV or JSON library.
 * Text from the protocols therefore has to pass through csv_cell or json_string, which do the
 * escaping, while numbers and fixed keys are added as they are. report_json puts together the
 * fragments of student_json and class_json, and counts_object serves the arrays indexed by step,
 * kind or equation. Unknown values become an empty cell in the CSV and null in the JSON.
 */
#include "teacher/report/report_tables.hpp"

#include <cstdio>

#include "platform/utf8.hpp"
#include "data/json_number.hpp"

namespace q4 {

namespace {

// The apostrophe goes in before the quoting, so it ends up inside the quotes: =A1,"x" becomes
// "'=A1,""x""". A plain text such as -5 gets it too and becomes '-5.
std::string csv_cell(const std::string& text) {
    std::string cell = text;
    // A spreadsheet runs a cell that starts so as a formula.
    if (!cell.empty() && (cell[0] == '=' || cell[0] == '+' || cell[0] == '-' || cell[0] == '@' || cell[0] == '\t'))
        cell.insert(cell.begin(), '\'');
    // Only a comma, a quote or a line break makes quotes necessary.
    if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string json_string(const std::string& text) {
    std::string out = "\"";
    for (char32_t c : utf8_decode(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            // Holds the six characters of the escape and the closing null.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
            out += buffer;
        } else {
            out += utf8_encode(c);
        }
    }
    return out + "\"";
}

const char* boolean(bool b) { return b ? "true" : "false"; }

// Makes an object with one entry per element, zeros included, in index order. key_of turns an
// index into its key: the counts {2, 0} with the keys a and b give {"a": 2, "b": 0}.
template <class Key, std::size_t N>
std::string counts_object(const std::array<int, N>& counts, Key key_of) {
    std::string out = "{";
    for (std::size_t i = 0; i < N; ++i)
        out += (i ? ", " : "") + json_string(key_of(i)) + ": " + std::to_string(counts[i]);
    return out + "}";
}

// The number 0 stands for an unknown variant and for no verified attempt, and an empty date for
// none; all three are written as null, so a reader cannot take them for real values.
std::string student_json(const StudentRow& s) {
    return "{\"id\": " + json_string(s.id) + ", \"file\": " + json_string(s.file) +
           ", \"variant\": " + (s.variant ? std::to_string(s.variant) : "null") +
           ", \"group\": " + json_string(s.group) + ", \"attempts\": " + std::to_string(s.attempts) +
           ", \"practice_runs\": " + std::to_string(s.practice_runs) + ", \"completed\": " + boolean(s.completed) +
           ", \"verified\": " + boolean(s.verified) + ", \"first_verified_attempt\": " +
           (s.first_verified ? std::to_string(s.first_verified) : "null") +
           ", \"date\": " + (s.date.empty() ? "null" : json_string(s.date)) + ", \"errors_by_step\": " +
           counts_object(s.errors_by_step, [](std::size_t i) { return step_key(static_cast<ReportStep>(i)); }) + "}";
}

std::string class_json(const ClassReport& r) {
    std::string out = "{\"errors_by_step\": " +
                      counts_object(r.errors_by_step, [](std::size_t i) { return step_key(static_cast<ReportStep>(i)); });
    out += ",\n  \"errors_by_kind\": " +
           counts_object(r.errors_by_kind, [](std::size_t i) { return kind_key(static_cast<ReportErrorKind>(i)); });
    out += ",\n  \"coefficient_errors_by_unknown\": {";
    // The loop has no index to tell the first entry by, so a flag decides on the comma.
    bool first = true;
    for (const auto& [unknown, n] : r.coefficient_errors_by_unknown) {
        out += (first ? "" : ", ") + json_string(unknown) + ": " + std::to_string(n);
        first = false;
    }
    // The keys are equation numbers, so element 0 is written under "1".
    out += "},\n  \"number_errors_by_equation\": " +
           counts_object(r.number_errors_by_equation, [](std::size_t i) { return std::to_string(i + 1); });
    out += ",\n  \"slips\": [";
    // The separator comes before each item but the first, so no comma trails and an empty list is
    // "[]". The std::string is needed because two literals cannot be added.
    for (std::size_t i = 0; i < r.slips.size(); ++i)
        out += std::string(i ? ",\n    " : "\n    ") + "{\"kind\": " + json_string(r.slips[i].kind) +
               ", \"slip\": " + json_string(r.slips[i].named) + ", \"count\": " + std::to_string(r.slips[i].count) + "}";
    out += "],\n  \"variants\": [";
    for (std::size_t i = 0; i < r.variants.size(); ++i) {
        const VariantRow& v = r.variants[i];
        out += std::string(i ? ",\n    " : "\n    ") + "{\"variant\": " + std::to_string(v.variant) +
               ", \"students\": " + std::to_string(v.students) + ", \"succeeded\": " + std::to_string(v.succeeded) +
               ", \"attempts_to_success\": " + (v.attempts_to_success ? json_number(*v.attempts_to_success) : "null") +
               "}";
    }
    return out + "]}";
}

}  // namespace

// The cells follow the order of the header line. The id, the group and the date are text and go
// through csv_cell; the rest are numbers made here.
std::string gradebook_csv(const ClassReport& report) {
    std::string out = "id,variant,group,completed,verified,attempts,date\r\n";
    for (const StudentRow& s : report.students)
        out += csv_cell(s.id) + "," + (s.variant ? std::to_string(s.variant) : "") + "," + csv_cell(s.group) + "," +
               (s.completed ? "1" : "0") + "," + (s.verified ? "1" : "0") + "," + std::to_string(s.attempts) + "," +
               csv_cell(s.date) + "\r\n";
    return out;
}

// Each part closes what the one before left open, so the brackets have to be changed together.
std::string report_json(const ClassReport& report) {
    std::string out = "{\"students\": [";
    for (std::size_t i = 0; i < report.students.size(); ++i)
        out += std::string(i ? ",\n  " : "\n  ") + student_json(report.students[i]);
    out += "],\n\"class\": " + class_json(report) + ",\n\"unread\": [";
    for (std::size_t i = 0; i < report.unread.size(); ++i)
        out += std::string(i ? ",\n  " : "\n  ") + "{\"file\": " + json_string(report.unread[i].path) +
               ", \"reason\": " + json_string(report.unread[i].reason) +
               ", \"read_in_part\": " + boolean(report.unread[i].read_in_part) + "}";
    return out + "]}\n";
}

}  // namespace q4
