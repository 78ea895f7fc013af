#pragma once
// The pure judgements of the reactions step: which pictures a point kind admits, which
// pictures are opposite (action and reaction), which systems contain each other, the
// fixed-direction picture of free angles on the axes, and the names of a point's
// components. No dialogue here, so the tables are tested on their own.

#include <array>
#include <string>

#include "data/working_model.hpp"

namespace q4 {

// True when picture `code` shows the reactions of a point of `kind`; kinds outside the
// table (0 among them) admit every picture.
bool picture_fits_kind(int kind, int code);

// True when picture c1 shows the reactions opposite to those of picture c2 (in either
// order). 26 and 29 are opposite to themselves: their angles are judged by the caller.
bool opposite_pictures(int c1, int c2);

// True when one of the systems a, b (codes 1..7) contains the other.
bool nested_systems(int a, int b);

// The picture that free angles A, B (degrees) on the axes stand for; any other
// combination keeps `code`. Only exact 0, 90, 180, 270 count.
int normalised_code(int code, double a, double b);

// Rewrites PointPicture[s][p] by normalised_code from the stored angles.
void normalise_picture(WorkingModel& m, int s, int p);

// names[0..2] are names[1..3] of the component names: horizontal, vertical, moment.
using ComponentNames = std::array<std::string, 3>;

// Fills the names of the components of picture `code` at the point `letter`; for code 1
// and codes outside 2..31 the names are left as they were.
void component_names(int code, char letter, ComponentNames& names);

// True when `letter` is one of the inner points of system s.
bool is_inner_point(const WorkingModel& m, int s, char letter);

// True when `letter` is an end of the one-sided constraint idle in case `c`: F
// and N in case E, E and K in case F. No reaction arises there.
bool idle_constraint_end(OneSidedCase c, char letter);

// The scheme page (0 or 1) of the chosen system at position q of ChosenSystem.
int scheme_page_of_item(const WorkingModel& m, int q);

}  // namespace q4
