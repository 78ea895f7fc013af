#pragma once
// The screens of the body choice: the eight offers in a white-on-cyan panel with one of
// them highlighted, the confirmation of the marked systems, their two help panels and the
// dismembering error that ends the choice.

#include <cstdint>

#include "data/run.hpp"

namespace q4 {

// Offers 1..7 are the body systems of the same codes; offer 8, another system of bodies,
// is never a correct answer.
inline constexpr int kOfferCount = 8;
inline constexpr int kWrongOffer = 8;
// At least this many systems must be marked for the construction to be dismembered.
inline constexpr int kLeastChosen = 3;

// Whole screen yellow on blue, the instruction on rows 1..3, the key bar and the panel
// with the eight offers (list_systems).
void draw_choice_screen(TextScreen& t, const WorkingModel& m);

// The eight offers in the window of the panel, on rows 5, 7, .., 19.
void list_systems(TextScreen& t, const WorkingModel& m);

// The bar of offer 1..8 over columns 13..68 (rows 2*offer+3..2*offer+4, or 19..21 for
// offer 8) cleared in `a` (attr::kMarked for the offer, attr::kEnterBar for a marked
// system), with the offer's wording at column 18. The bar stays the window, the cursor on
// its second row: the answer is echoed there.
void highlight_system(TextScreen& t, const WorkingModel& m, int offer, std::uint8_t a);

// Help of the offers; returns after ENTER with the screen cleared.
void choice_help(Console& console);

// Whole screen white on blue, the instruction, the key bar and the panel with the short
// list of the offers.
void draw_confirm_screen(TextScreen& t, const WorkingModel& m);

// Help of the confirmation; returns after ENTER with the screen cleared.
void confirm_help(Console& console);

// "Error in dismembering the construction": its panel, ENTER, the correction message and,
// when printing is on, its two printed lines. Returns; the caller ends the step.
void dismembering_error(Run& run);

}  // namespace q4
