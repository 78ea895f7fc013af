// The class report end to end: a class of protocols made by whole runs of scripted
// students, each with mistakes planted, read by q4-teacher report from a folder that also
// holds files that are no protocols. Every figure of the JSON and of the gradebook CSV is
// compared with what the test planted, counted its own way; the PDF's first page is
// rendered and its bars measured.

#include <gtest/gtest.h>
#include <cairo.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "group/group_file.hpp"
#include "platform/utf8.hpp"
#include "support/run_script.hpp"
#include "support/script_edits.hpp"
#include "support/scripted_run.hpp"
#include "support/teacher_run.hpp"
#include "support/temp_dir.hpp"

namespace q4::testing {
namespace {

// A mistake planted in one run, and what the report must count for it: the kind's key
// (empty for a correct run), and for a wrong number its unknown (empty for the free
// term) and equation.
struct Attempt {
    Plan plan;
    Faults faults;
    std::string kind;
    int column = 0;
    int equation = 0;
    bool wrong_offer = false;  // the eighth offer of systems, which exists in no construction
    bool cut_off = false;      // the protocol ends in the middle of a line of this run
};

struct Student {
    std::string file;
    std::string name;  // the name line; empty for none
    int variant;
    std::vector<Attempt> attempts;
    int group = 0;  // 1..2 of the group file, 0 for a run without one
};

// Every student runs q4 where the group file lies, as in the lab.

const std::vector<std::string> kGroups = {"ТМ-11", "ТМ-12"};

Attempt correct() { return {bodies_plan(), {}, ""}; }

Attempt picture_at(int system, int index, int picture, std::string kind, Plan plan = bodies_plan()) {
    Faults f;
    f.overridden = {{system, index}};
    f.overrides = {Answer{picture}};
    f.reaction_errors = 1;
    return {std::move(plan), f, std::move(kind)};
}

Attempt wrong_number(int equation, int column) {
    Faults f;
    f.wrong_equation = equation;
    f.wrong_column = column;
    f.wrong_by = 0.5;
    return {bodies_plan(), f, column == 10 ? "free_term" : "coefficient", column, equation};
}

Attempt count_eight() {
    Faults f;
    f.count = "8";
    return {bodies_plan(), f, "equation_count"};
}

Attempt cut_off() {
    Attempt a = correct();
    a.cut_off = true;
    return a;
}

Attempt eighth_offer() {
    Attempt a{bodies_plan(), {}, "body_choice"};
    a.wrong_offer = true;
    return a;
}

Attempt dependent() {
    Plan p = bodies_plan();
    p.equations[8] = p.equations[7];  // body 3: Fy twice, no moments
    return {p, {}, "dependent_system"};
}

Attempt four_for_body_one() {
    Plan p;
    p.chosen = {1, 2, 3};
    p.equations = {{{1, 1}, {1, 2}, {1, 3, 1, 1}, {1, 3, 1, 2}, {2, 1}, {2, 2}, {2, 3, 1, 1}, {3, 1}, {3, 2}}};
    return {p, {}, "equation_limits"};
}

// Variant 1: A is a hinge of body 1, F the end of constraint F on body 1, C the joint of
// bodies 1 and 2 (as the faulty runs of q4 know them).
std::vector<Student> the_class() {
    Plan nested = bodies_plan();
    nested.chosen = {1, 2, 3, 5};
    return {
        {"petrov.txt", "Петров Пётр", 1, {picture_at(1, 1, 2, "reaction_kind"), count_eight(), correct()}, 1},
        {"s02.txt", "", 7, {wrong_number(4, 3), wrong_number(2, 10), correct()}, 2},
        {"s03.txt", "", 1,
         {picture_at(1, 2, 4, "absent_reaction"), picture_at(5, 1, 9, "nested_systems", nested),
          picture_at(2, 1, 6, "dismembering"), eighth_offer()},
         1},
        {"s04.txt", "Сидорова, Анна", 14, {dependent(), correct()}, 2},
        {"s05.txt", "=cmd", 21, {four_for_body_one(), wrong_number(7, 1), wrong_number(7, 1)}, 1},
        {"s06.txt", "", 1, {correct()}, 2},
        {"s07.txt", "", 1, {correct(), correct()}, 1},
        {"s08.txt", "", 7, {correct()}, 2},
        {"cut.txt", "", 1, {cut_off()}},
    };
}

std::string protocol_of(int variant, const Attempt& a, const std::string& name, int group,
                        const std::filesystem::path& group_file) {
    RunOptions opt;
    opt.printing = true;
    opt.group_file = group != 0;
    opt.group = group;
    std::vector<std::string> lines = run_script(student_variant(variant), a.plan, opt, a.faults);
    if (a.wrong_offer) {
        // Title, variant, the group, printing and its ENTER, seven offers; "y" to the
        // eighth, then the error's ENTER and the correction message's.
        lines.resize(static_cast<std::size_t>(12 + group));
        lines.back() = "y";
        lines.insert(lines.end(), {"", ""});
    }
    ScriptedRun r(lines, group ? group_file : "/nonexistent/q-4.dat");
    r.run.student = name;
    EXPECT_EQ(r.finish(), 0) << r.message;
    const std::string& whole = r.memory_printer.written;
    if (!a.cut_off) return whole;
    std::size_t cut = whole.size() / 2;
    while (whole[cut - 1] == '\n') ++cut;
    return whole.substr(0, cut);
}

// A practice run of variant 1 with two slips, each named and mended: the sign of XC in
// equation 3 of case E, and the couple of body 3 put into the free term of equation 8 of
// case F; then the constraint that works and the ENTER of the summary.
std::string practice_protocol() {
    const StudentVariant v = student_variant(1);
    const Plan plan = bodies_plan();
    RunOptions opt;
    opt.printing = true;
    std::vector<std::string> lines = run_script(v, plan, opt);
    const Rows e = plan_rows(v, plan, 'E');
    insert(lines, numbers_at(lines, e[2]) + 2, {typed_number(-e[2][2]), ""});
    const Rows f = plan_rows(v, plan, 'F');
    insert(lines, numbers_at(lines, f[7]) + 9, {typed_number(f[7][9] - 10), ""});
    // At the conclusion the constraint that works, then the ENTER of the summary.
    lines.back() = solve_rows(e)->x[8] > 0 ? "E" : "F";
    lines.push_back("");
    ScriptedRun r(lines);
    r.practise();
    EXPECT_EQ(r.finish(), 0) << r.message;
    return r.memory_printer.written;
}

// The text in code page 1251, as an editor of another system would save it.
std::string cp1251(const std::string& utf8) {
    std::string out;
    for (char32_t c : utf8_decode(utf8)) {
        if (c < 0x80) out += static_cast<char>(c);
        else if (c >= 0x410 && c <= 0x44F) out += static_cast<char>(0xC0 + (c - 0x410));
        else out += c == U'Ё' ? '\xA8' : c == U'ё' ? '\xB8' : '?';
    }
    return out;
}

// The JSON as lines of "what key value", one per figure, read by Python's own parser.
constexpr const char* kFlatten = R"(
import json, sys, os
d = json.load(open(sys.argv[1], encoding='utf-8'))
for s in d['students']:
    print('student', s['id'], s['variant'], s['group'], s['attempts'], int(s['completed']), int(s['verified']),
          s['first_verified_attempt'], s['date'], ','.join(str(s['errors_by_step'][k]) for k in
          ('bodies', 'diagrams', 'equations', 'results')), sep='|')
c = d['class']
for k, v in c['errors_by_kind'].items(): print('kind', k, v, sep='|')
for k, v in c['errors_by_step'].items(): print('step', k, v, sep='|')
for k, v in c['coefficient_errors_by_unknown'].items(): print('unknown', k, v, sep='|')
for k, v in c['number_errors_by_equation'].items(): print('equation', k, v, sep='|')
for s in c['slips']: print('slip', s['kind'], s['count'], sep='|')
for v in c['variants']:
    a = v['attempts_to_success']
    print('variant', v['variant'], v['students'], v['succeeded'], None if a is None else '%.3f' % a, sep='|')
for u in d['unread']: print('unread', os.path.basename(u['file']), int(u['read_in_part']), sep='|')
)";

std::string lines_sorted(const std::vector<std::string>& lines) {
    std::vector<std::string> sorted = lines;
    std::sort(sorted.begin(), sorted.end());
    std::string out;
    for (const std::string& l : sorted) out += l + "\n";
    return out;
}

std::string sorted_text(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines_sorted(lines);
}

const std::vector<std::string> kKinds = {"body_choice",     "reaction_kind",   "absent_reaction", "nested_systems",
                                         "dismembering",    "equation_count",  "equation_limits", "coefficient",
                                         "free_term",       "dependent_system"};
const std::map<std::string, std::string> kStepOfKind = {
    {"body_choice", "bodies"},         {"reaction_kind", "diagrams"},    {"absent_reaction", "diagrams"},
    {"nested_systems", "diagrams"},    {"dismembering", "diagrams"},     {"equation_count", "equations"},
    {"equation_limits", "equations"},  {"coefficient", "equations"},     {"free_term", "equations"},
    {"dependent_system", "results"}};
const std::vector<std::string> kSteps = {"bodies", "diagrams", "equations", "results"};

struct Planted {
    std::vector<std::string> json_lines;
    std::string csv;
    std::map<std::string, int> by_step, by_kind;
};

Planted what_was_planted(const std::vector<Student>& students) {
    Planted p;
    std::map<std::string, int> unknowns;
    std::array<int, 9> equations{};
    std::map<int, std::array<int, 3>> variants;  // students, succeeded, attempts summed
    for (const std::string& k : kKinds) p.by_kind[k] = 0;
    for (const std::string& s : kSteps) p.by_step[s] = 0;
    p.csv = "id,variant,group,completed,verified,attempts,date\r\n";
    std::vector<Student> by_file = students;  // a folder is read in the order of its names
    std::sort(by_file.begin(), by_file.end(), [](const Student& a, const Student& b) { return a.file < b.file; });
    for (const Student& s : by_file) {
        const StudentVariant v = student_variant(s.variant);
        std::map<std::string, int> steps;
        int first = 0;
        for (std::size_t i = 0; i < s.attempts.size(); ++i) {
            const Attempt& a = s.attempts[i];
            if (a.kind.empty()) {
                if (first == 0 && !a.cut_off) first = static_cast<int>(i) + 1;
                continue;
            }
            ++p.by_kind[a.kind];
            ++p.by_step[kStepOfKind.at(a.kind)];
            ++steps[kStepOfKind.at(a.kind)];
            if (a.kind == "coefficient") ++unknowns[v.unknown_names.at(static_cast<std::size_t>(a.column - 1))];
            if (a.equation) ++equations.at(static_cast<std::size_t>(a.equation - 1));
        }
        std::string by_step;
        for (const std::string& step : kSteps) by_step += (by_step.empty() ? "" : ",") + std::to_string(steps[step]);
        const std::string id = s.name.empty() ? s.file.substr(0, s.file.size() - 4) : s.name;
        const std::string date = first ? "2026-12-25" : "";
        // Only a successful run prints the group.
        const std::string group = s.group && first ? kGroups.at(static_cast<std::size_t>(s.group - 1)) : "";
        p.json_lines.push_back("student|" + id + "|" + std::to_string(s.variant) + "|" + group + "|" +
                               std::to_string(s.attempts.size()) + "|" + (first ? "1|1|" : "0|0|") +
                               (first ? std::to_string(first) : "None") + "|" + (first ? date : "None") + "|" +
                               by_step);
        std::string csv_id = id.find(',') != std::string::npos ? "\"" + id + "\"" : id;
        if (id[0] == '=') csv_id = "'" + id;
        p.csv += csv_id + "," + std::to_string(s.variant) + "," + group + "," + (first ? "1,1," : "0,0,") +
                 std::to_string(s.attempts.size()) + "," + date + "\r\n";
        std::array<int, 3>& var = variants[s.variant];
        ++var[0];
        if (first) {
            ++var[1];
            var[2] += first;
        }
    }
    for (const std::string& k : kKinds) p.json_lines.push_back("kind|" + k + "|" + std::to_string(p.by_kind[k]));
    for (const std::string& s : kSteps) p.json_lines.push_back("step|" + s + "|" + std::to_string(p.by_step[s]));
    for (const auto& [u, n] : unknowns) p.json_lines.push_back("unknown|" + u + "|" + std::to_string(n));
    for (int e = 1; e <= 9; ++e)
        p.json_lines.push_back("equation|" + std::to_string(e) + "|" + std::to_string(equations.at(e - 1)));
    for (const auto& [variant, n] : variants) {
        std::string mean = "None";
        if (n[1] >= 3) {
            char m[32];
            std::snprintf(m, sizeof m, "%.3f", static_cast<double>(n[2]) / n[1]);
            mean = m;
        }
        p.json_lines.push_back("variant|" + std::to_string(variant) + "|" + std::to_string(n[0]) + "|" +
                               std::to_string(n[1]) + "|" + mean);
    }
    return p;
}

// The lengths in pixels of the bars of a rendered page, from the top: runs of the bars'
// colour, a band of rows counted once.
std::vector<int> bar_lengths(const std::filesystem::path& png) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    std::vector<int> bars;
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return bars;
    }
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const auto is_bar = [&](int x, int y) {
        const std::uint32_t px = *reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x);
        const int r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
        return std::abs(r - 41) < 12 && std::abs(g - 97) < 12 && std::abs(b - 173) < 12;
    };
    bool in_band = false;
    for (int y = 0; y < h; ++y) {
        int longest = 0, run = 0;
        for (int x = 0; x < w; ++x) {
            run = is_bar(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest > 0 && !in_band) bars.push_back(0);
        if (longest > 0) bars.back() = std::max(bars.back(), longest);
        in_band = longest > 0;
    }
    cairo_surface_destroy(s);
    return bars;
}

