#include "practice/body_choice_fault.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bodies/body_choice.hpp"
#include "bodies/body_systems.hpp"
#include "data/load_variant.hpp"
#include "support/scripted_run.hpp"

namespace q4::testing {
namespace {

using Lines = std::vector<std::string>;

// The bodies of the systems 1..7 (bodies 1, 2, 3; the whole; 1+2, 1+3, 2+3) as the
// construction's sheet gives them.
const int kBodies[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1},
                           {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};

// Independent equations worked out by hand: three per body that the systems' equations
// can be solved for, by elimination over the bodies.
int by_hand(const std::vector<int>& systems) {
    std::vector<std::vector<double>> rows;
    for (int s : systems) rows.push_back({1.0 * kBodies[s][0], 1.0 * kBodies[s][1], 1.0 * kBodies[s][2]});
    int rank = 0;
    for (int col = 0; col < 3; ++col) {
        std::size_t pivot = static_cast<std::size_t>(rank);
        while (pivot < rows.size() && rows[pivot][static_cast<std::size_t>(col)] == 0) ++pivot;
        if (pivot == rows.size()) continue;
        std::swap(rows[pivot], rows[static_cast<std::size_t>(rank)]);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r == static_cast<std::size_t>(rank)) continue;
            const double f = rows[r][static_cast<std::size_t>(col)] /
                             rows[static_cast<std::size_t>(rank)][static_cast<std::size_t>(col)];
            for (int c = 0; c < 3; ++c)
                rows[r][static_cast<std::size_t>(c)] -= f * rows[static_cast<std::size_t>(rank)][static_cast<std::size_t>(c)];
        }
        ++rank;
    }
    return 3 * rank;
}

TEST(BodyChoiceFault, IndependentEquationsOfEverySetOfSystems) {
    for (int set = 0; set < (1 << 7); ++set) {
        std::vector<int> systems;
        for (int s = 1; s <= 7; ++s)
            if (set & (1 << (s - 1))) systems.push_back(s);
        EXPECT_EQ(independent_equations(systems), by_hand(systems)) << "set " << set;
    }
}

Lines marking(std::initializer_list<int> marked) {
    Lines out;
    for (int offer = 1; offer <= 8; ++offer)
        out.push_back(std::find(marked.begin(), marked.end(), offer) != marked.end() ? "y" : "");
    return out;
}

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A practice run of variant 1 (bodies AFC, CED, DBKN) at the body choice; the choice
// must come to an end with a list, never end the run.
struct PracticeChoice {
    explicit PracticeChoice(const Lines& lines) : r(lines) {
        load_variant(r.run.model, 1);
        build_systems(r.run.model);
        r.run.model.PrintResults = true;
        r.practise();
        try {
            choose_bodies(r.run);
        } catch (const ProgramExit& e) {
            ADD_FAILURE() << "the run ended: " << e.status << " " << e.message;
        }
        EXPECT_EQ(static_cast<std::size_t>(std::count_if(
                      r.events().begin(), r.events().end(),
                      [](const std::string& e) { return e.starts_with("input "); })),
                  lines.size());
    }
    std::vector<int> chosen() const {
        std::vector<int> out;
        for (int i = 1; i <= r.run.model.ChosenCount; ++i) out.push_back(r.run.model.ChosenSystem.at(i));
        return out;
    }
    // The panel's rows from the first that says why, trimmed and joined by blanks.
    std::string told() const {
        const int n = find_frame(r, 11, panel_top() + 1, "Девяти независимых уравнений так не получить.");
        if (n == 0) return "";
        std::string text;
        for (int row = panel_top() + 3; row <= 25; ++row) {
            std::string line = r.frame(n).text_at(11, row, 62);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            if (line.starts_with("После ENTER")) break;
            text += (text.empty() ? "" : " ") + line;
        }
        return text;
    }
    int panel_top() const {
        for (int n = 1; n <= r.frames(); ++n)
            for (int row = 1; row <= 25; ++row)
                if (stands_at(r.frame(n), 11, row, "Девяти независимых")) return row - 1;
        return 0;
    }
    ScriptedRun r;
};

// Two systems (the whole and AFC + CED): said what is missing and which systems would
// give it (those whose bodies are not already the sum of the chosen ones: here every one
// but DBKN, which is the whole less AFC + CED), and chosen again.
TEST(BodyChoiceFault, TooFewSystemsExplainedAndChosenAgain) {
    PracticeChoice ch(marking({4, 5}) + Lines{"", "y", ""} + marking({1, 2, 3}) + Lines{"", "y"});
    EXPECT_EQ(ch.chosen(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ch.told(),
              "Выбрано систем: 2 (конструкция в целом, система тел AFC + CED). Каждая система "
              "дает три уравнения равновесия, а неизвестных девять: нужны три системы. Не "
              "хватает, например, одной из систем: тело AFC; тело CED; система тел AFC + DBKN; "
              "система тел CED + DBKN.");
    const int panel = find_frame(ch.r, 11, ch.panel_top() + 1, "Девяти независимых уравнений так не получить.");
    ASSERT_GT(panel, 0);
    EXPECT_EQ(ch.r.frame(panel).cell(11, ch.panel_top() + 1).attr, 0x4E);
    EXPECT_EQ(ch.r.beeps(), 1);
    const PracticeRecord& record = practice_coach(ch.r.run)->record();
    ASSERT_EQ(record.slips.size(), 1u);
    EXPECT_EQ(record.slips[0].kind, "выбор тел");
    EXPECT_EQ(record.slips[0].place, "конструкция в целом, система тел AFC + CED");
    EXPECT_TRUE(ch.r.memory_printer.written.starts_with(
        "Выбор тел: девяти независимых уравнений так не получить.\nВыбрано систем: 2"))
        << ch.r.memory_printer.written;
}

// Three systems of which one is the sum of the others; and the offer of another system.
TEST(BodyChoiceFault, DependentSystemsAndAnotherSystemExplained) {
    PracticeChoice dependent(marking({1, 2, 5}) + Lines{"", "y", ""} + marking({1, 2, 3}) +
                             Lines{"", "y"});
    EXPECT_EQ(dependent.chosen(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(dependent.told(),
              "Выбранные системы (тело AFC, тело CED, система тел AFC + CED) дают только 6 "
              "независимых уравнений из девяти: уравнения системы, составленной из уже "
              "выбранных тел, следуют из их уравнений. Не хватает, например, одной из систем: "
              "тело DBKN; конструкция в целом; система тел AFC + DBKN; система тел CED + DBKN.");

    PracticeChoice other(marking({1, 2, 3, 8}) + Lines{""} + marking({1, 2, 3}) + Lines{"", "y"});
    EXPECT_EQ(other.chosen(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(other.told(),
              "Другой системы тел здесь нет: из тел AFC, CED и DBKN составляются только семь "
              "систем, перечисленных выше. Отметьте те из них, для которых Вы записали "
              "уравнения.");
    EXPECT_EQ(practice_coach(other.r.run)->record().slips.at(0).place, "другая система тел");
}

}  // namespace
}  // namespace q4::testing
