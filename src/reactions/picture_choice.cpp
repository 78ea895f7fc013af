#include "reactions/picture_choice.hpp"

#include <string>

#include "dialogue/answer_letters.hpp"
#include "dialogue/attributes.hpp"
#include "dialogue/help_panel.hpp"
#include "dialogue/key_bars.hpp"
#include "dialogue/panels.hpp"
#include "graphics/catalogue.hpp"
#include "platform/palette.hpp"
#include "reactions/picture_words.hpp"

namespace q4 {

namespace {

// The graphics page each catalogue page is drawn on; pages 1 and 3 share one.
constexpr int kGraphicsPageOf[kCataloguePages + 1] = {0, 3, 2, 3};
// The code of a page's first picture minus one.
constexpr int kCodeBefore[kCataloguePages + 1] = {0, 0, 12, 24};

void show_catalogue_page(Raster& r, Console& c, int page) {
    r.set_drawing_page(kGraphicsPageOf[page]);
    r.clear_page();
    draw_picture_page(r, page);
    c.set_visible_page(kGraphicsPageOf[page]);
}

enum class Step { Next, Restart, Help, Leave, Redo, Chosen };

Step judge(const std::string& line) {
    if (answer_is(line, 'n')) return Step::Leave;
    if (answer_is(line, 'r')) return Step::Redo;
    if (answer_is(line, 's')) return Step::Help;
    if (answer_is(line, 'y')) return Step::Chosen;
    // Before anything is typed the answer stands at the Latin "O", which is what ENTER
    // leaves it at, so a typed "O" moves on too; any other line starts the pictures over.
    if (line.empty() || line == "O") return Step::Next;
    return Step::Restart;
}

void open_catalogue(Console& c) {
    c.graphics_open();
    c.raster().clear_page();
}

struct PassEnd {
    Step step = Step::Next;
    int code = 0;  // for Step::Chosen
};

// One pass over the catalogue from the first picture of page 1, the current picture in
// red, until an answer other than ENTER or past the last picture of page 3.
PassEnd catalogue_pass(Run& run) {
    Console& c = run.console;
    Raster& r = c.raster();
    for (int page = 1; page <= kCataloguePages; ++page) {
        show_catalogue_page(r, c, page);
        for (int position = 1; position <= pictures_on_page(page); ++position) {
            highlight_picture(r, page, position, colour::kRed);
            c.describe("Выделен " + picture_words(kCodeBefore[page] + position));
            const std::string line = c.read_line();
            // The echo of the typed line must not wander down the hidden text screen
            // from one answer to the next.
            run.text().go_to(1, 1);
            highlight_picture(r, page, position, colour::kBlue);
            const Step step = judge(line);
            if (step != Step::Next) return {step, kCodeBefore[page] + position};
        }
    }
    return {};
}

}  // namespace

void show_point_instructions(Run& run, int s, int p, OneSidedCase c) {
    TextScreen& t = run.text();
    const WorkingModel& m = run.model;
    const std::string& name = m.SystemName.at(s);
    enter_bar(t);

    open_panel(t, PanelBox{6, 2, 74, 4, 12}, attr::kEnterBar);
    write_lines(t, {"Рассматривается случай, когда возникает реакция "});
    t.write_text("в односторонней связи  ");
    t.write_char(static_cast<unsigned char>(case_letter(c)));

    open_panel(t, PanelBox{6, 5, 74, 6, 12}, attr::kExitField);
    t.write_text("Укажите реакции, действующие на точки тела  ");
    t.write_text(name);

    open_panel(t, PanelBox{6, 7, 74, 21, 12}, attr::kQuestion);
    write_lines(t, {"Укажите рисунок,  соответствующий  направлениям  реакций "});
    t.write_text("в точке ");
    t.set_attr(attr::kMarked);
    t.write_char(static_cast<unsigned char>(m.PointLetter.at(s, p)));
    t.set_attr(attr::kQuestion);
    write_lines(t, {", принятым в вашей работе. Для этого  нажимайте",
                    "\"ENTER\" до тех пор, пока нужный рисунок не будет выделен ",
                    "красным цветом. После этого нажмите клавишу  \"y\",  затем",
                    "\"ENTER\".", "",
                    "Если Вы захотите заново ввести реакции,  действующие  на "});
    t.write_text("точки ");
    t.set_attr(attr::kMarked);
    t.write_text("тела  ");
    t.write_text(name);
    t.set_attr(attr::kQuestion);
    write_lines(t, {", нажмите клавишу \"r\",", "затем  \"ENTER\".", "",
                    "Если Вам будет необходима помощь, нажмите  клавишу  \"s\",",
                    "затем \"ENTER\".  Если Вы  захотите  выйти  из  программы,",
                    "нажмите клавишу \"n\", затем \"ENTER\"."});
    write_with_key(t, "Для продолжения работы нажмите  ", "\"ENTER\"");

    run.console.read_line();
    clear_screen(t);
}

PictureChoice choose_reaction_picture(Run& run) {
    Console& c = run.console;
    PictureChoice choice;
    open_catalogue(c);
    for (;;) {
        const PassEnd end = catalogue_pass(run);
        switch (end.step) {
            case Step::Chosen:
                choice.code = end.code;
                return choice;
            case Step::Leave:
            case Step::Redo:
                (end.step == Step::Leave ? choice.leave : choice.redo) = true;
                c.graphics_close();
                return choice;
            case Step::Help:
                c.graphics_close();
                show_picture_help(c);
                open_catalogue(c);
                break;
            case Step::Next:     // past the last picture of page 3
            case Step::Restart:  // page 1 again, the graphics screen stays open
                break;
        }
    }
}

void show_picture_help(Console& console) {
    show_help(console, PanelBox{6, 3, 74, 20, 11},
              {HelpPage{"Помощь при выборе рисунков реакций.",
                        {"", "Для того, чтобы указать рисунок, соответствующий  направле-",
                         "ниям реакций, действующих в рассматриваемой точке, нажимай-",
                         "те клавишу \"ENTER\" до тех пор, пока нужный рисунок не будет",
                         "выделен красным цветом. После этого  нажмите  клавишу  \"y\",",
                         "затем \"ENTER\".", "",
                         "Если Вы хотите заново ввести реакции, действующие  на  рас-",
                         "сматриваемое сейчас тело, нажмите клавишу \"r\", затем \"ENTER\".",
                         "", "Для выхода из программы нажмите клавишу \"n\", затем \"ENTER\".",
                         ""}}},
              HelpClose::BlinkingKey);
}

}  // namespace q4
