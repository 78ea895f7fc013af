#pragma once
// The class report as files for other programs: the gradebook CSV (a row per student) and
// the whole report as JSON.

#include <string>

#include "teacher/report/class_report.hpp"

namespace q4 {

// RFC 4180 with CRLF line ends: the header "id,variant,group,completed,verified,attempts,date",
// then a row per student in the report's order. completed and verified are 1 or 0; the
// variant is empty when unknown, the date when there is no verified complete run. A cell
// that a spreadsheet would take for a formula (starting with = + - @ or a tab) gets a
// leading apostrophe.
std::string gradebook_csv(const ClassReport& report);

// One JSON object: "students" (the rows), "class" (the figures: errors by step and kind,
// coefficient errors by unknown and by equation, the practice slips, the variants) and
// "unread" (the files left out, with their reasons). Strings are valid UTF-8: a byte that
// is not becomes U+FFFD.
std::string report_json(const ClassReport& report);

}  // namespace q4
