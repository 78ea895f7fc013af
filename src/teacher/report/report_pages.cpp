/*
 * Lays out the class report as a sequence of charts and tables, each turning one part of
 * ClassReport into bars or rows of text. draw_class_report fixes the order and forces new pages
 * before the charts of numbers and before the students; everything else flows on where the layout
 * finds room. The figures come ready from the report, and only the two totals in the opening line
 * are added up here. write_report_pdf runs the drawing inside the document writer.
 */
#include "teacher/report/report_pages.hpp"

#include <algorithm>
#include <cstdio>

namespace q4 {

namespace {

std::string count_line(const ClassReport& r) {
    int completed = 0, verified = 0;
    for (const StudentRow& s : r.students) {
        completed += s.completed;
        verified += s.verified;
    }
    return "Студентов: " + std::to_string(r.students.size()) + ";  решили до конца: " + std::to_string(completed) +
           ";  с проверенным решением: " + std::to_string(verified) + ".";
}

void class_page(ReportPages& p, const ClassReport& r) {
    draw_heading(p, "Задание Q-4: итоги группы");
    std::vector<std::string> lines = {count_line(r),
                                      "Попытки и ошибки — по прогонам экзамена; оговорки — по тренировкам."};
    // Counts the files left out as well as those read in part, the same list that unread_list
    // prints at the end under the same condition.
    if (!r.unread.empty())
        lines.push_back("Файлов, прочитанных не целиком: " + std::to_string(r.unread.size()) + " (список в конце).");
    draw_lines(p, lines);
    // Steps and kinds are charted even with a count of zero. The loops cast an index to the enum,
    // so the enumerators must run from 0 without gaps and in the order of the arrays.
    std::vector<Bar> steps, kinds;
    for (int s = 0; s < kReportStepCount; ++s)
        steps.push_back({step_title(static_cast<ReportStep>(s)), r.errors_by_step.at(s)});
    for (int k = 0; k < kReportErrorKindCount; ++k)
        kinds.push_back({kind_title(static_cast<ReportErrorKind>(k)), r.errors_by_kind.at(k)});
    draw_bar_chart(p, "Ошибки по шагам", steps);
    draw_bar_chart(p, "Ошибки по видам", kinds);
}

void numbers_page(ReportPages& p, const ClassReport& r) {
    std::vector<Bar> unknowns;
    for (const auto& [name, n] : r.coefficient_errors_by_unknown) unknowns.push_back({name, n});
    // The largest count comes first, and equal counts keep the order they had: A 2, B 5, C 2
    // becomes B, A, C.
    std::stable_sort(unknowns.begin(), unknowns.end(), [](const Bar& a, const Bar& b) { return a.value > b.value; });
    std::vector<Bar> equations;
    // Equations are numbered from 1 and the array from 0, so equation 1 reads element 0. All nine
    // get a bar, even at zero.
    for (int e = 1; e <= 9; ++e) equations.push_back({"уравнение " + std::to_string(e), r.number_errors_by_equation.at(e - 1)});
    // With no such errors the chart would be a bare title, so it is left out.
    if (!unknowns.empty()) draw_bar_chart(p, "Ошибки в коэффициентах по неизвестным", unknowns);
    draw_bar_chart(p, "Ошибки в коэффициентах и свободных членах по уравнениям", equations);
}

// One decimal, so a mean of 7/3 shows as "2.3"; a missing mean shows as a dash and not as 0.
std::string mean_text(const std::optional<double>& v) {
    if (!v) return "—";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", *v);
    return buffer;
}

// The limit of 3 named in the title is not applied here: the report leaves the mean empty, and
// mean_text prints the dash.
void variants_table(ReportPages& p, const ClassReport& r) {
    std::vector<std::vector<std::string>> rows;
    for (const VariantRow& v : r.variants)
        rows.push_back({std::to_string(v.variant), std::to_string(v.students), std::to_string(v.succeeded),
                        mean_text(v.attempts_to_success)});
    draw_table(p, "Варианты: попыток до успеха (не показано, если решивших меньше 3)",
               {{"вариант", 25, true}, {"студентов", 30, true}, {"решили", 25, true}, {"попыток до успеха", 45, true}},
               rows);
}

void slips_table(ReportPages& p, const ClassReport& r) {
    if (r.slips.empty()) return;
    std::vector<std::vector<std::string>> rows;
    for (const SlipRow& s : r.slips) rows.push_back({s.kind, s.named, std::to_string(s.count)});
    draw_table(p, "Оговорки тренировки по коэффициентам", {{"вид", 35}, {"оговорка", 130}, {"раз", 15, true}}, rows);
}

void students_table(ReportPages& p, const ClassReport& r) {
    std::vector<std::vector<std::string>> rows;
    for (const StudentRow& s : r.students) {
        // The cells must stand in the order of the columns given to draw_table below. Variant 0
        // means unknown and stays blank.
        std::vector<std::string> row = {s.id,
                                        s.variant ? std::to_string(s.variant) : "",
                                        s.group,
                                        std::to_string(s.attempts),
                                        s.completed ? "да" : "нет",
                                        s.verified ? std::to_string(s.first_verified) : "—",
                                        s.date};
        // Adds one cell per step after the seven fixed ones, for the four step columns. A further
        // step would need its own column, as draw_row does not draw a cell without one.
        for (int e : s.errors_by_step) row.push_back(std::to_string(e));
        rows.push_back(row);
    }
    draw_heading(p, "Студенты");
    draw_lines(p, {"провер.: попытка, впервые давшая проверенное полное решение, и ее дата;",
                   "тела, реакц., уравн., реш.: ошибки по шагам во всех попытках."});
    // The title is empty because the heading above stands for it. The widths add up to 180 mm, as
    // in the tables of slips and of unread files; draw_table does not scale them, so a wider
    // column has to take its room from another.
    draw_table(p, "",
               {{"студент", 36}, {"вар.", 10, true}, {"группа", 18}, {"попыток", 16, true}, {"решено", 15, true},
                {"провер.", 16, true}, {"дата", 22}, {"тела", 11, true}, {"реакц.", 13, true}, {"уравн.", 13, true},
                {"реш.", 10, true}},
               rows);
}

void unread_list(ReportPages& p, const ClassReport& r) {
    if (r.unread.empty()) return;
    std::vector<std::vector<std::string>> rows;
    for (const UnreadFile& u : r.unread) rows.push_back({u.path, u.read_in_part ? "прочитан частично" : "пропущен", u.reason});
    draw_table(p, "Файлы, прочитанные не целиком", {{"файл", 80}, {"", 30}, {"почему", 70}}, rows);
}

}  // namespace

// Expects pages that have just been started, because the first page is drawn without a new_page.
void draw_class_report(ReportPages& pages, const ClassReport& report) {
    class_page(pages, report);
    pages.new_page();
    numbers_page(pages, report);
    variants_table(pages, report);
    slips_table(pages, report);
    pages.new_page();
    students_table(pages, report);
    unread_list(pages, report);
    // Has to come last, since anything drawn after it would fall on a further page.
    pages.finish();
}

WriteOutcome write_report_pdf(const std::string& path, const ClassReport& report, const SheetFonts& fonts,
                              int* pages) {
    return write_pdf_document(path, "Задание Q-4: итоги группы", fonts, [&](SheetCanvas& c) {
        ReportPages p(c);
        draw_class_report(p, report);
        // Set only when the drawing has run, so a caller that reads the count after a failure sees
        // its own initial value.
        if (pages) *pages = p.pages();
    });
}

}  // namespace q4
