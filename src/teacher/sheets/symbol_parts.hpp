#pragma once
// The pieces the support and joint symbols are built of, in page millimetres: hatched
// ground, the guides of a slider, and the choice of the free side of a point.

#include <vector>

#include "teacher/sheets/figure.hpp"

namespace q4 {

inline constexpr double kHingeRadiusMm = 1.1;

// The ground as a line from a to b with short slanted strokes on the side `away`.
void hatched_ground(cairo_t* cr, Vec2 a, Vec2 b, Vec2 away);
// The same with the stretches in `gaps` (distances from a along the line, each a centre
// and a half-width) left open, where a body passes through.
struct Gap {
    double at, half;
};
void hatched_ground(cairo_t* cr, Vec2 a, Vec2 b, Vec2 away, const std::vector<Gap>& gaps);
void line_with_gaps(cairo_t* cr, Vec2 a, Vec2 b, double width, const std::vector<Gap>& gaps);

// Where the lines leaving `at` in `directions` cross the line a-b, as gaps of `half` mm.
std::vector<Gap> crossings(Vec2 at, const std::vector<Vec2>& directions, Vec2 a, Vec2 b, double half);

// The first of the candidate sides (page directions) where a symbol reaching `depth` mm
// from the point and `half_width` mm to either side lies off the bodies' lines and covers
// least of what is already drawn.
Vec2 free_side(const Figure& f, Vec2 at_model, const std::vector<Vec2>& candidates, double depth,
               double half_width);

// A rectangle centred on p, its long sides along `along`: a slider's block (grey), a
// contact's plate (white, outlined), or only white (what lies under it is hidden).
enum class RectangleFill { Block, Plate, WhiteOnly };
void rectangle_around(cairo_t* cr, Vec2 p, Vec2 along, double half_long, double half_short, RectangleFill fill);

// The box a symbol takes on side u of p, from `from` to `depth` mm out and `half_width` across.
PageBox side_box(Vec2 p, Vec2 u, double from, double depth, double half_width);

}  // namespace q4
