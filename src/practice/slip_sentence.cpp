#include "practice/slip_sentence.hpp"

#include <cmath>
#include <optional>

#include "data/codes.hpp"
#include "practice/word_lists.hpp"
#include "practice/slip_names.hpp"

namespace q4 {

namespace {

std::string axis_name(int type) { return type == kProjectionY ? "Oy" : "Ox"; }

// What column c stands for in a sentence: the unknown's name, or the load of the slip.
struct Subject {
    const WorkingModel& m;
    const EquationFrame& f;
    int c;
    bool free() const { return c == kFreeTermColumn; }
    std::string unknown() const { return m.UnknownName.at(c); }
    std::string load(const Slip& s) const {
        if (s.kind == SlipKind::OtherBody) return load_name(m, s.foreign.load);
        return load_name(m, load_of(m, f.system, s.load));
    }
    std::string axis() const { return axis_name(f.type); }
    std::string other_axis() const { return axis_name(3 - f.type); }
    std::string moment_point() const { return point_name(m, f.system, f.xm, f.ym); }
    // Where the unknown of column c acts on the system.
    std::string acting_point() const {
        const std::optional<Acting> a = unknown_on(m, f.system, c);
        return a ? point_name(m, f.system, a->x, a->y) : "?";
    }
};

std::string arms_of(const std::vector<Slip>& group, const Subject& x) {
    std::vector<std::string> arms;
    for (const Slip& s : group)
        add_once(arms, s.arm == ArmTaken::Dx   ? "только dx"
                       : s.arm == ArmTaken::Dy ? "только dy"
                                               : "расстояние до точки " + x.moment_point());
    return joined(arms, " или ");
}

std::string points_of(const std::vector<Slip>& group) {
    std::vector<std::string> letters;
    for (const Slip& s : group) add_once(letters, std::string(1, s.point));
    return joined(letters, " или ");
}

std::string inferred_axis_text(const Slip& s, const Subject& x) {
    const double other = x.f.other_theta * 180 / 3.14159265358979323846;
    if (std::fabs(std::remainder(s.x - other, 360.0)) < 0.5)
        return "проекции взяты на ось " + x.other_axis() + ", а не на ось " + x.axis() + ".";
    return "проекции взяты на ось под углом " + plain_number(s.x) + " град. к оси x, а не " +
           plain_number(std::fmod(x.f.theta * 180 / 3.14159265358979323846 + 360, 360)) +
           " град.";
}

std::string unknown_sentence(const std::vector<Slip>& g, const Subject& x) {
    const Slip& s = g.front();
    const std::string u = x.unknown();
    const bool mom = x.f.moments();
    const std::string about = "относительно точки " + x.moment_point();
    switch (s.kind) {
        case SlipKind::Sign:
            return mom ? "неверен знак момента " + u + " " + about + "."
                       : "неверен знак проекции " + u + " на ось " + x.axis() + ".";
        case SlipKind::SinCos:
            return (mom ? "в моменте " + u + " " + about
                        : "в проекции " + u + " на ось " + x.axis()) +
                   " перепутаны sin и cos.";
        case SlipKind::OtherAxis:
            return u + " спроецирована на ось " + x.other_axis() + ", а не на ось " + x.axis() +
                   ".";
        case SlipKind::Arm:
            return "неверно плечо " + u + " " + about + ": взято " + arms_of(g, x) + ".";
        case SlipKind::ArmToPoint:
            return "плечо силы " + u + " взято до точки " + points_of(g) + ", а не до точки " +
                   x.acting_point() + ", где она приложена.";
        case SlipKind::OtherPoint:
            return "момент " + u + " взят относительно точки " + points_of(g) + ", а не точки " +
                   x.moment_point() + ".";
        case SlipKind::Whole:
            return "сила " + u + " взята целиком, а не ее проекция на ось " + x.axis() + ".";
        case SlipKind::Missing:
            return "пропущено слагаемое с " + u + ", а " + u + " входит в это уравнение.";
        case SlipKind::Spurious:
            if (s.why == SpuriousWhy::ThroughPoint)
                return "лишнее слагаемое: линия действия " + u + " проходит через точку " +
                       x.moment_point() + ", и ее момент равен нулю.";
            if (s.why == SpuriousWhy::CoupleInProjection)
                return "лишнее слагаемое: момент " + u + " не дает проекции на ось " + x.axis() +
                       ".";
            return "лишнее слагаемое: " + u + " не действует на тело " +
                   x.m.SystemName.at(x.f.system) + ".";
        default:
            return "";
    }
}

std::string free_sentence(const std::vector<Slip>& g, const Subject& x) {
    const Slip& s = g.front();
    const bool mom = x.f.moments();
    const std::string about = "относительно точки " + x.moment_point();
    const std::string load = s.load || s.kind == SlipKind::OtherBody ? ": " + x.load(s) + "." : ".";
    switch (s.kind) {
        case SlipKind::Sign:
            return "в свободном члене неверен знак нагрузки" + load;
        case SlipKind::SinCos:
            return (mom ? "в моменте нагрузки " + about
                        : "в проекции нагрузки на ось " + x.axis()) +
                   " перепутаны sin и cos" + load;
        case SlipKind::OtherAxis:
            return s.load ? "нагрузка спроецирована на ось " + x.other_axis() + ", а не на ось " +
                                x.axis() + load
                          : "нагрузки спроецированы на ось " + x.other_axis() + ", а не на ось " +
                                x.axis() + ".";
        case SlipKind::Arm:
            return "неверно плечо нагрузки " + about + " (взято " + arms_of(g, x) + ")" + load;
        case SlipKind::ArmToPoint:
            return "плечо нагрузки взято до точки " + points_of(g) +
                   ", а не до точки ее приложения" + load;
        case SlipKind::OtherPoint:
            return "моменты нагрузок взяты относительно точки " + points_of(g) + ", а не точки " +
                   x.moment_point() + ".";
        case SlipKind::Whole:
            return "сила взята целиком, а не ее проекция на ось " + x.axis() + load;
        case SlipKind::Missing:
            return s.load ? "в свободном члене пропущена нагрузка" + load
                          : "в свободном члене не учтены нагрузки.";
        case SlipKind::Spurious:
            if (s.why == SpuriousWhy::ThroughPoint)
                return "лишний момент нагрузки: ее линия действия проходит через точку " +
                       x.moment_point() + load;
            return "в свободный член попала пара сил, а в уравнение проекций она не входит" + load;
        case SlipKind::OtherBody:
            return "в свободный член попала нагрузка другого тела" + load;
        case SlipKind::FreeSign:
            return "неверен знак свободного члена: нагрузки перенесены в правую часть без смены "
                   "знака.";
        default:
            return "";
    }
}

}  // namespace

std::string slip_sentence(const WorkingModel& m, const EquationFrame& f, int c,
                          const std::vector<Slip>& g) {
    const Subject x{m, f, c};
    const Slip& s = g.front();
    if (s.kind == SlipKind::InferredPoint)
        return "моменты взяты относительно точки " +
               (s.point ? std::string(1, s.point) : point_name(x.m, x.f.system, s.x, s.y)) +
               ", а не точки " + x.moment_point() + ".";
    if (s.kind == SlipKind::InferredAxis) return inferred_axis_text(s, x);
    return x.free() ? free_sentence(g, x) : unknown_sentence(g, x);
}

}  // namespace q4
