#pragma once
// The working model of variant 1 as far as the pictures need it: the three bodies with
// their points and outlines, the scheme origin, and systems 4..7 merged from the bodies
// the way the body systems are built (points of the first body, then the new points of
// the others).

#include <initializer_list>
#include <utility>

#include "data/working_model.hpp"

namespace q4::testing {

struct FixturePoint {
    char letter;
    double x, y;
};

inline void set_points(WorkingModel& m, int s, std::initializer_list<FixturePoint> pts) {
    int p = 0;
    for (const FixturePoint& fp : pts) {
        ++p;
        m.PointLetter.at(s, p) = fp.letter;
        m.PointXY.at(s, p).at(1) = fp.x;
        m.PointXY.at(s, p).at(2) = fp.y;
    }
    m.PointCount.at(s) = p;
}

inline void set_outline(WorkingModel& m, int body, std::initializer_list<double> prog) {
    int k = 0;
    for (double v : prog) m.BodyOutline.at(body).at(++k) = v;
}

// Appends to system `into` the points of system `from` whose letters it does not hold yet.
inline void merge_points(WorkingModel& m, int into, int from) {
    for (int p = 1; p <= m.PointCount.at(from); ++p) {
        const char letter = m.PointLetter.at(from, p);
        bool known = false;
        for (int q = 1; q <= m.PointCount.at(into); ++q)
            if (m.PointLetter.at(into, q) == letter) known = true;
        if (known) continue;
        const int n = ++m.PointCount.at(into);
        m.PointLetter.at(into, n) = letter;
        m.PointXY.at(into, n) = m.PointXY.at(from, p);
    }
}

inline void copy_points(WorkingModel& m, int into, int from) {
    m.PointCount.at(into) = 0;
    merge_points(m, into, from);
}

inline WorkingModel variant1_model() {
    WorkingModel m;
    m.Variant = 1;
    m.SchemeOriginX = 240;
    m.SchemeOriginY = 80;
    set_points(m, 1, {{'A', 0, 0}, {'F', 0, 6}, {'C', 0, 8}});
    set_points(m, 2, {{'C', 0, 8}, {'E', -9, 4}, {'D', -9, 0}});
    set_points(m, 3, {{'D', -9, 0}, {'B', -5, 2}, {'K', -5, 4}, {'N', -5, 6}});
    set_outline(m, 1, {-5, -5, -6});
    set_outline(m, 2, {-3, 9, -5, -5, -6});
    set_outline(m, 3, {-1, 4, -5, -5, -5, -6});
    static constexpr std::pair<int, int> kPairs[] = {{5, 2}, {6, 3}, {7, 3}};
    copy_points(m, 5, 1);
    copy_points(m, 6, 1);
    copy_points(m, 7, 2);
    for (auto [s, b] : kPairs) merge_points(m, s, b);
    copy_points(m, 4, 5);
    merge_points(m, 4, 3);
    return m;
}

inline void choose(WorkingModel& m, std::initializer_list<int> systems) {
    m.ChosenCount = 0;
    for (int s : systems) m.ChosenSystem.at(++m.ChosenCount) = s;
}

}  // namespace q4::testing
