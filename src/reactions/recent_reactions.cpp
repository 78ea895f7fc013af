#include "reactions/recent_reactions.hpp"

#include <string>

#include "data/codes.hpp"
#include "graphics/geometry.hpp"
#include "graphics/symbols.hpp"
#include "platform/palette.hpp"

namespace q4 {

namespace {

constexpr int kSlots = 3;
constexpr int kColumnLeft = 480;
constexpr int kColumnRight = 639;
constexpr int kSymbolX = 560;
constexpr int kSymbolArrow = 26;
constexpr int kSymbolArc = 24;

struct Band {
    int top, bottom, centre_y;
};

// The three bands of the reactions column, top to bottom.
Band band_of(int slot) {
    static constexpr Band kBands[kSlots] = {{10, 73, 41}, {74, 136, 106}, {137, 198, 167}};
    return kBands[slot - 1];
}

}  // namespace

void record_reaction(RecentReactions& history, const WorkingModel& m, int s, int p) {
    if (history.count < kSlots) ++history.count;
    for (int k = history.count; k >= 2; --k) history.slots.at(k) = history.slots.at(k - 1);
    ReactionSlot& newest = history.slots.at(1);
    newest = ReactionSlot{m.PointPicture.at(s, p), m.PointLetter.at(s, p), m.PointAngleA.at(s, p),
                          m.PointAngleB.at(s, p), ComponentNames{}};
    component_names(newest.code, newest.letter, newest.names);
}

void draw_recent_reactions(Raster& r, const RecentHistories& histories) {
    if (r.unseen()) return;  // composed for no one: a scripted run that records nothing
    for (int page = 0; page < 2; ++page) {
        const RecentReactions& h = histories[static_cast<std::size_t>(page)];
        if (h.count == 0) continue;
        r.set_drawing_page(page);
        for (int k = 1; k <= h.count; ++k) {
            const ReactionSlot& e = h.slots.at(k);
            draw_reaction_slot(r, k, e.code, e.angle_a, e.angle_b, e.letter, colour::kWhite,
                               e.names);
        }
    }
}

void draw_reaction_slot(Raster& r, int slot, int code, double a, double b, char letter,
                        int colour, const ComponentNames& names) {
    if (slot < 1 || slot > kSlots) index_fault(slot, kSlots);
    const Band band = band_of(slot);

    // The whole band is repainted, so whatever it showed before needs no erasing.
    r.set_line(LineStyle::Solid, 2);
    r.set_color(colour::kWhite);
    r.set_fill(colour::kBrown);
    r.bar(kColumnLeft, band.top, kColumnRight, band.bottom);
    if (slot < kSlots) r.line(kColumnLeft, band.bottom, kColumnRight, band.bottom);

    if (free_angle_count(code) > 0)
        draw_reaction_symbol(r, code, kSymbolX, band.centre_y, kSymbolArrow, trunc_degrees(a),
                             trunc_degrees(b), colour, 150, 30, kSymbolArc, '-', names[0],
                             names[1], names[2]);
    else
        draw_reaction_symbol(r, code, kSymbolX, band.centre_y, kSymbolArrow, 0, 0, colour, 150,
                             30, kSymbolArc, '+', names[0], names[1], names[2]);

    r.set_color(colour::kYellow);
    r.set_line(LineStyle::Solid, 3);
    r.line(kSymbolX - 2, band.centre_y, kSymbolX + 2, band.centre_y);
    r.text_at(kSymbolX + 5, band.centre_y - 9, std::string(1, letter));
}

}  // namespace q4
