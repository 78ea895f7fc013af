#include "practice/dependence_reason.hpp"

#include <cmath>

#include "practice/equation_frame.hpp"
#include "practice/slip_names.hpp"

namespace q4 {

namespace {

constexpr double kParallel = 1e-6;
constexpr double kSamePoint = 1e-3;

std::string numbers_text(const std::vector<int>& es) {
    std::string s;
    for (std::size_t i = 0; i < es.size(); ++i) {
        if (i) s += i + 1 == es.size() ? " и " : ", ";
        s += std::to_string(es[i]);
    }
    return s;
}

bool parallel(double a, double b) { return std::fabs(std::sin(a - b)) <= kParallel; }

bool same_point(const EquationFrame& a, const EquationFrame& b) {
    return std::hypot(a.xm - b.xm, a.ym - b.ym) <= kSamePoint;
}

// Equations alike in type and in axis direction or moment point.
bool alike(const EquationFrame& a, const EquationFrame& b) {
    if (a.moments() != b.moments()) return false;
    return a.moments() ? same_point(a, b) : parallel(a.theta, b.theta);
}

std::string name_of_point(const WorkingModel& m, const EquationFrame& f) {
    return point_name(m, f.system, f.xm, f.ym);
}

// One equation of the set whose system is made of the others' systems, all alike.
std::vector<std::string> sum_of_parts(const WorkingModel& m, const std::vector<int>& es,
                                      const std::vector<EquationFrame>& fs) {
    for (std::size_t whole = 0; whole < es.size(); ++whole) {
        int bodies = 0;
        bool fits = true;
        std::vector<int> parts;
        for (std::size_t i = 0; i < es.size() && fits; ++i) {
            if (i == whole) continue;
            const int b = bodies_of(fs[i].system);
            fits = (bodies & b) == 0 && alike(fs[i], fs[whole]);
            bodies |= b;
            parts.push_back(es[i]);
        }
        if (fits && bodies == bodies_of(fs[whole].system))
            return {"Уравнение " + std::to_string(es[whole]) + " для тела " +
                    m.SystemName.at(fs[whole].system) +
                    " складывается из таких же уравнений для его частей (" +
                    (parts.size() == 1 ? "уравнение " : "уравнения ") + numbers_text(parts) +
                    ")."};
    }
    return {};
}

}  // namespace

std::vector<std::string> dependence_reason(const WorkingModel& m, const Combination& c) {
    const std::vector<int> es = c.equations();
    std::vector<EquationFrame> fs;
    for (int e : es) fs.push_back(frame_of_equation(m, e));
    bool one_system = true;
    for (const EquationFrame& f : fs) one_system = one_system && f.system == fs[0].system;
    const std::string body = m.SystemName.at(fs[0].system);

    if (es.size() == 2 && one_system && alike(fs[0], fs[1]))
        return {"Уравнения " + numbers_text(es) + " для тела " + body + " одинаковы: " +
                (fs[0].moments() ? "моменты относительно одной точки " + name_of_point(m, fs[0])
                                 : std::string("проекции на одну и ту же ось")) +
                "."};
    if (es.size() == 3 && one_system) {
        std::vector<std::size_t> moments, projections;
        for (std::size_t i = 0; i < 3; ++i) (fs[i].moments() ? moments : projections).push_back(i);
        if (moments.size() == 3) {
            const EquationFrame &p = fs[0], &q = fs[1], &r = fs[2];
            const double cross = (q.xm - p.xm) * (r.ym - p.ym) - (q.ym - p.ym) * (r.xm - p.xm);
            if (std::fabs(cross) <= kSamePoint)
                return {"Три уравнения моментов для тела " + body + " (" + numbers_text(es) +
                        ") составлены относительно точек " + name_of_point(m, p) + ", " +
                        name_of_point(m, q) + " и " + name_of_point(m, r) +
                        ", лежащих на одной прямой: такие уравнения зависимы."};
        }
        if (moments.size() == 2) {
            const EquationFrame &p = fs[moments[0]], &q = fs[moments[1]], &x = fs[projections[0]];
            const double dx = q.xm - p.xm, dy = q.ym - p.ym;
            const double length = std::hypot(dx, dy);
            if (length > kSamePoint &&
                std::fabs(std::cos(x.theta) * dx + std::sin(x.theta) * dy) <= kParallel * length)
                return {"Ось проекций уравнения " + std::to_string(es[projections[0]]) +
                        " перпендикулярна прямой через точки моментов " + name_of_point(m, p) +
                        " и " + name_of_point(m, q) + " (уравнения " +
                        numbers_text({es[moments[0]], es[moments[1]]}) +
                        "): такие три уравнения зависимы."};
        }
    }
    if (!one_system) return sum_of_parts(m, es, fs);
    return {};
}

}  // namespace q4
