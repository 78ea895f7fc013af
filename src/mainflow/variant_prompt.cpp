#include "mainflow/variant_prompt.hpp"

#include "dialogue/answer_letters.hpp"
#include "dialogue/attributes.hpp"
#include "dialogue/help_panel.hpp"
#include "dialogue/key_bars.hpp"
#include "dialogue/panels.hpp"
#include "dialogue/warning_beep.hpp"
#include "platform/program_exit.hpp"
#include "platform/utf8.hpp"

namespace q4 {

void show_variant_prompt(TextScreen& t) {
    clear_screen(t);
    three_key_bar(t, KeyHint{"Ввод варианта:", "номер ENTER", 8});
    open_panel(t, PanelBox{21, 5, 57, 7, 21}, attr::kQuestion);
    t.go_to(5, 2);
    t.write_text("Введите номер варианта:  ");

    whole_screen(t);
    t.go_to(21, 10);
    t.write_text("Наберите на клавиатуре номер Вашего");
    t.go_to(21, 11);
    t.write_text("варианта, затем нажмите ENTER");
    t.go_to(21, 14);
    t.write_text("Для получения помощи нажмите");
    t.go_to(21, 15);
    t.write_text("клавишу \"s\", затем \"ENTER\"");

    whole_screen(t);
    t.go_to(50, 6);
}

void variant_help(Console& console) {
    show_help(console, PanelBox{15, 3, 67, 20, 20},
              {HelpPage{"Помощь при вводе номера варианта.",
                        {"", "Для ввода варианта наберите на клавиатуре",
                         "номер Вашего варианта, затем нажмите \"ENTER\"", "",
                         "Номером варианта может быть любое целое", "число от 1 до 30", "",
                         "Если Вы хотите выйти из программы, нажмите",
                         "клавишу \"n\", затем \"ENTER\"", "", ""}}},
              HelpClose::Plain);
}

void variant_error_help(Console& console) {
    show_help(console, PanelBox{6, 3, 74, 20, 11},
              {HelpPage{"Помощь в исправлении ошибки при вводе номера варианта.",
                        {"Вы ошиблись при вводе номера варианта задачи. Процесс ввода",
                         "должен обязательно заканчиваться нажатием клавиши  \"ENTER\".",
                         "Перед этим нажатием допускается выполнение только одного из",
                         "следующих трех действий: 1) набор на клавиатуре целого  по-",
                         "ложительного числа из интервала от 1 до 30 (ввод варианта),",
                         "2) нажатие клавиши \"s\" (получение помощи),  3) нажатие кла-",
                         "виши \"n\" (выход из программы).",
                         "",
                         "После выхода из окна помощи Вы  должны  выполнить  одно  из",
                         "следующих  трех  действий:  1) нажать  клавишу  \"c\",  затем",
                         "\"ENTER\"  (попытка вновь ввести номер  варианта),  2) нажать",
                         "клавишу \"s\", затем  \"ENTER\"  (получение помощи),  3) нажать",
                         "клавишу \"n\", затем \"ENTER\" (выход из программы).",
                         ""}}},
              HelpClose::FullStop);
}

void variant_error_dialog(Run& run) {
    TextScreen& t = run.text();
    for (;;) {
        clear_screen(t);
        three_key_bar(t, KeyHint{"Продолжить:", "c ENTER", 9});
        open_panel(t, PanelBox{19, 8, 63, 13, 25, 9}, attr::kError);
        write_lines(t, {"Ошибка при вводе номера варианта.", "Если Вы хотите продолжить решение",
                        "задачи,  нажмите  клавишу  \"c\" , ", "затем \"ENTER\""});
        warning_beep(run.console);
        const std::string line = run.console.read_line();
        if (utf8_length(line) != 1) continue;
        if (answer_is(line, 's')) {
            variant_error_help(run.console);
        } else if (answer_is(line, 'c')) {
            return;
        } else if (answer_is(line, 'n')) {
            leave_run();
        }
    }
}

}  // namespace q4
