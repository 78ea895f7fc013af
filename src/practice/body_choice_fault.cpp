/*
 * Judges whether the chosen systems of bodies can give nine independent equations and, if not,
 * explains why on the screen, in print and in the record. Each system becomes a row of three zeros
 * and ones, one per body, and the rank of those rows times three is the number of independent
 * equations. The same count serves twice: to judge the choice, and to try out which further system
 * would improve it. The sentences are composed once and then wrapped separately for the panel and
 * for the printer.
 */
#include "practice/body_choice_fault.hpp"

#include <array>

#include "dialogue/attributes.hpp"
#include "dialogue/correction.hpp"
#include "dialogue/panels.hpp"
#include "dialogue/word_wrap.hpp"
#include "practice/equation_frame.hpp"
#include "practice/word_lists.hpp"
#include "printer/print_output.hpp"

namespace q4 {

namespace {

// Three equations for each of three independent rows of bodies.
constexpr int kNeeded = 9;
constexpr int kWholeSystem = 4;  // the whole construction
constexpr std::size_t kPanelWidth = 60;

using Bodies = std::array<int, 3>;

// Spreads the bit mask of a system into a row, lowest bit first: a mask of 5 gives {1, 0, 1}.
Bodies bodies(int s) {
    const int b = bodies_of(s);
    return {b & 1, (b >> 1) & 1, (b >> 2) & 1};
}

// Expanded along the first row. The entries are whole numbers, so comparing the result with zero
// is exact. Rows {1,0,0}, {0,1,0}, {1,1,0} give 0, as the third is the sum of the others; {1,1,0},
// {0,1,1}, {1,0,1} give 2 and are independent.
int determinant(const Bodies& a, const Bodies& b, const Bodies& c) {
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
           a[2] * (b[0] * c[1] - b[1] * c[0]);
}

// Codes 1 to 3 are named as single bodies and 4 as the whole construction; the codes above are
// named as systems of bodies.
std::string system_text(const WorkingModel& m, int s) {
    if (s <= 3) return "тело " + m.SystemName.at(s);
    if (s == kWholeSystem) return "конструкция в целом";
    return "система тел " + m.SystemName.at(s);
}

// ChosenSystem is counted from 1, and its first ChosenCount entries are taken in their order.
std::vector<int> chosen(const WorkingModel& m) {
    std::vector<int> systems;
    for (int q = 1; q <= m.ChosenCount; ++q) systems.push_back(m.ChosenSystem.at(q));
    return systems;
}

// The systems not chosen that would each add equations of their own.
std::vector<std::string> mending_systems(const WorkingModel& m, const std::vector<int>& systems) {
    const int have = independent_equations(systems);
    std::vector<std::string> names;
    for (int s = 1; s <= kSystemCount; ++s) {
        // Each candidate is tried on a fresh copy of the choice and named only if the count rises.
        // With two single bodies chosen the count is 6: the system of just those two keeps it at 6
        // and is passed over, while the third body raises it to 9.
        std::vector<int> more = systems;
        bool known = false;
        for (int t : systems) known = known || t == s;
        if (known) continue;
        more.push_back(s);
        if (independent_equations(more) > have) names.push_back(system_text(m, s));
    }
    return names;
}

std::string listed(const WorkingModel& m, const std::vector<int>& systems) {
    std::vector<std::string> names;
    for (int s : systems) names.push_back(system_text(m, s));
    return joined(names, ", ");
}

}  // namespace

int independent_equations(const std::vector<int>& systems) {
    if (systems.empty()) return 0;
    // Distinct sets of bodies are never multiples of one another: two give rank 2.
    int rank = systems.size() >= 2 ? 2 : 1;
    // One independent triple among the chosen systems is enough for rank 3, so every triple is
    // tried. With fewer than three systems the innermost body never runs and the rank stays 1 or
    // 2. The codes must be distinct, because the starting rank of 2 rests on that.
    for (std::size_t i = 0; i < systems.size(); ++i)
        for (std::size_t j = i + 1; j < systems.size(); ++j)
            for (std::size_t k = j + 1; k < systems.size(); ++k)
                if (determinant(bodies(systems[i]), bodies(systems[j]), bodies(systems[k])) != 0)
                    rank = 3;
    return 3 * rank;
}

// The mark for another system is answered first, whatever else was chosen. Otherwise an empty list
// means that the count is exactly nine.
std::vector<std::string> body_choice_fault(const WorkingModel& m, bool other_marked) {
    if (other_marked)
        return {"Другой системы тел здесь нет: из тел " + m.SystemName.at(1) + ", " +
                    m.SystemName.at(2) + " и " + m.SystemName.at(3) +
                    " составляются только семь систем, перечисленных выше.",
                "Отметьте те из них, для которых Вы записали уравнения."};
    const std::vector<int> systems = chosen(m);
    const int have = independent_equations(systems);
    if (have == kNeeded) return {};
    std::vector<std::string> why;
    // One system gives 3 equations and two give 6, so here the number of systems is itself the
    // reason.
    if (systems.size() < 3) {
        why.push_back("Выбрано систем: " + std::to_string(systems.size()) +
                      (systems.empty() ? "." : " (" + listed(m, systems) + ").") +
                      " Каждая система дает три уравнения равновесия, а неизвестных девять: "
                      "нужны три системы.");
    } else {
        // With three or more systems the rank is at least 2, and 9 has already returned, so the
        // number told here is 6.
        why.push_back("Выбранные системы (" + listed(m, systems) + ") дают только " +
                      std::to_string(have) + " независимых уравнений из девяти: уравнения "
                      "системы, составленной из уже выбранных тел, следуют из их уравнений.");
    }
    const std::vector<std::string> mend = mending_systems(m, systems);
    if (!mend.empty()) why.push_back("Не хватает, например, одной из систем: " + joined(mend, "; ") + ".");
    return why;
}

// Returns false before touching the screen, the printer or the record when the choice is good.
bool refuse_body_choice(Run& run, PracticeRecord& record, bool other_marked) {
    const std::vector<std::string> why = body_choice_fault(run.model, other_marked);
    if (why.empty()) return false;
    std::vector<std::string> lines;
    for (const std::string& s : why)
        for (std::string& l : wrap_words(s, kPanelWidth)) lines.push_back(std::move(l));
    TextScreen& t = run.text();
    clear_screen(t);
    // The panel grows with the text and is centred on 25 rows: 9 wrapped lines give a height of
    // 15, top row 5 and bottom row 19.
    const int height = static_cast<int>(lines.size()) + 6;
    const int top = (25 - height) / 2;
    open_panel(t, PanelBox{8, top, 73, top + height - 1, 11, top + 1}, attr::kError);
    write_lines(t, {"Девяти независимых уравнений так не получить."});
    t.new_line();
    for (const std::string& l : lines) write_lines(t, {l});
    t.write_text("После ENTER выберите тела заново.");
    press_enter(run.console);

    // Wrapped anew from the whole sentences, since the printed line is wider than the panel's.
    std::vector<std::string> block = {"Выбор тел: девяти независимых уравнений так не получить."};
    for (const std::string& s : why)
        for (std::string& l : wrap_words(s, 76)) block.push_back(std::move(l));
    block.emplace_back();
    print_block(run, block);
    record.slips.push_back(
        {"выбор тел", other_marked ? "другая система тел" : listed(run.model, chosen(run.model))});
    return true;
}

}  // namespace q4
