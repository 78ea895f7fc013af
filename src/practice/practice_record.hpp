#pragma once
// What the practice coach keeps beside the working model: every slip the checker named,
// for the summary at the end, and the numbers of the equation being typed as the student
// first typed them (his paper), from which the moment point or axis he really used is
// inferred.

#include <optional>
#include <string>
#include <vector>

#include "platform/one_based.hpp"

namespace q4 {

struct PracticeSlip {
    std::string kind;   // what went wrong, as the summary groups it: "знак", "знак или плечо"
    std::string place;  // where: "случай E, ур. 3, XA", "точка C тела AFC"
    // The kinds of the later checks that found the same wrong answer again; the slip is
    // counted once, under `kind`.
    std::vector<std::string> also{};
};

// A point of the diagrams whose answer a slip was kept for: case letter, system, point.
struct MarkedPoint {
    char case_letter = 'E';
    int s = 0;
    int p = 0;
    std::size_t slip = 0;  // index into PracticeRecord::slips
};

struct PracticeRecord {
    std::vector<PracticeSlip> slips;
    // The points of the diagrams' slips as they stand answered; a point answered again
    // leaves this list, so that its new answer counts on its own.
    std::vector<MarkedPoint> marked{};
    // The student's conclusion as the summary states it, once it was asked.
    std::string conclusion{};
    // Columns 1..9 and the free term (10) of the equation being entered, each as first
    // typed since the equation was (re)started; empty where nothing was typed yet.
    Table1<std::optional<double>, 10> paper{};
};

}  // namespace q4
