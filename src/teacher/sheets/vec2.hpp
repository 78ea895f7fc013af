#pragma once
// A plane vector for the sheets, used both in model units (y up) and on the page (mm, y
// down); which one a value is in is said where it is declared.

#include <cmath>

namespace q4 {

struct Vec2 {
    double x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
inline Vec2 operator*(double k, Vec2 a) { return {k * a.x, k * a.y}; }
inline double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline double cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline double length(Vec2 a) { return std::hypot(a.x, a.y); }
inline Vec2 unit(Vec2 a) {
    const double n = length(a);
    return n > 0 ? Vec2{a.x / n, a.y / n} : Vec2{};
}
// A quarter turn counter-clockwise in a y-up frame (clockwise on the page).
inline Vec2 perpendicular(Vec2 a) { return {-a.y, a.x}; }

// Distance from p to the segment a-b.
inline double distance_to_segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const double len2 = dot(ab, ab);
    double t = len2 > 0 ? dot(p - a, ab) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return length(p - (a + t * ab));
}

}  // namespace q4
