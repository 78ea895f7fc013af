#pragma once
// The class report's pages: the class in figures and the charts of its errors by step and
// kind, the coefficient errors by unknown and by equation, the variants, the practice
// slips, a row per student, and the files that could not be read.

#include <string>

#include "teacher/report/class_report.hpp"
#include "teacher/report/report_layout.hpp"
#include "teacher/sheets/sheet_output.hpp"

namespace q4 {

// Draws every page; the last one is ended.
void draw_class_report(ReportPages& pages, const ClassReport& report);

// The report as an A4 PDF, whole or not at all (sheet_output.hpp); `pages` gets the count.
WriteOutcome write_report_pdf(const std::string& path, const ClassReport& report, const SheetFonts& fonts,
                              int* pages = nullptr);

}  // namespace q4
