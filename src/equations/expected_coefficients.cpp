#include "equations/expected_coefficients.hpp"

#include <cmath>

#include "data/codes.hpp"
#include "equations/unit_actions.hpp"

namespace q4 {

namespace {

// Sums run in extended precision; a zero is stored without its sign, so an unloaded
// system's free term is a plain 0.
double stored(long double v) { return static_cast<double>(v) + 0.0; }

// The moment about (xm, ym), counter-clockwise positive, of the force (fx, fy) at (x, y)
// together with the couple c.
long double moment_about(const Pair& at, double xm, double ym, double fx, double fy, double c) {
    const long double dx = static_cast<long double>(at.at(1)) - xm;
    const long double dy = static_cast<long double>(at.at(2)) - ym;
    return dx * fy - dy * fx + c;
}

}  // namespace

Matrix& expected_of_case(WorkingModel& m) {
    return m.CaseLetter == OneSidedCase::F ? m.ExpectedF : m.ExpectedE;
}

const Matrix& expected_of_case(const WorkingModel& m) {
    return m.CaseLetter == OneSidedCase::F ? m.ExpectedF : m.ExpectedE;
}

void projection_expectations(WorkingModel& m, int e, int s, double theta) {
    Table1<double, 10>& row = expected_of_case(m).row(e);
    const long double c = std::cos(static_cast<long double>(theta));
    const long double n = std::sin(static_cast<long double>(theta));
    for (int u = 1; u <= kUnknownColumns; ++u) {
        const UnitAction& a = m.SystemUnitActions.at(s).at(u);
        row.at(u) = stored(a.fx * c + a.fy * n);
    }
    long double loads = 0;
    for (int k = 1; k <= m.LoadCount.at(s); ++k) {
        const Triple& f = m.LoadValue.at(s, k);
        loads += f.at(1) * c + f.at(2) * n;
    }
    row.at(kFreeTermColumn) = stored(0 - loads);
}

void moment_expectations(WorkingModel& m, int e, int s, double xm, double ym) {
    Table1<double, 10>& row = expected_of_case(m).row(e);
    row.fill(0);
    for (int i = 1; i <= m.PointCount.at(s); ++i) {
        // Each point with its own picture and angles, whatever the other points chose.
        const PictureActions a = point_actions(m, s, i);
        for (int j = 1; j <= a.n; ++j) {
            const int u = action_unknown(m, s, i, j);
            if (u == 0) continue;
            const UnitAction& f = a.action.at(static_cast<std::size_t>(j - 1));
            row.at(u) = stored(moment_about(m.PointXY.at(s, i), xm, ym, f.fx, f.fy, f.m));
        }
    }
    long double loads = 0;
    for (int k = 1; k <= m.LoadCount.at(s); ++k) {
        const Triple& f = m.LoadValue.at(s, k);
        loads += moment_about(m.LoadXY.at(s, k), xm, ym, f.at(1), f.at(2), f.at(3));
    }
    row.at(kFreeTermColumn) = stored(0 - loads);
}

double axis_angle(const WorkingModel& m, int picture, int axis) {
    if (axis != 1 && axis != 2) index_fault(axis, 2);
    const bool x_axis = axis == 1;
    switch (picture) {
        case 1: return x_axis ? 0.0 : static_cast<double>(kPi / 2);
        case 2: return x_axis ? 0.0 : static_cast<double>(3 * kPi / 2);
        case 3: return x_axis ? static_cast<double>(kPi) : static_cast<double>(kPi / 2);
        case 4: return x_axis ? static_cast<double>(kPi) : static_cast<double>(3 * kPi / 2);
        case 5: return x_axis ? m.AxesAngleA : m.AxesAngleB;
        default: index_fault(picture, 5);
    }
}

bool number_accepted(double typed, double correct) {
    return std::fabs(typed - correct) <= kCoefficientTolerance;
}

}  // namespace q4
