#include "practice/reaction_redo.hpp"

#include <algorithm>

#include "data/codes.hpp"
#include "dialogue/attributes.hpp"
#include "dialogue/panels.hpp"
#include "platform/program_exit.hpp"
#include "reactions/dismembering.hpp"
#include "reactions/reactions_entry.hpp"

namespace q4 {

namespace {

std::string point_text(const WorkingModel& m, const FaultyPoint& f) {
    return std::string(1, m.PointLetter.at(f.s, f.p)) + " тела " + m.SystemName.at(f.s);
}

// The summary's name of an error of the diagrams.
const char* slip_kind(DiagramErrorKind kind) {
    switch (kind) {
    case DiagramErrorKind::PictureKind:
        return "реакции не по виду связи";
    case DiagramErrorKind::AbsentReaction:
        return "лишняя реакция";
    case DiagramErrorKind::NestedSystems:
        return "реакции тела и системы тел";
    case DiagramErrorKind::Dismembering:
        return "реакции при расчленении";
    }
    return "реакции";
}

void mark(PracticeRecord& record, char case_letter, const FaultyPoint& f, std::size_t slip) {
    for (const MarkedPoint& k : record.marked)
        if (k.case_letter == case_letter && k.s == f.s && k.p == f.p) return;
    record.marked.push_back({case_letter, f.s, f.p, slip});
}

void announce(Run& run, const std::vector<FaultyPoint>& points) {
    TextScreen& t = run.text();
    const WorkingModel& m = run.model;
    clear_screen(t);
    // Eight points at most by name, so that the panel keeps to the screen.
    const std::size_t shown = points.size() > 9 ? 8 : points.size();
    const int lines = static_cast<int>(shown) + (shown < points.size() ? 1 : 0);
    open_panel(t, PanelBox{13, 6, 67, 6 + lines + 6, 17, 7}, attr::kQuestion);
    write_lines(t, {"Укажите заново реакции в точках, отмеченных",
                    "на схемах красным цветом:"});
    for (std::size_t i = 0; i < shown; ++i)
        write_lines(t, {"   точка  " + point_text(m, points[i])});
    if (shown < points.size())
        write_lines(t, {"   и еще точек: " + std::to_string(points.size() - shown)});
    t.new_line();
    write_press_enter(t, "\"ENTER\"");
    run.console.read_line();
}

void answer_again(Run& run, const std::vector<FaultyPoint>& points) {
    RecentHistories histories{};
    for (const FaultyPoint& f : points)
        for (;;) {
            const PointEnd end = answer_point(run, histories, f.q, f.p);
            if (end == PointEnd::Leave) leave_run();
            if (end == PointEnd::Answered) break;
        }
}

}  // namespace

std::vector<FaultyPoint> faulty_points(const WorkingModel& m) {
    std::vector<FaultyPoint> points;
    for (int q = 1; q <= m.ChosenCount; ++q) {
        const int s = m.ChosenSystem.at(q);
        for (int p = 1; p <= m.PointCount.at(s); ++p)
            if (m.PointColour.at(s, p) == kFaultColour) points.push_back({q, s, p});
    }
    return points;
}

bool mend_reactions(Run& run, PracticeRecord& record) {
    WorkingModel& m = run.model;
    for (;;) {
        const std::vector<FaultyPoint> points = faulty_points(m);
        if (points.empty()) return false;  // nothing the student could answer again
        announce(run, points);
        answer_again(run, points);
        forget_marks(record, points, case_letter(m.CaseLetter));
        const bool diagrams = check_reactions(run);
        if (check_dismembering(run) && diagrams) return true;
    }
}

void note_reaction_slip(PracticeRecord& record, const WorkingModel& m, DiagramErrorKind kind,
                        const FaultyPoint& first, const std::optional<FaultyPoint>& second) {
    const char letter = case_letter(m.CaseLetter);
    std::vector<FaultyPoint> points = {first};
    if (second) points.push_back(*second);
    // A wrong answer that an earlier check already found is the same slip: named beside
    // it, not counted again.
    for (const FaultyPoint& f : points)
        for (const MarkedPoint& k : record.marked) {
            if (k.case_letter != letter || k.s != f.s || k.p != f.p) continue;
            PracticeSlip& known = record.slips.at(k.slip);
            const std::string name = slip_kind(kind);
            if (name != known.kind &&
                std::find(known.also.begin(), known.also.end(), name) == known.also.end())
                known.also.push_back(name);
            for (const FaultyPoint& g : points) mark(record, letter, g, k.slip);
            return;
        }
    std::string place = std::string("случай ") + letter + ", точка " + point_text(m, first);
    if (second) place += " и " + point_text(m, *second);
    record.slips.push_back({slip_kind(kind), place});
    for (const FaultyPoint& g : points) mark(record, letter, g, record.slips.size() - 1);
}

void forget_marks(PracticeRecord& record, const std::vector<FaultyPoint>& points,
                  char case_letter) {
    std::erase_if(record.marked, [&](const MarkedPoint& k) {
        return k.case_letter == case_letter &&
               std::any_of(points.begin(), points.end(),
                           [&](const FaultyPoint& f) { return f.s == k.s && f.p == k.p; });
    });
}

}  // namespace q4
