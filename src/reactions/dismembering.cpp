#include "reactions/dismembering.hpp"

#include <cmath>
#include <string>

#include "data/codes.hpp"
#include "reactions/picture_rules.hpp"
#include "reactions/reaction_error.hpp"

namespace q4 {

namespace {

constexpr int kWholeConstruction = 4;
constexpr double kAngleTolerance = 0.01;

// The two ends of a one-sided constraint that joins two bodies.
bool constraint_ends(char a, char b) {
    return (a == 'E' && b == 'K') || (a == 'K' && b == 'E') || (a == 'F' && b == 'N') ||
           (a == 'N' && b == 'F');
}

// Angles stay within -0.00001..359.99999, so opposite directions differ by 180 as they
// are, without taking them modulo 360.
bool half_turn(double a1, double a2) {
    return std::fabs(std::fabs(a1 - a2) - 180) <= kAngleTolerance;
}

// Whether point k of system a and point l of system b, at the same joint, show action and
// reaction.
bool opposite_at_joint(const WorkingModel& m, int a, int k, int b, int l) {
    const int code = m.PointPicture.at(a, k);
    if (!opposite_pictures(code, m.PointPicture.at(b, l))) return false;
    const int angles = free_angle_count(code);
    if (angles >= 1 && !half_turn(m.PointAngleA.at(a, k), m.PointAngleA.at(b, l))) return false;
    if (angles == 2 && !half_turn(m.PointAngleB.at(a, k), m.PointAngleB.at(b, l))) return false;
    return true;
}

}  // namespace

bool check_dismembering(Run& run) {
    const WorkingModel& m = run.model;
    bool ok = true;
    for (int i = 1; i <= m.ChosenCount; ++i) {
        const int a = m.ChosenSystem.at(i);
        for (int k = 1; k <= m.PointCount.at(a); ++k) {
            const char la = m.PointLetter.at(a, k);
            for (int j = 1; j <= m.ChosenCount; ++j) {
                const int b = m.ChosenSystem.at(j);
                if (b >= a) continue;
                for (int l = 1; l <= m.PointCount.at(b); ++l) {
                    const char lb = m.PointLetter.at(b, l);
                    if (is_inner_point(m, a, la) || is_inner_point(m, b, lb)) continue;
                    if (!is_inner_point(m, kWholeConstruction, la) ||
                        !is_inner_point(m, kWholeConstruction, lb))
                        continue;
                    if (idle_constraint_end(m.CaseLetter, la) || nested_systems(a, b)) continue;
                    bool opposite = true;
                    if (la == lb)
                        opposite = opposite_at_joint(m, a, k, b, l);
                    else if (constraint_ends(la, lb))
                        opposite =
                            opposite_pictures(m.PointPicture.at(a, k), m.PointPicture.at(b, l));
                    if (opposite) continue;
                    show_reaction_error(run,
                                        {DiagramErrorKind::Dismembering,
                                         {"Ошибка при расчленении конструкции",
                                          "в точке  " + std::string(1, la)},
                                         PanelBox{19, 8, 63, 13, 0},
                                         {j, b, l},
                                         FaultyPoint{i, a, k}});
                    ok = false;
                }
            }
        }
    }
    return ok;
}

}  // namespace q4
