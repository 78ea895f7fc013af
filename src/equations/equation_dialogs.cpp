#include "equations/equation_dialogs.hpp"

#include <string>

#include "dialogue/answer_letters.hpp"
#include "dialogue/attributes.hpp"
#include "dialogue/correction.hpp"
#include "dialogue/help_panel.hpp"
#include "dialogue/key_bars.hpp"
#include "dialogue/panels.hpp"
#include "platform/program_exit.hpp"
#include "printer/print_output.hpp"

namespace q4 {

namespace {

std::string count_question(Run& run) {
    TextScreen& t = run.text();
    clear_screen(t);
    open_panel(t, PanelBox{14, 5, 64, 11, 18, 6}, attr::kQuestion);
    write_lines(t, {"Введите общее число  уравнений  равновесия",
                    "конструкции, которые Вы составили в случае,",
                    "когда возникает  реакция  в  односторонней",
                    "связи  " + std::string(1, case_letter(run.model.CaseLetter))});
    t.write_text("Число уравнений равно:  ");
    t.window(14, 13, TextScreen::kCols, TextScreen::kRows);
    t.set_attr(attr::kScreen);
    write_lines(t, {"Наберите на клавиатуре число уравнений,", "затем нажмите \"ENTER\""});
    whole_screen(t);
    t.go_to(42, 10);
    return run.console.read_line();
}

// True when the student confirms the number, false when he withdraws it.
bool count_confirmed(Run& run) {
    TextScreen& t = run.text();
    for (;;) {
        open_panel(t, PanelBox{14, 16, 64, 21, 18, 17}, attr::kQuestion);
        write_lines(t, {"Подтвердите правильность указанного  числа",
                        "уравнений. Если число введено верно,  наж-",
                        "мите клавишу \"y\", затем \"ENTER\". В против-",
                        "ном случае нажмите \"n\", затем \"ENTER\"."});
        const std::string line = run.console.read_line();
        if (answer_is(line, 'n')) return false;
        if (answer_is(line, 'y')) return true;
    }
}

void count_error(Run& run) {
    TextScreen& t = run.text();
    enter_bar(t);
    open_panel(t, PanelBox{19, 8, 61, 16, 23, 9}, attr::kError);
    write_lines(t, {"Ошибка при составлении уравнений", "равновесия."});
    correction_lines(t);
    press_enter(run.console);
    print_block(run, {"Ошибка при составлении уравнений", "равновесия.", ""});
}

}  // namespace

void equation_count_dialog(Run& run) {
    // Only the bare "9": a blank beside it or a leading zero is another number.
    while (count_question(run) != "9")
        if (count_confirmed(run)) {
            count_error(run);
            end_with_failed_check(CheckStep::EquationCount);
        }
}

void system_key_bar(TextScreen& t) {
    four_key_bar(t, KeyHint{"Выбор тела:", "ENTER", 4}, KeyHint{"Отметить тело:", "y ENTER", 3});
}

void system_choice_screen(TextScreen& t, const WorkingModel& m, int e) {
    clear_screen(t);
    system_key_bar(t);
    t.window(5, 1, TextScreen::kCols, TextScreen::kRows);
    t.set_attr(attr::kScreen);
    t.write_text("Идет процесс заполнения матрицы коэффициентов ");
    t.write_text("уравнений  равновесия");
    t.new_line();
    t.write_text("конструкции в случае, когда");
    t.write_text(" возникает реакция в  односторонней  связи  ");
    t.write_text(std::string(1, case_letter(m.CaseLetter)));
    t.new_line();
    t.write_text("Укажите тело, равновесие ");
    t.write_text(" которого  вы  рассматриваете  для  составления");
    t.new_line();
    t.set_attr(attr::kOnMagenta);
    t.write_int(e);
    t.write_text(" - го уравнения");
    t.set_attr(attr::kScreen);
    t.write_text(" Вашей системы. Если нужное тело выделено красным цветом,");
    t.new_line();
    write_lines(t, {"то нажмите \"y ENTER\", в противном случае - \"ENTER\"."});
}

void system_list(TextScreen& t, const WorkingModel& m, int p) {
    auto entry = [&](int q) {
        t.window(13, 2 * q + 5, 68, 2 * q + 6);
        t.set_attr(q == p ? attr::kMarked : attr::kQuestion);
        t.clear_window();
        t.go_to(6, 1);
        t.write_text("Тело  " + m.SystemName.at(m.ChosenSystem.at(q)));
    };
    for (int q = 1; q <= m.ChosenCount; ++q)
        if (q != p) entry(q);
    entry(p);
}

void equation_help(Console& console, int e) {
    TextScreen& t = console.text();
    open_help_panel(t, PanelBox{6, 3, 74, 20, 11, 3, 18});
    write_help_title(t, "Помощь при составлении уравнений равновесия.");
    write_lines(t, {"", "На панели показаны обозначения всех тел, равновесие которых",
                    "Вы рассматривали при  составлении  системы  уравнений  кон-",
                    "струкции. Нажимайте клавишу \"ENTER\" до тех пор, пока  тело,",
                    "равновесие  которого  Вы   рассматривали   при  составлении"});
    t.set_attr(attr::kHelpTitle);
    t.write_int(e);
    t.write_text(" - го уравнения");
    t.set_attr(attr::kHelpBody);
    write_lines(t, {", не будет выделено красным  цветом.  После",
                    "этого нажмите клавишу \"y\", затем \"ENTER\".", "",
                    "Для выхода из программы нажмите клавишу \"n\", затем \"ENTER\".", ""});
    close_help_panel(console, HelpClose::BlinkingKey);
}

void type_choice_screen(TextScreen& t, int e) {
    clear_screen(t);
    t.window(15, 2, TextScreen::kCols, TextScreen::kRows);
    t.write_text("     Укажите тип  ");
    t.set_attr(attr::kError);
    t.write_int(e);
    t.write_text(" - го уравнения ");
    t.set_attr(attr::kScreen);
    write_lines(t, {"Вашей системы.", "Если нужный тип уравнения выделен красным цветом,",
                    "то нажмите \"y ENTER\", в противном случае - \"ENTER\""});
}

void type_option(TextScreen& t, int e, int type, bool highlighted) {
    static constexpr std::string_view kTypes[3] = {"уравнением проекций сил на ось Ox.",
                                                   "уравнением проекций сил на ось Oy.",
                                                   "уравнением моментов сил."};
    const int top = 3 * type + 3;
    open_panel(t, PanelBox{19, top, 59, top + 2, 24},
               highlighted ? attr::kMarked : attr::kQuestion);
    t.write_int(e);
    t.write_text(" - е уравнение системы является");
    t.new_line();
    t.write_text(kTypes[type - 1]);
}

}  // namespace q4
