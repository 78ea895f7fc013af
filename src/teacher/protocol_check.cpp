#include "teacher/protocol_check.hpp"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "bodies/body_systems.hpp"
#include "data/answer_key.hpp"
#include "data/codes.hpp"
#include "data/load_variant.hpp"
#include "data/variant_book.hpp"
#include "equations/expected_coefficients.hpp"
#include "equations/unit_actions.hpp"
#include "group/completion_code.hpp"
#include "mainflow/case_pass.hpp"
#include "reactions/picture_rules.hpp"
#include "solution/solver.hpp"

namespace q4 {

namespace {

// Room for the rounding of double arithmetic on numbers of a few hundred.
constexpr double kSlack = 1e-7;

std::string number(double v, int decimals = 3) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    return b;
}

struct CaseCheck {
    const ProtocolRun& run;
    std::vector<std::string>& reasons;
    WorkingModel& m;
    char letter;
    std::optional<Solution9> truth;  // the true reactions in the student's directions

    std::string where() const { return std::string("case ") + letter; }

    // The student's pictures into the model; false with a reason when they do not fit.
    bool diagrams(const std::vector<ProtocolPoint>& points) {
        m.ChosenCount = static_cast<int>(run.systems.size());
        for (int q = 1; q <= m.ChosenCount; ++q) {
            const int s = run.systems[static_cast<std::size_t>(q - 1)];
            if (s < 1 || s > kSystemCount) {
                reasons.push_back("a body system " + std::to_string(s) + " that does not exist");
                return false;
            }
            m.ChosenSystem.at(q) = s;
        }
        bool ok = true;
        int expected = 0;
        for (int q = 1; q <= m.ChosenCount; ++q) expected += m.PointCount.at(m.ChosenSystem.at(q));
        if (static_cast<int>(points.size()) != expected) {
            reasons.push_back(where() + ": the diagrams name " + std::to_string(points.size()) +
                              " points, the chosen systems have " + std::to_string(expected));
            return false;
        }
        for (const ProtocolPoint& pt : points) {
            int p = 0;
            const bool chosen = [&] {
                for (int q = 1; q <= m.ChosenCount; ++q)
                    if (m.ChosenSystem.at(q) == pt.system) return true;
                return false;
            }();
            if (chosen)
                for (int i = 1; i <= m.PointCount.at(pt.system); ++i)
                    if (m.PointLetter.at(pt.system, i) == pt.letter) p = i;
            if (p == 0) {
                reasons.push_back(where() + ": system " + std::to_string(pt.system) +
                                  " of this variant has no point " + std::string(1, pt.letter));
                ok = false;
                continue;
            }
            // The idle constraint's end and a joint inside the system take no reaction.
            const bool idle = idle_constraint_end(letter == 'E' ? OneSidedCase::E : OneSidedCase::F, pt.letter) ||
                              is_inner_point(m, pt.system, pt.letter);
            if (pt.picture < 1 || pt.picture > kPictureCount ||
                !(idle ? pt.picture == kNoReaction : picture_fits_kind(m.PointKind.at(pt.system, p), pt.picture))) {
                reasons.push_back(where() + ": picture " + std::to_string(pt.picture) + " at point " +
                                  std::string(1, pt.letter) + " of system " + std::to_string(pt.system) +
                                  " does not fit the variant");
                ok = false;
            }
            m.PointPicture.at(pt.system, p) = pt.picture;
            m.PointAngleA.at(pt.system, p) = pt.angle_a;
            m.PointAngleB.at(pt.system, p) = pt.angle_b;
        }
        return ok;
    }

    // The expected rows of the declared equations, and from them the true reactions.
    bool expected(const std::vector<DeclaredEquation>& declared, double key_value) {
        if (declared.size() != 9) {
            reasons.push_back(where() + ": the protocol declares " + std::to_string(declared.size()) +
                              " equations, not nine");
            return false;
        }
        prepare_unit_actions(m);
        for (const DeclaredEquation& d : declared) {
            if (d.number < 1 || d.number > 9 || d.system < 1 || d.system > kSystemCount) {
                reasons.push_back(where() + ": a declared equation out of range");
                return false;
            }
            if (d.type == 3)
                moment_expectations(m, d.number, d.system, d.x, d.y);
            else
                projection_expectations(m, d.number, d.system, d.axis_degrees * std::numbers::pi / 180.0);
        }
        const Matrix& x = expected_of_case(m);
        SquareMatrix a{};
        SolverVector b{}, r{};
        for (int e = 1; e <= 9; ++e) {
            for (int c = 1; c <= 9; ++c) a.at(e, c) = x.at(e, c);
            b.at(e) = x.at(e, kFreeTermColumn);
        }
        if (std::fabs(determinant(9, a)) < kDependencyThreshold || !solve_system(9, a, b, r)) {
            reasons.push_back(where() + ": the declared equations are not independent");
            return false;
        }
        Solution9 t{};
        for (int c = 1; c <= 9; ++c) t.at(c) = r.at(c);
        // The book's own answer for the one-sided reaction, which has a fixed sense.
        if (std::fabs(t.at(9) - key_value) > 1e-6 * (1 + std::fabs(key_value))) {
            reasons.push_back(where() + ": the diagrams and declared equations do not give the book's reaction");
            return false;
        }
        truth = t;
        return true;
    }

