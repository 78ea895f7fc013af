#pragma once
// The correct student's answers of one case put straight into a working model, as the
// reactions step would leave them: the variant loaded, the systems built and marked, the
// one-sided reaction moved for case F, and the picture and angles at every point.

#include <string>
#include <vector>

#include "bodies/body_systems.hpp"
#include "data/codes.hpp"
#include "data/load_variant.hpp"
#include "mainflow/case_pass.hpp"
#include "support/correct_student.hpp"

namespace q4::testing {

// Empty when the program's systems list the student's points in his order; otherwise
// what differs (the pictures are then placed by letter).
inline std::string put_answers(WorkingModel& m, const StudentVariant& v, const std::vector<int>& chosen,
                               char case_letter, const DiagramStrategy& st) {
    m = WorkingModel{};
    load_variant(m, v.number);
    build_systems(m);
    m.ChosenCount = static_cast<int>(chosen.size());
    for (int q = 1; q <= m.ChosenCount; ++q) m.ChosenSystem.at(q) = chosen.at(static_cast<std::size_t>(q - 1));
    m.CaseLetter = OneSidedCase::E;
    if (case_letter == 'F') move_one_sided_reaction(m);
    std::string problems;
    const Diagram d = student_diagram(v, case_letter, st);
    for (int s : chosen) {
        const StudentSystem& sys = v.system(s);
        std::string theirs;
        for (int p = 1; p <= m.PointCount.at(s); ++p) {
            const char letter = m.PointLetter.at(s, p);
            theirs += letter;
            const int mine = sys.point_index(letter);
            if (mine == 0) continue;
            const Answer& a = d.at(s, mine);
            m.PointPicture.at(s, p) = a.picture;
            m.PointAngleA.at(s, p) = a.a;
            m.PointAngleB.at(s, p) = a.b;
            m.PointColour.at(s, p) = kAnsweredColour;
        }
        std::string own;
        for (const StudentPoint& p : sys.points) own += p.letter;
        if (own != theirs) problems += "system " + std::to_string(s) + ": " + theirs + " for " + own + "; ";
    }
    return problems;
}

}  // namespace q4::testing
