#pragma once
// The column of recent reactions beside the schemes: the last three points answered on
// each scheme page, newest at the top, each as its picture with component names and the
// point letter. The same band drawing shows the faulty answers of the error displays.

#include "platform/one_based.hpp"
#include "platform/raster.hpp"
#include "reactions/picture_rules.hpp"

namespace q4 {

struct ReactionSlot {
    int code = 0;
    char letter = ' ';
    double angle_a = 0;  // degrees
    double angle_b = 0;
    ComponentNames names{};
};

// One scheme page's history: count 0..3, slot 1 the newest.
struct RecentReactions {
    int count = 0;
    Table1<ReactionSlot, 3> slots{};
};

// Index 0 for scheme page 0, 1 for page 1.
using RecentHistories = std::array<RecentReactions, 2>;

// Pushes point p of system s (its picture, letter, angles and component names) into the
// history; the oldest of three drops out.
void record_reaction(RecentReactions& history, const WorkingModel& m, int s, int p);

// Draws each page's filled slots in bands 1..count on that page; a page without entries
// is not touched. Leaves the drawing page as the last page drawn.
void draw_recent_reactions(Raster& r, const RecentHistories& histories);

// One band (slot 1, 2 or 3) on the drawing page: brown ground, separator, the symbol of
// `code` (free directions at the truncated angles a, b in degrees) and the point.
void draw_reaction_slot(Raster& r, int slot, int code, double a, double b, char letter,
                        int colour, const ComponentNames& names);

}  // namespace q4
