#include "practice/equation_frame.hpp"

#include <cmath>

#include "data/codes.hpp"
#include "equations/expected_coefficients.hpp"
#include "equations/unit_actions.hpp"

namespace q4 {

namespace {

constexpr double kTiny = 1e-9;
constexpr double kSamePlace = 1e-3;

constexpr int kBodies[kSystemCount + 1] = {0, 1, 2, 4, 7, 3, 5, 6};

std::optional<Acting> on_points(const WorkingModel& m, int s, int u) {
    for (int i = 1; i <= m.PointCount.at(s); ++i) {
        const PictureActions a = point_actions(m, s, i);
        for (int j = 1; j <= a.n; ++j) {
            if (action_unknown(m, s, i, j) != u) continue;
            const UnitAction& f = a.action.at(static_cast<std::size_t>(j - 1));
            return Acting{f.fx, f.fy, f.m, m.PointXY.at(s, i).at(1), m.PointXY.at(s, i).at(2)};
        }
    }
    return std::nullopt;
}

// A unit value of u at its body's point, drawn as its name suggests: "X.." along x, "M.."
// a couple, anything else along the axis of the point's kind.
std::optional<Acting> guessed(const WorkingModel& m, int u) {
    const std::string& name = m.UnknownName.at(u);
    for (int b = 1; b <= 3; ++b)
        for (int i = 1; i <= m.PointCount.at(b); ++i) {
            const UnknownList& list = m.PointUnknowns.at(b, i);
            for (int j = 2; j <= 1 + list.at(1) && j <= 4; ++j) {
                if (list.at(j) != u) continue;
                Acting a{0, 0, 0, m.PointXY.at(b, i).at(1), m.PointXY.at(b, i).at(2)};
                const int kind = m.PointKind.at(b, i);
                const bool along_y = kind == kind::kAlongY || kind == kind::kSliderY ||
                                     kind == kind::kPushPlusY || kind == kind::kPushMinusY;
                if (!name.empty() && name[0] == 'M')
                    a.c = 1;
                else if (!name.empty() && name[0] == 'X')
                    a.fx = 1;
                else if (!name.empty() && name[0] == 'Y')
                    a.fy = 1;
                else
                    (along_y ? a.fy : a.fx) = 1;
                return a;
            }
        }
    return std::nullopt;
}

}  // namespace

EquationFrame frame_of_equation(const WorkingModel& m, int e) {
    EquationFrame f;
    f.system = m.EquationSystem.at(e);
    f.type = m.EquationTypes.at(e);
    if (f.moments()) {
        f.xm = m.MomentPointXY.at(e).at(1);
        f.ym = m.MomentPointXY.at(e).at(2);
    } else {
        const int picture = m.EquationAxes.at(e);
        f.theta = axis_angle(m, picture, f.type);
        f.other_theta = axis_angle(m, picture, 3 - f.type);
    }
    return f;
}

bool Acting::force() const { return std::fabs(fx) > kTiny || std::fabs(fy) > kTiny; }
bool Acting::inclined() const { return std::fabs(fx) > kTiny && std::fabs(fy) > kTiny; }

double projection(const Acting& a, double theta) {
    const long double t = theta;
    return static_cast<double>(a.fx * std::cos(t) + a.fy * std::sin(t));
}

double moment_about(const Acting& a, double xm, double ym) {
    const long double dx = static_cast<long double>(a.x) - xm;
    const long double dy = static_cast<long double>(a.y) - ym;
    return static_cast<double>(dx * a.fy - dy * a.fx + a.c);
}

double contribution(const EquationFrame& f, const Acting& a) {
    return f.moments() ? moment_about(a, f.xm, f.ym) : projection(a, f.theta);
}

std::optional<Acting> unknown_on(const WorkingModel& m, int s, int u) { return on_points(m, s, u); }

std::optional<Acting> unknown_elsewhere(const WorkingModel& m, int s, int u) {
    for (int q = 1; q <= m.ChosenCount; ++q) {
        const int other = m.ChosenSystem.at(q);
        if (other == s) continue;
        if (auto a = on_points(m, other, u)) return a;
    }
    return guessed(m, u);
}

Acting load_of(const WorkingModel& m, int s, int k) {
    const Triple& v = m.LoadValue.at(s, k);
    return Acting{v.at(1), v.at(2), v.at(3), m.LoadXY.at(s, k).at(1), m.LoadXY.at(s, k).at(2)};
}

int bodies_of(int s) {
    if (s < 1 || s > kSystemCount) index_fault(s, kSystemCount);
    return kBodies[s];
}

bool body_in_system(int b, int s) { return (bodies_of(s) >> (b - 1)) & 1; }

std::vector<ForeignLoad> foreign_loads(const WorkingModel& m, int s) {
    std::vector<ForeignLoad> loads;
    for (int b = 1; b <= 3; ++b) {
        if (body_in_system(b, s)) continue;
        for (int k = 1; k <= m.LoadCount.at(b); ++k) loads.push_back({b, k, load_of(m, b, k)});
    }
    return loads;
}

double free_term_of(const WorkingModel& m, const EquationFrame& f) {
    long double sum = 0;
    for (int k = 1; k <= m.LoadCount.at(f.system); ++k)
        sum += contribution(f, load_of(m, f.system, k));
    return static_cast<double>(0 - sum) + 0.0;
}

char letter_at(const WorkingModel& m, int s, double x, double y) {
    for (int i = 1; i <= m.PointCount.at(s); ++i)
        if (std::fabs(m.PointXY.at(s, i).at(1) - x) <= kSamePlace &&
            std::fabs(m.PointXY.at(s, i).at(2) - y) <= kSamePlace)
            return m.PointLetter.at(s, i);
    return 0;
}

}  // namespace q4