    void printed(const CaseResults& res, const std::vector<DeclaredEquation>& declared) {
        const Matrix& x = expected_of_case(m);
        const Solution9& t = *truth;
        // The printed names are the variant's.
        for (int c = 1; c <= 9; ++c)
            if (res.names[static_cast<std::size_t>(c - 1)] != m.UnknownName.at(c)) {
                reasons.push_back(where() + ": the unknowns are not this variant's");
                return;
            }
        SquareMatrix a{};
        std::array<double, 10> dev_rows{};  // per equation: how far the accepted numbers may move
        for (const DeclaredEquation& d : declared) {
            const int e = d.number;
            const auto& row = res.equations[static_cast<std::size_t>(e - 1)];
            const auto& cells = res.cells[static_cast<std::size_t>(e - 1)];
            double residual = -row[9].value, allowed = row[9].digits + kSlack;
            for (int c = 1; c <= 10; ++c) {
                const PrintedNumber& p = row[static_cast<std::size_t>(c - 1)];
                const double want = x.at(e, c);
                const std::string name = c == 10 ? "the free term" : m.UnknownName.at(c);
                if (std::fabs(p.value - want) > kCoefficientTolerance + p.digits + kSlack) {
                    reasons.push_back(where() + ", equation " + std::to_string(e) + ": " + name +
                                      " is " + number(p.value) + ", the declared equation has " +
                                      number(want));
                    return;
                }
                const PrintedNumber& cell = cells[static_cast<std::size_t>(c - 1)];
                if (std::fabs(cell.value - p.value) > cell.digits + p.digits + kSlack) {
                    reasons.push_back(where() + ", equation " + std::to_string(e) + ": " + name +
                                      " differs between the data rows and the equation line");
                    return;
                }
                if (c <= 9) {
                    residual += p.value * t.at(c);
                    allowed += p.digits * std::fabs(t.at(c));
                    a.at(e, c) = p.value;
                }
                // The numbers as typed, when the protocol keeps them, are the precise ones.
                PrintedNumber q = p;
                if (d.typed) {
                    q = (*d.typed)[static_cast<std::size_t>(c - 1)];
                    if (std::fabs(q.value - p.value) > q.digits + p.digits + kSlack) {
                        reasons.push_back(where() + ", equation " + std::to_string(e) + ": " + name +
                                          " differs between the typed numbers and the equation line");
                        return;
                    }
                }
                dev_rows[static_cast<std::size_t>(e - 1)] +=
                    (std::fabs(q.value - want) + q.digits) * (c <= 9 ? std::fabs(t.at(c)) : 1.0);
            }
            // The typed numbers were accepted within 0.01 of the right ones.
            double accepted = kCoefficientTolerance;
            for (int c = 1; c <= 9; ++c) accepted += kCoefficientTolerance * std::fabs(t.at(c));
            if (std::fabs(residual) > allowed + accepted) {
                reasons.push_back(where() + ", equation " + std::to_string(e) +
                                  ": the true reactions do not satisfy it");
                return;
            }
        }
        if (std::fabs(determinant(9, a)) < kDependencyThreshold) {
            reasons.push_back(where() + ": the nine printed equations are not independent");
            return;
        }
        // How far the printed numbers may move the solution: |A^-1| times each row's room.
        // Column i of the inverse's transpose is row i of the inverse: solve A^T y = e_i.
        SquareMatrix tr{};
        for (int e = 1; e <= 9; ++e)
            for (int c = 1; c <= 9; ++c) tr.at(e, c) = x.at(c, e);
        for (int i = 1; i <= 9; ++i) {
            double room = 0;
            SolverVector unit{}, col{};
            unit.at(i) = 1;
            if (solve_system(9, tr, unit, col))
                for (int e = 1; e <= 9; ++e) room += std::fabs(col.at(e)) * dev_rows[static_cast<std::size_t>(e - 1)];
            const PrintedNumber& v = res.values[static_cast<std::size_t>(i - 1)];
            if (std::fabs(v.value - t.at(i)) > v.digits + room + kSlack) {
                reasons.push_back(where() + ": the value of " + m.UnknownName.at(i) + " is " +
                                  number(v.value, 2) + ", the true reaction " + number(t.at(i), 4));
                return;
            }
        }
    }
};

std::string end_words(const ProtocolEnd& end) {
    switch (end.outcome) {
        case RunOutcome::Concluded: return {};
        case RunOutcome::CheckFailed: return "the check found errors in it";
        case RunOutcome::Left: return "the student left it before its end";
        case RunOutcome::Stopped: return "it was interrupted before its end";
    }
    return {};
}

}  // namespace