// The bars of a chart from `at` on: one for each nonzero value, the largest value's bar
// the chart's full width (114 mm at 100 dpi), the others in proportion.
void expect_bars(const std::vector<int>& drawn, std::size_t& at, const std::vector<int>& values,
                 const std::string& chart) {
    SCOPED_TRACE(chart);
    const double full = 114 / 25.4 * 100;
    const int largest = *std::max_element(values.begin(), values.end());
    for (int v : values) {
        if (v == 0) continue;
        ASSERT_LT(at, drawn.size()) << "fewer bars than values";
        EXPECT_NEAR(drawn[at], full * v / largest, 2.0) << "value " << v;
        ++at;
    }
}

TEST(ClassReport, EveryFigureIsWhatTheStudentsPlanted) {
    const std::vector<Student> students = the_class();
    TempDir dir;
    write_file(dir / "q-4.dat", encode_group_file(123, -45, kGroups));
    const std::filesystem::path folder = dir / "handed-in";
    std::filesystem::create_directories(folder / "old");
    for (const Student& s : students) {
        std::string text;
        for (const Attempt& a : s.attempts) text += protocol_of(s.variant, a, s.name, s.group, dir / "q-4.dat");
        write_file(folder / s.file, text);
    }
    write_file(folder / "zz-practice.txt", practice_protocol() + practice_protocol());
    write_file(folder / "notes.txt", "Список группы\nПетров\n");
    // A correct run in the code page of another system's editor.
    write_file(folder / "cp1251.txt", cp1251(protocol_of(1, correct(), "", 0, {})));
    write_file(folder / "\xff.txt", "\xff\xfe");  // a name that is not UTF-8 either
    write_file(folder / "photo.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));

    const TeacherRun r = teacher_run({"report", folder.string(), "--out", (dir / "class.pdf").string(), "--csv",
                                      (dir / "grades.csv").string(), "--json", (dir / "class.json").string(),
                                      "--groupfile", (dir / "q-4.dat").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* bad : {"notes.txt", "photo.png", "old", "cp1251.txt"})
        EXPECT_NE(r.err.find(std::string(bad) + "\" left out: "), std::string::npos) << bad << "\n" << r.err;
    EXPECT_NE(r.err.find("cut.txt\" read in part: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("<xFF>.txt\" left out: "), std::string::npos) << r.err;

    Planted want = what_was_planted(students);
    // The practice student: two practice runs, no attempt; his slips are the class's only ones.
    want.json_lines.push_back("student|zz-practice|None||0|0|0|None|None|0,0,0,0");
    want.csv += "zz-practice,,,0,0,0,\r\n";
    want.json_lines.push_back("slip|знак|2");
    want.json_lines.push_back("slip|лишнее слагаемое|2");
    for (const char* bad : {"notes.txt", "old", "photo.png", "cp1251.txt"})
        want.json_lines.push_back(std::string("unread|") + bad + "|0");
    want.json_lines.push_back("unread|cut.txt|1");
    want.json_lines.push_back("unread|\uFFFD.txt|0");

    write_file(dir / "flatten.py", kFlatten);
    const BinaryRun flat = run_shell("python3 flatten.py class.json > flat.txt", dir.path());
    ASSERT_EQ(flat.status, 0) << flat.err;
    EXPECT_EQ(sorted_text(read_file(dir / "flat.txt")), lines_sorted(want.json_lines));
    EXPECT_EQ(read_file(dir / "grades.csv"), want.csv);

    ASSERT_EQ(run_shell("pdftoppm -r 100 -png -f 1 -singlefile class.pdf page1", dir.path()).status, 0);
    const std::vector<int> drawn = bar_lengths(dir / "page1.png");
    std::vector<int> steps, kinds;
    for (const std::string& s : kSteps) steps.push_back(want.by_step[s]);
    for (const std::string& k : kKinds) kinds.push_back(want.by_kind[k]);
    std::size_t at = 0;
    expect_bars(drawn, at, steps, "errors by step");
    expect_bars(drawn, at, kinds, "errors by kind");
    EXPECT_EQ(at, drawn.size()) << "more bars than values";
}

}  // namespace
}  // namespace q4::testing

