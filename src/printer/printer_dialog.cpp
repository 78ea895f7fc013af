#include "printer/printer_dialog.hpp"

#include <cerrno>

#include "dialogue/answer_letters.hpp"
#include "dialogue/attributes.hpp"
#include "dialogue/panels.hpp"
#include "dialogue/warning_beep.hpp"
#include "dialogue/yes_question.hpp"
#include "platform/program_exit.hpp"

namespace q4 {

namespace {

void not_connected_message(TextScreen& t) {
    clear_screen(t);
    open_panel(t, PanelBox{15, 9, 63, 13, 19}, attr::kQuestion);
    write_lines(t, {"", "Принтер не подключен. Подключите принтер."});
    write_with_key(t, "После этого нажмите  ", "\"ENTER\"");
}

void not_on_line_message(TextScreen& t) {
    clear_screen(t);
    open_panel(t, PanelBox{17, 8, 60, 13, 21}, attr::kQuestion);
    write_lines(t, {"", "Клавиша \"ON LINE\" на панели принтера", "находится не в  активном  положении.",
                    "Нажмите  клавишу  \"ON LINE\".  После"});
    write_with_key(t, "этого нажмите  ", "\"ENTER\"");
}

[[noreturn]] void printer_error(Run& run) {
    TextScreen& t = run.text();
    clear_screen(t);
    open_panel(t, PanelBox{18, 11, 58, 14, 24}, attr::kError);
    write_lines(t, {"", "Ошибка при работе печатающего"});
    write_with_key(t, "устройства. Нажмите  ", "\"ENTER\"");
    t.new_line();
    warning_beep(run.console);
    run.console.read_line();
    clear_screen(t);
    end_run();
}

// The exit offer under every printer panel; true when the student leaves with n, the
// screen then cleared.
bool student_leaves(Run& run) {
    TextScreen& t = run.text();
    whole_screen(t);
    t.go_to(11, 15);
    t.write_text("Для выхода из программы нажмите клавишу \"n\", затем \"ENTER\"");
    if (!answer_is(run.console.read_line(), 'n')) return false;
    clear_screen(t);
    return true;
}

}  // namespace

PrinterState printer_status(Run& run) { return run.printer.status(); }

void ask_printing(Run& run) {
    TextScreen& t = run.text();
    if (!ask_yes(run.console, PanelBox{16, 10, 63, 15, 20},
                 {"", "Если во время работы программы Вы будете",
                  "использовать  принтер,  нажмите  клавишу",
                  "\"y\", затем \"ENTER\". В  противном  случае", "нажмите \"ENTER\"."})) {
        // The web page keeps the protocol whatever the answer, for the student to save or
        // print at the end after all; only the panel about it goes with "y".
        run.model.PrintResults = run.printer.place() == ProtocolPlace::Page;
        return;
    }
    run.model.PrintResults = true;
    clear_screen(t);
    open_panel(t, PanelBox{19, 9, 57, 15, 23}, attr::kQuestion);
    if (run.printer.place() == ProtocolPlace::Page) {
        // In the web page there is no printer to switch on: the student is told where
        // the protocol goes instead.
        write_lines(t, {"", "Протокол будет собираться на этой", "странице: кнопки под экраном со-",
                        "хранят его в файл или напечатают", "в любой момент работы. Для про-"});
        write_with_key(t, "должения нажмите  ", "\"ENTER\"");
    } else {
        write_lines(t, {"", "Включите принтер. Если  клавиша", "\"ON LINE\" на панели принтера не",
                        "находится в активном положении,", "то нажмите ее. После этого наж-"});
        write_with_key(t, "мите  ", "\"ENTER\"");
    }
    t.new_line();
    run.console.read_line();
}

void wait_for_printer(Run& run, std::string& not_ready) {
    TextScreen& t = run.text();
    for (;;) {
        // The port is asked again before each verdict; an answer that changes between
        // the questions of one round is a printer error.
        if (printer_status(run) == PrinterState::NotConnected) {
            not_ready = "the printer is not connected";
            not_connected_message(t);
        } else if (printer_status(run) == PrinterState::NotOnLine) {
            not_ready = "the printer is not on line";
            not_on_line_message(t);
        } else if (printer_status(run) == PrinterState::Ready) {
            return;
        } else {
            not_ready = "printer error";
            printer_error(run);
        }
        if (student_leaves(run)) leave_run();
    }
}

std::string printer_fault_reason(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "нет места на диске";
        case EIO:
            return "ошибка ввода-вывода";
        case EPIPE:
        case ECONNRESET:
            return "команда печати прекратила работу";
        case EACCES:
        case EPERM:
            return "нет права на запись";
        case EROFS:
            return "диск защищен от записи";
        case EFBIG:  // the file system's largest file, or the limit of ulimit -f
            return "файл протокола достиг предела размера";
        case ENOENT:  // removed or renamed away during the run, or a command gone
            return "нет файла протокола или команды печати";
        case EWOULDBLOCK:
            return "файл протокола занят другой программой";
        case ETIMEDOUT:
            return "команда печати не принимает протокол";
        default:
            return "ошибка записи, код " + std::to_string(error);
    }
}

bool printer_fault(Run& run, int error) {
    TextScreen& t = run.text();
    clear_screen(t);
    open_panel(t, PanelBox{17, 7, 62, 13, 21}, attr::kQuestion);
    const std::string reason = printer_fault_reason(error) + ".";
    write_lines(t, {"", "Очередная часть протокола не напечатана:", reason,
                    "Устраните причину. Эта часть протокола",
                    "будет напечатана снова целиком. После"});
    write_with_key(t, "этого нажмите  ", "\"ENTER\"");
    return !student_leaves(run);
}

}  // namespace q4
