#pragma once
// Variant 1 prepared by hand for the checks of the diagrams: the systems built from the
// variant book, the chosen systems, a correct answer at every point (then spoilt by the
// test), the reactions layout, and as many ENTER lines as the error displays will read.

#include <initializer_list>
#include <string>
#include <vector>

#include "bodies/body_systems.hpp"
#include "data/load_variant.hpp"
#include "reactions/dismembering.hpp"
#include "reactions/reaction_checks.hpp"
#include "support/scripted_run.hpp"

namespace q4::testing {

inline bool contains_body(int s, int body) {
    static constexpr int kBodies[8][3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0},
                                          {1, 2, 3}, {1, 2, 0}, {1, 3, 0}, {2, 3, 0}};
    for (int b : kBodies[s])
        if (b == body) return true;
    return false;
}

inline bool listed_inner(const WorkingModel& m, int s, char letter) {
    for (int i = 1; i <= m.InnerCount.at(s); ++i)
        if (m.InnerLetter.at(s, i) == letter) return true;
    return false;
}

// A correct diagram of variant 1 ("AFC", "CED", "DBKN"): hinges A, B answered +x +y;
// joint C +x +y on body 1 and the opposite on body 2; joint D +x +y on body 2 and the
// opposite on body 3; the one-sided ends by their fixed senses (E +x, K -x, F -x, N +x)
// when their constraint works, and no reaction at the idle ends and inside a system.
inline int correct_picture(const WorkingModel& m, int s, char letter, char case_letter) {
    const bool idle = case_letter == 'E' ? (letter == 'F' || letter == 'N')
                                         : (letter == 'E' || letter == 'K');
    if (idle || listed_inner(m, s, letter)) return 1;
    switch (letter) {
        case 'A':
        case 'B': return 6;
        case 'C': return contains_body(s, 1) ? 6 : 9;
        case 'D': return contains_body(s, 2) ? 6 : 9;
        case 'E':
        case 'N': return 2;
        case 'K':
        case 'F': return 4;
        default: return 0;
    }
}

struct CheckRun {
    CheckRun(std::initializer_list<int> systems, int enters, char case_letter = 'E')
        : sr(std::vector<std::string>(static_cast<std::size_t>(enters), "")) {
        WorkingModel& m = sr.run.model;
        load_variant(m, 1);
        build_systems(m);
        m.Variant = 1;
        m.SchemeLayout = SchemeMode::Reactions;
        m.CaseLetter = case_letter == 'E' ? OneSidedCase::E : OneSidedCase::F;
        m.PrintResults = true;
        for (int s : systems) m.ChosenSystem.at(++m.ChosenCount) = s;
        for (int s = 1; s <= kSystemCount; ++s)
            for (int p = 1; p <= m.PointCount.at(s); ++p) {
                const char letter = m.PointLetter.at(s, p);
                m.PointPicture.at(s, p) = correct_picture(m, s, letter, case_letter);
                m.PointColour.at(s, p) = 10;
            }
    }

    WorkingModel& model() { return sr.run.model; }

    // The checks, each noting what it answered: the three of the entry in step_ok (false
    // once any found an error), dismembering in dismember_ok.
    void kinds() { step_ok = check_reaction_kinds(sr.run) && step_ok; }
    void absent() { step_ok = check_absent_reactions(sr.run) && step_ok; }
    void nested() { step_ok = check_nested_systems(sr.run) && step_ok; }
    void dismembering() { dismember_ok = check_dismembering(sr.run) && dismember_ok; }
    bool step_ok = true;
    bool dismember_ok = true;

    // The index of the point with `letter` in system s.
    int point(int s, char letter) {
        for (int p = 1; p <= model().PointCount.at(s); ++p)
            if (model().PointLetter.at(s, p) == letter) return p;
        ADD_FAILURE() << "no point " << letter << " in system " << s;
        return 1;
    }

    void answer(int s, char letter, int code, double a = 0, double b = 0) {
        const int p = point(s, letter);
        model().PointPicture.at(s, p) = code;
        model().PointAngleA.at(s, p) = a;
        model().PointAngleB.at(s, p) = b;
    }

    int colour(int s, char letter) { return model().PointColour.at(s, point(s, letter)); }

    int lines_read() const {
        int n = 0;
        for (const auto& e : sr.events()) n += e.starts_with("input ");
        return n;
    }

    const std::string& printed() const { return sr.memory_printer.written; }

    testing::ScriptedRun sr;
};

}  // namespace q4::testing