namespace q4::testing {
namespace {

// Wrong requests write nothing and say why; a target that cannot be a file is refused
// with its reason alone.
TEST(ClassReport, WrongRequestsWriteNothing) {
    TempDir dir;
    write_file(dir / "p.txt", protocol_of(1, correct(), "", 0, {}));
    write_file(dir / "bad.dat", "short");
    std::filesystem::create_directory(dir / "folder.pdf");
    const std::string p = (dir / "p.txt").string(), pdf = (dir / "class.pdf").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"report", "--out", pdf}, 2, "name the protocols"},
        {{"report", p}, 2, "--out FILE.pdf is needed"},
        {{"report", p, "--out", (dir / "class.png").string()}, 2, "must end in .pdf"},
        {{"report", p, "--out", pdf, "--out", pdf}, 2, "--out is given twice"},
        {{"report", p, "--out", pdf, "--csv"}, 2, "--csv needs a value"},
        {{"report", p, "--out", pdf, "--pages"}, 2, "unknown option \"--pages\""},
        {{"report", p, "--out", pdf, "--groupfile", (dir / "bad.dat").string()}, 2, "cannot be used"},
        {{"report", p, "--out", (dir / "folder.pdf").string()}, 2, "not written"},
    };
    for (const Case& c : cases) {
        std::ostringstream line;
        for (const std::string& a : c.args) line << a << ' ';
        SCOPED_TRACE(line.str());
        const TeacherRun r = teacher_run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"bad.dat", "folder.pdf", "p.txt"}));
    }
}

}  // namespace
}  // namespace q4::testing
