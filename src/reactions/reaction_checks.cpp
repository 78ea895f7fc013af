#include "reactions/reaction_checks.hpp"

#include <string>

#include "data/codes.hpp"
#include "reactions/picture_rules.hpp"
#include "reactions/reaction_error.hpp"

namespace q4 {

namespace {

// Calls visit(q, s, p) for every point of every chosen system, in the order of the
// choice and of the points.
template <class Visit>
void for_each_chosen_point(const WorkingModel& m, Visit visit) {
    for (int q = 1; q <= m.ChosenCount; ++q) {
        const int s = m.ChosenSystem.at(q);
        for (int p = 1; p <= m.PointCount.at(s); ++p) visit(q, s, p);
    }
}

}  // namespace

bool check_reaction_kinds(Run& run) {
    const WorkingModel& m = run.model;
    bool ok = true;
    for_each_chosen_point(m, [&](int q, int s, int p) {
        const char letter = m.PointLetter.at(s, p);
        if (idle_constraint_end(m.CaseLetter, letter) || is_inner_point(m, s, letter)) return;
        if (picture_fits_kind(m.PointKind.at(s, p), m.PointPicture.at(s, p))) return;
        const std::string at(1, letter);
        const ReactionError error{
            DiagramErrorKind::PictureKind,
            {"Ошибка:", "неверно показаны реакции в точке  " + at, "тела  " + m.SystemName.at(s)},
            PanelBox{18, 8, 63, 14, 0},
            {q, s, p},
            std::nullopt};
        show_reaction_error(run, error);
        ok = false;
    });
    return ok;
}

bool check_absent_reactions(Run& run) {
    const WorkingModel& m = run.model;
    bool ok = true;
    for_each_chosen_point(m, [&](int q, int s, int p) {
        const char letter = m.PointLetter.at(s, p);
        if (!idle_constraint_end(m.CaseLetter, letter) && !is_inner_point(m, s, letter)) return;
        if (m.PointPicture.at(s, p) == kNoReaction) return;
        const std::string at(1, letter);
        const ReactionError error{
            DiagramErrorKind::AbsentReaction,
            {"Ошибка:", "реакция в точке  " + at + "  тела", m.SystemName.at(s) + "  отсутствует"},
            PanelBox{21, 8, 61, 14, 0},
            {q, s, p},
            std::nullopt};
        show_reaction_error(run, error);
        ok = false;
    });
    return ok;
}

bool check_nested_systems(Run& run) {
    const WorkingModel& m = run.model;
    bool ok = true;
    // Each pair of nested systems is compared once, from the larger code: an external
    // reaction is drawn alike in a body and in a system holding it.
    for_each_chosen_point(m, [&](int i, int big, int j) {
        const char letter = m.PointLetter.at(big, j);
        for_each_chosen_point(m, [&](int k, int small, int l) {
            if (small >= big || m.PointLetter.at(small, l) != letter) return;
            if (is_inner_point(m, big, letter) || is_inner_point(m, small, letter)) return;
            if (!nested_systems(small, big)) return;
            if (m.PointPicture.at(small, l) == m.PointPicture.at(big, j)) return;
            const std::string at(1, letter);
            const ReactionError error{DiagramErrorKind::NestedSystems,
                                      {"Ошибка:", "нет соответствия между направлениями",
                                       "реакций в точке " + at + " у тел ",
                                       m.SystemName.at(big) + " и " + m.SystemName.at(small)},
                                      PanelBox{19, 7, 63, 14, 0},
                                      {k, small, l},
                                      FaultyPoint{i, big, j}};
            show_reaction_error(run, error);
            ok = false;
        });
    });
    return ok;
}

}  // namespace q4
