#include "practice/slip_text.hpp"

#include <algorithm>
#include <cmath>

#include "data/codes.hpp"
#include "practice/word_lists.hpp"
#include "practice/slip_sentence.hpp"

namespace q4 {

namespace {

std::string short_name(int c, const Slip& s) {
    const bool load = c == kFreeTermColumn && s.load;
    switch (s.kind) {
        case SlipKind::Sign: return load ? "знак нагрузки" : "знак";
        case SlipKind::SinCos: return "sin и cos";
        case SlipKind::OtherAxis: return "другая ось";
        case SlipKind::Arm: return "плечо";
        case SlipKind::ArmToPoint: return "плечо до другой точки";
        case SlipKind::OtherPoint:
        case SlipKind::InferredPoint: return "точка моментов";
        case SlipKind::Whole: return "сила целиком";
        case SlipKind::Missing:
            return c != kFreeTermColumn ? "пропущенное слагаемое"
                   : load               ? "пропущенная нагрузка"
                                        : "пропущенные нагрузки";
        case SlipKind::Spurious: return "лишнее слагаемое";
        case SlipKind::OtherBody: return "нагрузка другого тела";
        case SlipKind::FreeSign: return "знак свободного члена";
        case SlipKind::InferredAxis: return "направление оси";
    }
    return "";
}

}  // namespace

std::vector<std::vector<Slip>> group_slips(const std::vector<Slip>& slips) {
    std::vector<std::vector<Slip>> groups;
    for (const Slip& s : slips) {
        bool placed = false;
        for (auto& g : groups) {
            const Slip& f = g.front();
            if (f.kind == s.kind && f.load == s.load && f.why == s.why &&
                f.foreign.body == s.foreign.body && f.foreign.slot == s.foreign.slot) {
                g.push_back(s);
                placed = true;
                break;
            }
        }
        if (!placed) groups.push_back({s});
    }
    // Named always in the same order, whichever was computed first.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.front().kind < b.front().kind; });
    return groups;
}

std::string diagnosis_name(int c, const std::vector<Slip>& slips) {
    if (slips.empty()) return "неверное число";
    std::vector<std::string> names;
    for (const auto& g : group_slips(slips)) add_once(names, short_name(c, g.front()));
    return joined(names, " или ");
}

std::vector<std::string> hint_sentences(const WorkingModel& m, const EquationFrame& f, int c,
                                        const std::vector<Slip>& slips) {
    if (slips.empty()) return {"Число неверно."};
    const auto groups = group_slips(slips);
    if (groups.size() == 1) return {"Похоже, " + slip_sentence(m, f, c, groups.front())};
    std::vector<std::string> lines = {
        "Подходит несколько ошибок, по этому числу их не различить: " +
        diagnosis_name(c, slips) + "."};
    for (const auto& g : groups) lines.push_back("- " + slip_sentence(m, f, c, g));
    return lines;
}

}  // namespace q4
