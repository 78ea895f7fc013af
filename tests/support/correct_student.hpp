#pragma once
// A correct student's free-body diagrams, derived from the variant book alone: the
// picture (and its angles) at every point of every body system, in case E and in case F,
// consistent on both sides of every joint. The strategy says which sense each joint and
// support is drawn in and which hinges are drawn with inclined components.

#include <cmath>
#include <string>
#include <vector>

#include "support/student_book.hpp"

namespace q4::testing {

struct Answer {
    int picture = 1;
    double a = 0, b = 0;  // degrees, for pictures 26..31
};

struct DiagramStrategy {
    std::string opposite;  // letters whose lower-numbered body takes the opposite sense
    std::string mixed;     // letters drawn with one component reversed (7/8, 14/12, 15/13)
    std::string inclined;  // hinges drawn with two inclined forces (picture 29)
    double a = 30, b = 120;

    bool has(const std::string& set, char letter) const {
        return set.find(letter) != std::string::npos;
    }
};

// The letters of the constraint that carries the reaction in a case, and of the other one.
inline bool active_end(char letter, char case_letter) {
    return case_letter == 'E' ? (letter == 'E' || letter == 'K') : (letter == 'F' || letter == 'N');
}
inline bool idle_end(char letter, char case_letter) {
    return active_end(letter, case_letter == 'E' ? 'F' : 'E');
}

inline double half_turn(double angle) { return std::fmod(angle + 180.0, 360.0); }

// The picture of a support or joint of kind 1..5 on one body; `reversed` draws every
// component (force and couple) the other way.
inline Answer body_picture(int kind, char letter, bool reversed, const DiagramStrategy& st) {
    const bool mixed = st.has(st.mixed, letter);
    switch (kind) {
        case 1: return {reversed ? 4 : 2};
        case 2: return {reversed ? 5 : 3};
        case 3:
            if (st.has(st.inclined, letter))
                return reversed ? Answer{29, half_turn(st.a), half_turn(st.b)} : Answer{29, st.a, st.b};
            if (mixed) return {reversed ? 8 : 7};
            return {reversed ? 9 : 6};
        case 4:
            if (mixed) return {reversed ? 12 : 14};
            return {reversed ? 16 : 10};
        case 5:
            if (mixed) return {reversed ? 13 : 15};
            return {reversed ? 17 : 11};
        default: return {1};
    }
}

// The ends of a one-sided constraint push in the fixed sense of their kind.
inline int fixed_picture(int kind) {
    switch (kind) {
        case 12: return 2;
        case 13: return 3;
        case 14: return 4;
        case 15: return 5;
        default: return 1;
    }
}

// Point `index` (1-based, in the order of the system) of system `code`.
inline Answer student_answer(const StudentVariant& v, int code, int index, char case_letter,
                             const DiagramStrategy& st) {
    const StudentSystem& s = v.system(code);
    const StudentPoint& p = s.points.at(static_cast<std::size_t>(index - 1));
    if (s.is_inner(p.letter)) return {1};
    if (p.kind >= 12) return {active_end(p.letter, case_letter) ? fixed_picture(p.kind) : 1};
    // The other body of a joint draws the reaction of the lower-numbered one, reversed.
    const bool lower = v.first_body_with(p.letter) == p.body;
    const bool reversed = st.has(st.opposite, p.letter) != !lower;
    return body_picture(p.kind, p.letter, reversed, st);
}

// Every answer of a case, answers[code][index - 1] for the systems 1..7.
struct Diagram {
    std::array<std::vector<Answer>, 8> answers;
    const Answer& at(int code, int index) const {
        return answers.at(static_cast<std::size_t>(code)).at(static_cast<std::size_t>(index - 1));
    }
    Answer& at(int code, int index) {
        return answers.at(static_cast<std::size_t>(code)).at(static_cast<std::size_t>(index - 1));
    }
};

inline Diagram student_diagram(const StudentVariant& v, char case_letter, const DiagramStrategy& st) {
    Diagram d;
    for (int code = 1; code <= 7; ++code)
        for (std::size_t i = 1; i <= v.system(code).points.size(); ++i)
            d.answers.at(static_cast<std::size_t>(code))
                .push_back(student_answer(v, code, static_cast<int>(i), case_letter, st));
    return d;
}

}  // namespace q4::testing
