#pragma once
// The typed lines of a whole run by the correct student of a plan, from the ENTER on the
// title to the ENTER under the completion code, following the dialogue line by line. The
// few ways a student can go wrong are options, and the script then ends where the program
// ends the run.

#include <cstdio>
#include <string>
#include <vector>

#include "support/student_plan.hpp"

namespace q4::testing {

// The first line of the message that asks to correct the solution and ends a run.
inline constexpr const char* kCorrectionFirstLine = "Исправьте ошибки в решении задачи,";

struct RunOptions {
    bool printing = false;
    bool group_file = false;  // a group file lies beside the program
    int group = 1;            // the group marked, 1..count
    std::string between;      // the answer between the cases: "y" asks only column 9 again
};

// Ways to go wrong; the default is the correct student.
struct Faults {
    std::string count = "9";  // another count is confirmed with "y" and ends the run
    int wrong_equation = 0;   // this equation's number in wrong_column (case E) is off
    int wrong_column = 0;
    double wrong_by = 0;
    std::string comparison = "y";  // "n" refuses the equations shown in readable form
    std::vector<std::array<int, 2>> overridden;  // case E points (system, index) answered
    std::vector<Answer> overrides;               // with these pictures instead
    int reaction_errors = 0;  // the error displays the overrides cause
};

// A number as the student types it: at least six decimals.
inline std::string typed_number(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.8f", value);
    return buffer;
}

class ScriptWriter {
public:
    ScriptWriter(const StudentVariant& v, const Plan& plan, const RunOptions& opt, const Faults& f)
        : v_(v), plan_(plan), opt_(opt), f_(f), pages_(scheme_pages(plan.chosen)) {}

    std::vector<std::string> write() {
        start();
        if (!one_case('E')) return lines_;
        add(opt_.between);
        full_ = !(opt_.between == "y" || opt_.between == "Y" || opt_.between == "н" ||
                  opt_.between == "Н");
        if (!one_case('F')) return lines_;
        add("");  // the conclusion
        if (opt_.group_file) add("");
        return lines_;
    }

private:
    void add(const std::string& line) { lines_.push_back(line); }
    void pick(int position) {  // position - 1 ENTERs move the highlight, then "y"
        for (int i = 1; i < position; ++i) add("");
        add("y");
    }
    void enters(int n) {
        for (int i = 0; i < n; ++i) add("");
    }

    void start() {
        add("");  // the title
        add(std::to_string(v_.number));
        if (opt_.group_file) pick(opt_.group);
        add(opt_.printing ? "y" : "");
        if (opt_.printing) add("");  // "switch the printer on"
        for (int offer = 1; offer <= 8; ++offer) {
            bool marked = false;
            for (int s : plan_.chosen) marked = marked || s == offer;
            add(marked ? "y" : "");
        }
        enters(pages_);
        add("y");
    }

    // False when the run ends inside the case.
    bool one_case(char c) {
        Diagram d = student_diagram(v_, c, plan_.diagram);
        if (c == 'E')
            for (std::size_t i = 0; i < f_.overridden.size(); ++i)
                d.at(f_.overridden[i][0], f_.overridden[i][1]) = f_.overrides[i];
        reactions(d);
        if (c == 'E' && f_.reaction_errors) {
            enters(f_.reaction_errors * (1 + pages_));
            add("");  // the correction message
            return false;
        }
        if (c == 'E' && f_.count != "9") {
            add(f_.count);
            add("y");
            add("");
            return false;
        }
        add("9");
        const Rows rows = plan_rows(v_, plan_, c);
        bool wrong = false;
        for (int e = 1; e <= 9; ++e) wrong = equation(e, c, rows[static_cast<std::size_t>(e - 1)]) || wrong;
        if (!limits_hold()) return false;
        add("");  // the entered data
        if (wrong) {
            add("");
            return false;
        }
        const auto solved = solve_rows(rows);
        if (!solved || std::fabs(solved->determinant) < 1e-5) {
            enters(2);  // the dependence panel, then the correction message
            return false;
        }
        add(c == 'E' ? f_.comparison : "y");
        if (c == 'E' && f_.comparison != "y") {
            add("");
            return false;
        }
        add("");  // the values
        return true;
    }

    void reactions(const Diagram& d) {
        for (int s : plan_.chosen) {
            const StudentSystem& sys = v_.system(s);
            for (std::size_t i = 1; i <= sys.points.size(); ++i) {
                const char letter = sys.points[i - 1].letter;
                if (!full_ && letter != 'E' && letter != 'K' && letter != 'F' && letter != 'N') continue;
                add("");  // the instructions
                const Answer& a = d.at(s, static_cast<int>(i));
                pick(a.picture);
                if (a.picture >= 26) add(typed_number(a.a));
                if (a.picture >= 29) add(typed_number(a.b));
                enters(pages_);
            }
        }
    }

    // True when a number was typed wrong.
    bool equation(int e, char c, const Row& row) {
        const EquationPlan& q = plan_.equations.at(static_cast<std::size_t>(e - 1));
        if (full_) {
            int position = 1;
            while (plan_.chosen.at(static_cast<std::size_t>(position - 1)) != q.system) ++position;
            pick(position);
            pick(q.type);
            if (q.type == 3) {
                const int n = static_cast<int>(v_.system(q.system).points.size());
                pick(q.cell == 0 ? n + 1 : q.cell);
                if (q.cell == 0) {
                    add(typed_number(q.x));
                    add(typed_number(q.y));
                }
            } else if (ask_axes_) {
                add("");  // the introduction
                pick(q.axes);
                if (q.axes == 5) {
                    add(typed_number(plan_.axes_a));
                    add(typed_number(plan_.axes_b));
                }
                const bool fix = plan_.fix_axes_at == e;
                add(fix ? "y" : "");
                if (fix) ask_axes_ = false;
            }
        }
        bool wrong = false;
        for (int col = full_ ? 1 : 9; col <= (full_ ? 10 : 9); ++col) {
            double value = row[static_cast<std::size_t>(col - 1)];
            const bool off = c == 'E' && e == f_.wrong_equation && col == f_.wrong_column;
            if (off) value += f_.wrong_by;
            add(typed_number(value));
            if (off && std::fabs(f_.wrong_by) > 0.01) {
                add("");  // the error panel
                wrong = true;
            }
        }
        add("y");
        return wrong;
    }

    // The checks after the ninth equation; false when they end the run.
    bool limits_hold() {
        int count[8] = {};
        for (const EquationPlan& q : plan_.equations) ++count[q.system];
        bool ok = true;
        for (int s = 1; s <= 7; ++s)
            if (count[s] > 3) {
                enters(2);  // the panel, the correction message
                ok = false;
            }
        for (auto [a, b, c] : {std::array{1, 2, 5}, {1, 3, 6}, {2, 3, 7}, {1, 7, 4}, {2, 6, 4}, {3, 5, 4}})
            if (count[a] && count[b] && count[c] && count[a] + count[b] + count[c] > 6) {
                enters(2);
                return false;
            }
        return ok;
    }

    const StudentVariant& v_;
    const Plan& plan_;
    const RunOptions& opt_;
    const Faults& f_;
    const int pages_;
    std::vector<std::string> lines_;
    bool full_ = true;
    bool ask_axes_ = true;
};

inline std::vector<std::string> run_script(const StudentVariant& v, const Plan& plan,
                                           const RunOptions& opt = {}, const Faults& f = {}) {
    return ScriptWriter(v, plan, opt, f).write();
}

}  // namespace q4::testing
