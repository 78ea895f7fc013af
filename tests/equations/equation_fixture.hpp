#pragma once
// Variant 1 prepared for the equations by hand: the systems built, the three bodies and
// the pair of bodies 1 and 2 chosen, every point drawn with the picture its kind suggests.
// The correct rows are computed here from the points and loads, independently of the
// expected-coefficient code, and the scripts of whole equations are built from them.

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bodies/body_systems.hpp"
#include "data/codes.hpp"
#include "data/load_variant.hpp"
#include "equations/unit_actions.hpp"
#include "support/scripted_run.hpp"

namespace q4::testing {

constexpr double kPi = 3.14159265358979323846;

// Entries of the system choice: 1 AFC, 2 CED, 3 DBKN, 4 the pair AFC + CED (code 5).
inline WorkingModel variant1_for_equations() {
    WorkingModel m;
    load_variant(m, 1);
    build_systems(m);
    m.Variant = 1;
    m.ChosenCount = 4;
    const int chosen[] = {1, 2, 3, 5};
    for (int p = 1; p <= 4; ++p) m.ChosenSystem.at(p) = chosen[p - 1];
    for (int s = 1; s <= kSystemCount; ++s)
        for (int i = 1; i <= m.PointCount.at(s); ++i) {
            // Hinges x right and y up; the one-sided ends pushing in the sense of their kind.
            const int k = m.PointKind.at(s, i);
            m.PointPicture.at(s, i) = k == kind::kHinge ? 6 : k == kind::kPushPlusX ? 2 : 4;
        }
    m.FullRecheck = true;
    m.AskAxes = true;
    m.CaseLetter = OneSidedCase::E;
    prepare_unit_actions(m);
    return m;
}

using Row = std::vector<double>;  // columns 1..9 and the free term, [0] is column 1

// What a unit value of each unknown at point i exerts, for the pictures used above.
inline void point_forces(const WorkingModel& m, int s, int i,
                         const std::function<void(int u, double fx, double fy)>& f) {
    const UnknownList& u = m.PointUnknowns.at(s, i);
    switch (m.PointPicture.at(s, i)) {
    case 6: f(u.at(2), 1, 0); f(u.at(3), 0, 1); break;
    case 2: f(u.at(2), 1, 0); break;
    case 4: f(u.at(2), -1, 0); break;
    default: break;
    }
}

inline Row projection_row(const WorkingModel& m, int s, double degrees) {
    const double c = std::cos(degrees * kPi / 180), n = std::sin(degrees * kPi / 180);
    Row row(10, 0.0);
    for (int i = 1; i <= m.PointCount.at(s); ++i)
        point_forces(m, s, i, [&](int u, double fx, double fy) {
            if (u <= 9) row[static_cast<std::size_t>(u - 1)] = fx * c + fy * n;
        });
    for (int k = 1; k <= m.LoadCount.at(s); ++k)
        row[9] -= m.LoadValue.at(s, k).at(1) * c + m.LoadValue.at(s, k).at(2) * n;
    return row;
}

inline Row moment_row(const WorkingModel& m, int s, double xm, double ym) {
    Row row(10, 0.0);
    for (int i = 1; i <= m.PointCount.at(s); ++i) {
        const double dx = m.PointXY.at(s, i).at(1) - xm, dy = m.PointXY.at(s, i).at(2) - ym;
        point_forces(m, s, i, [&](int u, double fx, double fy) {
            if (u <= 9) row[static_cast<std::size_t>(u - 1)] = dx * fy - dy * fx;
        });
    }
    for (int k = 1; k <= m.LoadCount.at(s); ++k) {
        const Pair& at = m.LoadXY.at(s, k);
        const Triple& f = m.LoadValue.at(s, k);
        row[9] -= (at.at(1) - xm) * f.at(2) - (at.at(2) - ym) * f.at(1) + f.at(3);
    }
    return row;
}

inline std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

inline void add(std::vector<std::string>& to, const std::vector<std::string>& lines) {
    to.insert(to.end(), lines.begin(), lines.end());
}

// k - 1 empty lines and then "y": the k-th entry of a list marked.
inline std::vector<std::string> mark(int k) {
    std::vector<std::string> lines(static_cast<std::size_t>(k - 1), "");
    lines.push_back("y");
    return lines;
}

inline std::vector<std::string> numbers_of(const Row& row) {
    std::vector<std::string> lines;
    for (double v : row) lines.push_back(number(v));
    return lines;
}

// A full-pass equation of list entry `entry` and type 1 or 2 on axis picture 1 (the axes
// question answered with ENTER), or type 3 about the first point of the system: the
// choices, the ten numbers of `row` and the confirmation.
inline std::vector<std::string> equation_script(int entry, int type, const Row& row) {
    std::vector<std::string> lines = mark(entry);
    add(lines, mark(type));
    if (type == kMoments)
        add(lines, mark(1));
    else
        add(lines, {"", "y", ""});
    add(lines, numbers_of(row));
    lines.push_back("y");
    return lines;
}

// Runs the step: nothing when it returned, the exit status when it ended the run (3 when
// the script ran out).
inline std::optional<int> ended(testing::ScriptedRun& r, const std::function<void(Run&)>& step) {
    try {
        step(r.run);
    } catch (const ProgramExit& e) {
        return e.status;
    }
    return std::nullopt;
}

// The correct system of case E: for every body Ox and Oy on picture 1 and moments about
// its first point.
inline std::vector<std::string> correct_case_e(const WorkingModel& m) {
    std::vector<std::string> lines = {"9"};
    for (int body = 1; body <= 3; ++body) {
        const Pair& first = m.PointXY.at(body, 1);
        add(lines, equation_script(body, kProjectionX, projection_row(m, body, 0)));
        add(lines, equation_script(body, kProjectionY, projection_row(m, body, 90)));
        add(lines, equation_script(body, kMoments,
                                   moment_row(m, body, first.at(1), first.at(2))));
    }
    return lines;
}

inline int inputs(const testing::ScriptedRun& r) {
    int n = 0;
    for (const std::string& e : r.events()) n += e.starts_with("input ");
    return n;
}

}  // namespace q4::testing