RunVerdict check_run(const ProtocolRun& run, const GroupFileContent* groups,
                     const VariantBook& book) {
    RunVerdict v;
    std::vector<std::string>& reasons = v.reasons;
    // Another book's variant is another problem: its numbers prove nothing of this one.
    if (run.book_digest != book.digest) {
        if (run.book_digest.empty())
            reasons.push_back("the run was made with the built-in variants, not with the book " +
                              book.name + " (" + book.digest + ")");
        else if (book.built_in())
            reasons.push_back("the run was made with the variant book " + run.book_name + " (" +
                              run.book_digest + "): give it with --book");
        else
            reasons.push_back("the run was made with another variant book, " + run.book_name +
                              " (" + run.book_digest + ")");
        return v;
    }
    if (!run.end)
        reasons.push_back("the run never reached its end (no end line: cut off or interrupted)");
    else if (const std::string w = end_words(*run.end); !w.empty())
        reasons.push_back(w);
    if (run.variant < 1 || run.variant > kVariantCount) {
        reasons.push_back("no variant that exists");
        return v;
    }
    if (!run.head) reasons.push_back("no head line (date, version, mode)");
    const AnswerKey key = answer_key_of_variant(run.variant, book);
    WorkingModel m;
    load_variant(m, run.variant, book);
    build_systems(m);
    m.FullRecheck = true;
    for (int i = 0; i < 2; ++i) {
        const char letter = i == 0 ? 'E' : 'F';
        const std::size_t k = static_cast<std::size_t>(i);
        if (i == 1) move_one_sided_reaction(m);
        m.CaseLetter = i == 0 ? OneSidedCase::E : OneSidedCase::F;
        if (!run.results[k] || !run.results[k]->whole || run.diagrams[k].empty() || run.declared[k].empty()) {
            if (run.end && run.end->outcome == RunOutcome::Concluded)
                reasons.push_back(std::string("case ") + letter + " is not whole in the protocol");
            break;
        }
        if (run.results[k]->letter != letter) {
            reasons.push_back(std::string("case ") + letter + " is printed in the place of the other");
            break;
        }
        CaseCheck c{run, reasons, m, letter, std::nullopt};
        if (!c.diagrams(run.diagrams[k])) break;
        if (!c.expected(run.declared[k], i == 0 ? key.RE() : key.RF())) break;
        c.printed(*run.results[k], run.declared[k]);
        (i == 0 ? m.ReactionE : m.ReactionF) = c.truth->at(9);
    }
    if (run.end && run.end->outcome == RunOutcome::Concluded) {
        const ProtocolEnd& e = *run.end;
        if (std::fabs(e.re.value - key.RE()) > 0.01 + e.re.digits ||
            std::fabs(e.rf.value - key.RF()) > 0.01 + e.rf.digits || e.works != key.works)
            reasons.push_back("the conclusion is not the book's (RE = " + number(key.RE(), 2) +
                              ", RF = " + number(key.RF(), 2) + ", the reaction in " +
                              std::string(1, key.works) + ")");
    }
    if (run.chosen_constraint != 0 && run.chosen_constraint != key.works)
        reasons.push_back(std::string("the student's conclusion (the reaction in ") +
                          run.chosen_constraint + ") is not the book's");
    if (groups) {
        int index = 0;
        for (int g = 1; g <= groups->count && g <= static_cast<int>(groups->names.size()); ++g)
            if (groups->names[static_cast<std::size_t>(g - 1)] == run.group) index = g;
        if (!run.code)
            reasons.push_back("no completion code");
        else if (index == 0)
            reasons.push_back("the group \"" + run.group + "\" is not in the group file");
        else {
            std::string want =
                completion_code_text(groups->key1, groups->key2, index, run.variant, book.digest);
            want.erase(0, want.find_first_not_of(' '));
            if (*run.code != want)
                reasons.push_back("the completion code " + *run.code + " is not the code of group " +
                                  run.group + " for variant " + std::to_string(run.variant));
        }
    }
    v.verified = reasons.empty();
    return v;
}

}  // namespace q4
