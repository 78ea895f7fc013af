#include "reactions/picture_words.hpp"

#include <cmath>
#include <vector>

#include "data/codes.hpp"
#include "equations/unit_actions.hpp"

namespace q4 {

namespace {

// Two sets of free angles far apart: an action that follows A (or B) between them is the
// force drawn at that angle.
constexpr double kFirstA = 0.3, kFirstB = 1.9, kSecondA = 1.1, kSecondB = 2.6;

bool differs(const UnitAction& a, const UnitAction& b) {
    return std::fabs(a.fx - b.fx) + std::fabs(a.fy - b.fy) + std::fabs(a.m - b.m) > 1e-9;
}

std::string fixed_words(const UnitAction& u) {
    if (u.m > 0) return "момент M против часовой стрелки";
    if (u.m < 0) return "момент M по часовой стрелке";
    if (u.fx > 0) return "Rx вправо";
    if (u.fx < 0) return "Rx влево";
    if (u.fy > 0) return "Ry вверх";
    return "Ry вниз";
}

}  // namespace

std::string picture_words(int code) {
    const PictureActions first = unit_actions_of_picture(code, kFirstA, kFirstB);
    const PictureActions by_a = unit_actions_of_picture(code, kSecondA, kFirstB);
    const PictureActions by_b = unit_actions_of_picture(code, kFirstA, kSecondB);
    std::vector<std::string> parts;
    for (int j = 0; j < first.n; ++j) {
        const auto i = static_cast<std::size_t>(j);
        if (differs(first.action[i], by_a.action[i]))
            parts.emplace_back("сила R под углом A к оси x");
        else if (differs(first.action[i], by_b.action[i]))
            parts.emplace_back("сила R под углом B к оси x");
        else
            parts.push_back(fixed_words(first.action[i]));
    }
    std::string words = "рисунок " + std::to_string(code) + " из " +
                        std::to_string(kPictureCount) + ": ";
    if (parts.empty()) return words + "реакций нет.";
    for (std::size_t i = 0; i < parts.size(); ++i) words += (i ? ", " : "") + parts[i];
    return words + ".";
}

}  // namespace q4
