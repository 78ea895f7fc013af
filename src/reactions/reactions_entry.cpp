#include "reactions/reactions_entry.hpp"

#include "data/codes.hpp"
#include "graphics/reaction_schemes.hpp"
#include "platform/program_exit.hpp"
#include "reactions/picture_choice.hpp"
#include "reactions/picture_rules.hpp"
#include "reactions/reaction_angles.hpp"
#include "reactions/reaction_checks.hpp"
#include "reactions/recent_reactions.hpp"

namespace q4 {

namespace {

// The points at the ends of the one-sided constraints: the only answers that differ
// between the two cases.
bool one_sided_end(char letter) {
    return letter == 'E' || letter == 'K' || letter == 'F' || letter == 'N';
}

}  // namespace

PointEnd answer_point(Run& run, RecentHistories& histories, int q, int p) {
    WorkingModel& m = run.model;
    const int s = m.ChosenSystem.at(q);
    show_point_instructions(run, s, p, m.CaseLetter);
    m.ProgressSystem = q;
    m.ProgressPoint = p;

    const PictureChoice choice = choose_reaction_picture(run);
    if (choice.leave) return PointEnd::Leave;
    if (choice.redo) return PointEnd::Redo;

    m.PointPicture.at(s, p) = choice.code;
    m.PointColour.at(s, p) = kAnsweredColour;
    if (const int angles = free_angle_count(choice.code); angles > 0)
        enter_reaction_angles(run, s, p, angles);
    normalise_picture(m, s, p);

    Raster& r = run.raster();
    if (m.PointPicture.at(s, p) != kNoReaction) {
        const int page = scheme_page_of_item(m, q);
        r.set_drawing_page(page);
        r.clear_page();
        record_reaction(histories.at(static_cast<std::size_t>(page)), m, s, p);
    }
    m.SchemeLayout = SchemeMode::Reactions;
    draw_recent_reactions(r, histories);
    show_reaction_schemes(run, m.PointColour, q, p, 0, 0);
    return PointEnd::Answered;
}

bool check_reactions(Run& run) {
    // Every check runs whatever the one before found: all errors are reported at once.
    const bool kinds = check_reaction_kinds(run);
    const bool absent = check_absent_reactions(run);
    const bool nested = check_nested_systems(run);
    return kinds && absent && nested;
}

bool enter_reactions(Run& run) {
    WorkingModel& m = run.model;
    RecentHistories histories{};
    for (int q = 1; q <= m.ChosenCount; ++q) {
        const int s = m.ChosenSystem.at(q);
        int p = 1;
        while (p <= m.PointCount.at(s)) {
            if (!m.FullRecheck && !one_sided_end(m.PointLetter.at(s, p))) {
                ++p;
                continue;
            }
            switch (answer_point(run, histories, q, p)) {
                case PointEnd::Leave:
                    leave_run();
                case PointEnd::Redo:
                    // The system is answered again from its first point; what its points
                    // hold stays until each is answered anew.
                    p = 1;
                    break;
                case PointEnd::Answered:
                    ++p;
                    break;
            }
        }
    }
    return check_reactions(run);
}

}  // namespace q4
