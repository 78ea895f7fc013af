#include "reactions/reaction_error.hpp"

#include "data/codes.hpp"
#include "dialogue/attributes.hpp"
#include "dialogue/correction.hpp"
#include "dialogue/key_bars.hpp"
#include "graphics/reaction_schemes.hpp"
#include "platform/palette.hpp"
#include "printer/print_output.hpp"
#include "reactions/picture_rules.hpp"
#include "reactions/recent_reactions.hpp"

namespace q4 {

namespace {

// The answer at a faulty point in a band of its scheme page's reactions column.
void draw_faulty_answer(Raster& r, const WorkingModel& m, const FaultyPoint& f, int band) {
    ComponentNames names{};
    const int code = m.PointPicture.at(f.s, f.p);
    const char letter = m.PointLetter.at(f.s, f.p);
    component_names(code, letter, names);
    draw_reaction_slot(r, band, code, m.PointAngleA.at(f.s, f.p), m.PointAngleB.at(f.s, f.p),
                       letter, colour::kWhite, names);
}

void show_panel(Run& run, const ReactionError& error) {
    TextScreen& t = run.text();
    enter_bar(t);
    PanelBox box = error.panel;
    box.text_x = box.x1 + 6;
    box.text_y = box.y1 + 1;
    open_panel(t, box, attr::kError);
    for (const std::string& line : error.lines) {
        t.write_text(line);
        t.new_line();
    }
    press_enter(run.console);
}

}  // namespace

void show_reaction_error(Run& run, const ReactionError& error) {
    WorkingModel& m = run.model;
    run.coach().diagram_error(m, error.kind, error.first, error.second);
    show_panel(run, error);

    m.PointColour.at(error.first.s, error.first.p) = kFaultColour;
    if (error.second) m.PointColour.at(error.second->s, error.second->p) = kFaultColour;

    Console& c = run.console;
    c.graphics_open();
    Raster& r = c.raster();
    const int first_page = scheme_page_of_item(m, error.first.q);
    r.set_drawing_page(first_page);
    r.clear_page();
    draw_faulty_answer(r, m, error.first, 1);
    if (error.second) {
        const int page = scheme_page_of_item(m, error.second->q);
        r.set_drawing_page(page);
        draw_faulty_answer(r, m, *error.second, page == first_page ? 2 : 1);
    }

    // Every answer is shown, not only those up to the faulty point.
    m.ProgressSystem = m.ChosenCount;
    m.ProgressPoint = m.PointCount.at(m.ChosenSystem.at(m.ChosenCount));
    const FaultyPoint none{};
    const FaultyPoint& second = error.second ? *error.second : none;
    show_reaction_schemes(run, m.PointColour, error.first.q, error.first.p, second.q, second.p);

    std::vector<std::string> printed = error.lines;
    printed.emplace_back();
    print_block(run, printed);
}

}  // namespace q4
