/*
 * Asks which constraint works, judges the answer by the signs of the two computed reactions and
 * records the verdict. The typed line is reduced to E or F, and the question repeats until that
 * succeeds. The judgement comes back as a text whose emptiness means a right answer, so one string
 * both selects the branch and supplies the explanation. The reactions are read from the run's
 * model, so both must have been computed before the question is asked.
 */
#include "practice/conclusion_question.hpp"

#include <vector>

#include "dialogue/attributes.hpp"
#include "dialogue/correction.hpp"
#include "dialogue/panels.hpp"
#include "dialogue/word_wrap.hpp"
#include "platform/utf8.hpp"
#include "printer/print_output.hpp"

namespace q4 {

namespace {

// Strictly positive: a reaction of exactly zero counts as not working.
bool works(double r) { return r > 0; }

std::string sign_of(char letter, double r) {
    return std::string("R") + letter + (r < 0 ? " < 0" : r > 0 ? " > 0" : " = 0");
}

void show_fault(Run& run, char chosen, const std::string& fault) {
    TextScreen& t = run.text();
    clear_screen(t);
    open_panel(t, PanelBox{12, 9, 68, 16, 15, 10}, attr::kError);
    write_lines(t, {std::string("Вывод неверен: связь ") + chosen + " не работает.", ""});
    for (const std::string& l : wrap_words(fault, 52)) write_lines(t, {l});
    press_enter(run.console);
}

}  // namespace

std::optional<char> constraint_letter(const std::string& line) {
    const std::u32string chars = utf8_decode(line);
    // Counted in characters, not bytes, because a Cyrillic letter takes two bytes in UTF-8. An
    // empty line or a letter with a space after it is refused.
    if (chars.size() != 1) return std::nullopt;
    switch (chars[0]) {
        case U'E': case U'e': case U'Е': case U'е': return 'E';
        case U'F': case U'f': case U'Ф': case U'ф': return 'F';
        default: return std::nullopt;
    }
}

// Only the chosen reaction decides whether the answer is right; the other one just shapes the
// explanation. For E with re = -2 and rf = 3 the text says that RE < 0 and that F works, since RF
// > 0; with rf = 0 it says that neither works.
std::string conclusion_fault(char chosen, double re, double rf) {
    const double mine = chosen == 'E' ? re : rf;
    if (works(mine)) return "";
    const char other = chosen == 'E' ? 'F' : 'E';
    const double theirs = chosen == 'E' ? rf : re;
    std::string fault = sign_of(chosen, mine) + ": связь " + chosen + " не работает";
    if (works(theirs))
        fault += "; работает связь " + std::string(1, other) + " (" + sign_of(other, theirs) + ")";
    else
        fault += ", и " + sign_of(other, theirs) + ": не работает ни одна связь, проверьте решение";
    return fault + ".";
}

void ask_conclusion(Run& run, PracticeRecord& record) {
    TextScreen& t = run.text();
    const WorkingModel& m = run.model;
    // The starting cell is kept so that a repeated question overwrites the refused answer in place
    // instead of moving down the panel.
    const int col = t.where_x(), row = t.where_y();
    std::optional<char> chosen;
    while (!chosen) {
        t.go_to(col, row);
        t.clear_to_eol();
        t.write_text("Работает связь (E или F): ");
        chosen = constraint_letter(run.console.read_line());
    }
    const std::string fault = conclusion_fault(*chosen, m.ReactionE, m.ReactionF);
    const std::string answer = std::string("Вывод: работает связь ") + *chosen;
    if (fault.empty()) {
        record.conclusion = answer + " (" + sign_of(*chosen, *chosen == 'E' ? m.ReactionE
                                                                           : m.ReactionF) +
                            ") - верно.";
    } else {
        // The conclusion and the slip are stored before the panel opens and waits for ENTER;
        // printing follows for both outcomes.
        record.conclusion = answer + " - неверно: " + fault;
        record.slips.push_back({"вывод", std::string("выбрана связь ") + *chosen});
        show_fault(run, *chosen, fault);
    }
    print_block(run, std::vector<std::string>{"    " + record.conclusion, ""});
}

}  // namespace q4
