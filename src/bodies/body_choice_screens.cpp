/*
 * Draws the screens of the body choice from the names in WorkingModel. Both screens put the
 * instruction and the key bar above kOfferPanel, whose window write_offer_lines fills.
 * highlight_system then repaints single bars over that list, so its row arithmetic and the spacing
 * of the list must agree. The marks themselves are neither read nor changed here.
 */
#include "bodies/body_choice_screens.hpp"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/attributes.hpp"
#include "dialogue/correction.hpp"
#include "dialogue/help_panel.hpp"
#include "dialogue/key_bars.hpp"
#include "dialogue/panels.hpp"
#include "printer/print_output.hpp"

namespace q4 {

namespace {

// highlight_system takes the columns from this box but computes its rows itself, so moving the
// panel up or down means changing that formula too.
constexpr PanelBox kOfferPanel{13, 5, 68, 21, 18};
constexpr PanelBox kHelpBox{16, 4, 66, 18, 20};

// The two bodies of the pairs 5, 6 and 7.
struct BodyPair {
    int first, second;
};
// Any code but 5 and 6 is taken for 7, so callers must deal with 1..4 and 8 first. The pairs match
// those merged by build_systems.
BodyPair bodies_of_pair(int system) {
    switch (system) {
    case 5: return {1, 2};
    case 6: return {1, 3};
    default: return {2, 3};
    }
}

// How offer 1..8 reads in the list and in its highlight, which has two blanks after
// "Тело" and no colon after "Система тел".
std::string offer_text(const WorkingModel& m, int offer, bool in_list) {
    const auto& n = m.SystemName;
    if (offer <= 3) return (in_list ? "Тело " : "Тело  ") + n.at(offer);
    if (offer == 4) return "Конструкция в целом  ( " + n.at(4) + " ).";
    // Must come before the pairs: bodies_of_pair would take 8 for the pair 2 and 3.
    if (offer == kWrongOffer) return "Другая система тел.";
    // With bodies AB, CD and EF, offer 6 takes names 1 and 3 and reads in the list "Система тел:
    // AB  и  EF  ( AB + EF ).".
    const BodyPair b = bodies_of_pair(offer);
    return (in_list ? "Система тел:  " : "Система тел  ") + n.at(b.first) + "  и  " +
           n.at(b.second) + "  ( " + n.at(offer) + " ).";
}

// The confirmation lists the offers without the designations of the systems.
std::string short_offer_text(const WorkingModel& m, int offer) {
    const auto& n = m.SystemName;
    if (offer <= 3) return "Тело " + n.at(offer);
    if (offer == 4) return "Конструкция в целом.";
    if (offer == kWrongOffer) return "Другая система тел.";
    const BodyPair b = bodies_of_pair(offer);
    return "Система тел:  " + n.at(b.first) + "  и  " + n.at(b.second);
}

// The blank row after each text puts offer k on window row 2k-1, which is screen row 2k+3. The
// sixteen line ends leave the cursor on row 17, the last one of the panel, so the list does not
// scroll.
void write_offer_lines(TextScreen& t, const WorkingModel& m, bool short_list) {
    for (int offer = 1; offer <= kOfferCount; ++offer) {
        t.write_text(short_list ? short_offer_text(m, offer) : offer_text(m, offer, true));
        t.new_line();
        t.new_line();
    }
}

// Positions are relative to the current window, so the whole screen must be the window when this
// is called. More than three lines would run towards the panel, which starts at row 5.
void write_instruction(TextScreen& t, std::initializer_list<std::string_view> lines) {
    int row = 1;
    for (std::string_view line : lines) {
        t.go_to(13, row++);
        t.write_text(line);
    }
}

// Appends the hint on leaving with "n" to the given text, so the callers pass only what is
// particular to their screen.
void body_help(Console& console, std::initializer_list<std::string_view> body) {
    std::vector<std::string_view> lines(body);
    for (std::string_view l : {"", "Если Вы хотите выйти из программы,  нажмите",
                               "клавишу \"n\", затем \"ENTER\".", ""})
        lines.push_back(l);
    show_help(console, kHelpBox, {HelpPage{"Помощь при выборе группы тел.", lines}},
              HelpClose::FullStop);
}

}  // namespace

void list_systems(TextScreen& t, const WorkingModel& m) { write_offer_lines(t, m, false); }

void draw_choice_screen(TextScreen& t, const WorkingModel& m) {
    clear_screen(t);
    write_instruction(t, {"Укажите тела, для которых Вы будете записывать уравнения",
                          "равновесия. Если красным цветом выделено нужное тело, то",
                          "нажмите \"y ENTER\", в противном случае - \"ENTER\"."});
    four_key_bar(t, KeyHint{"Выбор тела:", "ENTER", 4}, KeyHint{"Отметить тело:", "y ENTER", 3});
    // Opened last, since list_systems writes into whatever window is current.
    open_panel(t, kOfferPanel, attr::kQuestion);
    list_systems(t, m);
}

void highlight_system(TextScreen& t, const WorkingModel& m, int offer, std::uint8_t a) {
    // Offer 3 gives rows 9..10 and offer 7 rows 17..18; offer 8 gets a third row so that its bar
    // reaches the bottom of the panel.
    const int top = 2 * offer + 3;
    const int bottom = offer == kWrongOffer ? 21 : top + 1;
    t.window(kOfferPanel.x1, top, kOfferPanel.x2, bottom);
    t.set_attr(a);
    t.clear_window();
    // Converts the screen column to one inside the bar: 18 - 13 + 1 = 6.
    t.go_to(kOfferPanel.text_x - kOfferPanel.x1 + 1, 1);
    t.write_text(offer_text(m, offer, false));
    t.go_to(1, 2);
}

void choice_help(Console& console) {
    body_help(console, {"Здесь поочередно выделяются красным  цветом",
                        "обозначения различных тел. Если для выделен-",
                        "ного тела Вы  будете  составлять  уравнения",
                        "равновесия, то нажмите клавишу  \"y\",  затем ",
                        "\"ENTER\". В противном случае нажмите  только",
                        "\"ENTER\". Выделенные  Вами  обозначения  тел ",
                        "отмечаются фиолетовым цветом."});
}

void draw_confirm_screen(TextScreen& t, const WorkingModel& m) {
    // When the loop of confirm_choice comes round again, the window may still be the bar of the
    // last highlighted system; without this reset only that bar would be cleared.
    whole_screen(t);
    t.set_attr(attr::kHeading);
    t.clear_window();
    write_instruction(t, {"Выделение обозначений тел закончено. Для продолжения ",
                          "решения задачи нажмите \"y ENTER\". Если Вы хотите заново",
                          "произвести выделение, нажмите \"r ENTER\"."});
    four_key_bar(t, KeyHint{"Продолжить:", "y ENTER", 4},
                 KeyHint{"Выделить заново:", "r ENTER", 3});
    open_panel(t, kOfferPanel, attr::kQuestion);
    // Marked systems are painted over afterwards by highlight_system, which uses the long wording,
    // so in this panel the designations show only on the marked rows.
    write_offer_lines(t, m, true);
}

void confirm_help(Console& console) {
    body_help(console, {"Фиолетовым цветом здесь выделены  обозначе-",
                        "ния тел, для которых Вы собираетесь записы-",
                        "вать уравнения равновесия.  Если  выделение ",
                        "произведено  верно,  нажмите  клавишу  \"y\",",
                        "затем \"ENTER\". Если Вы хотите заново произ-",
                        "вести выделение  обозначений  тел,  нажмите ",
                        "клавишу \"r\", затем \"ENTER\""});
}

// Serves both ways the choice can fail, so the text does not say which one occurred.
void dismembering_error(Run& run) {
    TextScreen& t = run.text();
    clear_screen(t);
    open_panel(t, PanelBox{19, 9, 61, 16, 23, 10}, attr::kError);
    write_lines(t, {"Ошибка при расчленении конструкции."});
    press_enter(run.console);
    correction_message(run.console);
    print_block(run, {"Ошибка при расчленении конструкции.", ""});
}

}  // namespace q4
