#pragma once
// The small arithmetic every picture shares: sines and cosines of whole degrees, the
// truncation of a pixel offset towards zero, and rounding halves to the even integer.

namespace q4 {

// Exact at the multiples of 90 degrees, so that a horizontal or vertical stroke gets a
// zero offset across it.
double cos_deg(int degrees);
double sin_deg(int degrees);

// A pixel offset truncated towards zero. The value is nudged away from zero by far less
// than a pixel first, so that an offset that is a whole number in exact arithmetic
// (4 * cos 60, say) is not lost to a rounding error of the trigonometry.
int trunc_px(double v);

// Nearest integer, halves to the even one (3.5 -> 4, 10.5 -> 10, -0.5 -> 0).
int round_half_even(double v);

// A real angle in degrees truncated to whole degrees; values too large for an int are
// first taken modulo 360, which leaves the drawn direction as it is.
int trunc_degrees(double degrees);

}  // namespace q4
