/*
 * Turns the runs of the handed-in protocols into per-student rows and class-wide totals. Each
 * protocol is first reduced to a student row, and the variant figures are then computed from those
 * rows rather than from the runs, so the rows must be complete first. Error totals and slips are
 * counted from the runs directly. One table ties each error kind to its step, key and title, and
 * all lookups by kind go through it.
 */
#include "teacher/report/class_report.hpp"

#include <algorithm>
#include <filesystem>
#include <tuple>

namespace q4 {

namespace {

struct KindName {
    ReportErrorKind kind;
    ReportStep step;
    const char* key;
    const char* title;
};

// Rows must stand in the order of ReportErrorKind, because named() uses the enumerator's value as
// the index. A missing row would still compile and leave null names at the end.
constexpr KindName kKinds[kReportErrorKindCount] = {
    {ReportErrorKind::BodyChoice, ReportStep::Bodies, "body_choice", "выбор тел"},
    {ReportErrorKind::ReactionKind, ReportStep::Diagrams, "reaction_kind", "вид реакции"},
    {ReportErrorKind::AbsentReaction, ReportStep::Diagrams, "absent_reaction", "лишняя реакция"},
    {ReportErrorKind::NestedSystems, ReportStep::Diagrams, "nested_systems", "вложенные системы"},
    {ReportErrorKind::Dismembering, ReportStep::Diagrams, "dismembering", "расчленение"},
    {ReportErrorKind::EquationCount, ReportStep::Equations, "equation_count", "число уравнений"},
    {ReportErrorKind::EquationLimits, ReportStep::Equations, "equation_limits", "уравнений на тело"},
    {ReportErrorKind::Coefficient, ReportStep::Equations, "coefficient", "коэффициент"},
    {ReportErrorKind::FreeTerm, ReportStep::Equations, "free_term", "свободный член"},
    {ReportErrorKind::DependentSystem, ReportStep::Results, "dependent_system", "зависимая система"},
};

const KindName& named(ReportErrorKind kind) { return kKinds[static_cast<int>(kind)]; }

int index(ReportStep s) { return static_cast<int>(s); }

StudentRow student_row(const StudentProtocol& f) {
    StudentRow row;
    row.file = f.path;
    const std::string stem = std::filesystem::path(f.path).stem().string();
    row.id = stem;
    const ClassRun* chosen = nullptr;  // the run whose variant and group the row shows
    for (const ClassRun& r : f.runs) {
        // The first name found wins, practice runs included; the file's stem stays the id when no
        // run has one.
        if (!r.student.empty() && row.id == stem) row.id = r.student;
        if (r.practice) {
            ++row.practice_runs;
            continue;
        }
        ++row.attempts;
        for (const RunError& e : r.errors) ++row.errors_by_step.at(index(step_of(e.kind)));
        row.completed = row.completed || r.complete;
        // The attempt is already counted here, so the number is 1-based: a practice run, a failed
        // exam run and a verified one give first_verified 2.
        if (r.complete && r.verified && row.first_verified == 0) {
            row.first_verified = row.attempts;
            row.date = r.date;
            chosen = &r;
        }
        // Until a verified run is found, each later exam run with a variant replaces the choice;
        // after that the choice is frozen.
        if (row.first_verified == 0 && r.variant != 0) chosen = &r;
    }
    row.verified = row.first_verified != 0;
    if (chosen) {
        row.variant = chosen->variant;
        row.group = chosen->group;
    }
    // A student who never ended a run successfully still has his group in some run.
    for (const ClassRun& r : f.runs)
        if (row.group.empty() && !r.group.empty()) row.group = r.group;
    return row;
}

void count_errors(const ClassRun& r, ClassReport& c) {
    for (const RunError& e : r.errors) {
        ++c.errors_by_kind.at(static_cast<int>(e.kind));
        ++c.errors_by_step.at(index(step_of(e.kind)));
        if (e.kind == ReportErrorKind::Coefficient) ++c.coefficient_errors_by_unknown[e.unknown];
        const bool number = e.kind == ReportErrorKind::Coefficient || e.kind == ReportErrorKind::FreeTerm;
        // An error with an equation outside 1..9 still counts by kind and step, but has no slot
        // here.
        if (number && e.equation >= 1 && e.equation <= 9) ++c.number_errors_by_equation.at(e.equation - 1);
    }
}

std::vector<SlipRow> slip_rows(const std::vector<StudentProtocol>& files) {
    std::map<std::pair<std::string, std::string>, int> counts;
    for (const StudentProtocol& f : files)
        for (const ClassRun& r : f.runs)
            for (const RunSlip& s : r.slips) ++counts[{s.kind, s.named}];
    std::vector<SlipRow> rows;
    for (const auto& [key, n] : counts) rows.push_back({key.first, key.second, n});
    // The map yields rows ordered by kind and sentence; a stable sort keeps that order among equal
    // counts.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SlipRow& a, const SlipRow& b) { return a.count > b.count; });
    return rows;
}

std::vector<VariantRow> variant_rows(const std::vector<StudentRow>& students) {
    std::map<int, VariantRow> rows;
    std::map<int, int> attempts_sum;
    for (const StudentRow& s : students) {
        // Variant 0 means no exam run gave a variant, so the student belongs to no row.
        if (s.variant == 0) continue;
        VariantRow& v = rows[s.variant];
        v.variant = s.variant;
        ++v.students;
        if (s.verified) {
            ++v.succeeded;
            attempts_sum[s.variant] += s.first_verified;
        }
    }
    std::vector<VariantRow> out;
    for (auto& [variant, v] : rows) {
        // The threshold applies to those who succeeded, not to all students of the variant: first
        // successes at attempts 1, 2 and 4 give 7 / 3, about 2.33, while five students with two
        // successes leave the figure empty.
        if (v.succeeded >= kLeastStudentsForFigure)
            v.attempts_to_success = static_cast<double>(attempts_sum[variant]) / v.succeeded;
        out.push_back(v);
    }
    return out;
}

}  // namespace

ReportStep step_of(ReportErrorKind kind) { return named(kind).step; }

const char* step_key(ReportStep step) {
    // Same order as ReportStep, whose value is the index.
    constexpr const char* keys[] = {"bodies", "diagrams", "equations", "results"};
    return keys[index(step)];
}

const char* step_title(ReportStep step) {
    constexpr const char* titles[] = {"выбор тел", "реакции", "уравнения", "решение"};
    return titles[index(step)];
}

const char* kind_key(ReportErrorKind kind) { return named(kind).key; }
const char* kind_title(ReportErrorKind kind) { return named(kind).title; }

ClassReport class_report(const std::vector<StudentProtocol>& files, std::vector<UnreadFile> unread) {
    ClassReport c;
    for (const StudentProtocol& f : files) {
        c.students.push_back(student_row(f));
        for (const ClassRun& r : f.runs)
            if (!r.practice) count_errors(r, c);
    }
    c.slips = slip_rows(files);
    c.variants = variant_rows(c.students);
    c.unread = std::move(unread);
    return c;
}

}  // namespace q4
