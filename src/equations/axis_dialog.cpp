#include "equations/axis_dialog.hpp"

#include <optional>

#include "dialogue/attributes.hpp"
#include "dialogue/panels.hpp"
#include "dialogue/yes_question.hpp"
#include "equations/expected_coefficients.hpp"
#include "data/typed_number.hpp"
#include "equations/unit_actions.hpp"
#include "graphics/axes.hpp"

namespace q4 {

namespace {

constexpr int kInclinedAxes = 5;

void introduction(Run& run) {
    TextScreen& t = run.text();
    clear_screen(t);
    open_panel(t, PanelBox{16, 9, 63, 17, 20}, attr::kQuestion);
    write_lines(t, {"", "Укажите направление осей координат, при-",
                    "принятое при составлении данного уравне-",
                    "ния. Если рисунок с нужным  направлением",
                    "осей будет  выделен  красным  цветом, то",
                    "нажмите клавишу \"y\",  затем  \"ENTER\".  В",
                    "противном случае нажмите \"ENTER\"."});
    write_press_enter(t, "Enter");
    run.console.read_line();
}

// Both angles, asked again from A on until both are numbers.
void inclined_angles(Run& run) {
    TextScreen& t = run.text();
    WorkingModel& m = run.model;
    for (;;) {
        clear_screen(t);
        open_panel(t, PanelBox{23, 12, 56, 15, 27}, attr::kQuestion);
        write_lines(t, {"Введите углы А и В (град.)"});
        t.write_text("А = ");
        const std::optional<double> a = read_number(run);
        if (!a) continue;
        m.AxesAngleA = radians_of_degrees(*a);
        t.write_text("B = ");
        const std::optional<double> b = read_number(run);
        if (!b) continue;
        m.AxesAngleB = radians_of_degrees(*b);
        return;
    }
}

bool axes_stay(Run& run) {
    return ask_yes(run.console, PanelBox{16, 10, 63, 16, 20},
                   {"", "Если при  составлении  других  уравнений",
                    "равновесия  направление  осей  координат",
                    "меняться не будет,  то  нажмите  клавишу",
                    "\"y\", затем \"ENTER\". В  противном  случае", "нажмите \"ENTER\"."});
}

}  // namespace

void axis_dialog(Run& run, int e, int s, int axis) {
    WorkingModel& m = run.model;
    const int kept = m.EquationAxes.at(e);
    // A picture is kept only from an equation that had one: an equation redone in the
    // reduced pass as a projection where it was a moment equation before is asked anew.
    const bool recorded = kept >= 1 && kept <= kAxisPictures;
    if ((m.FullRecheck && m.AskAxes) || !recorded) {
        introduction(run);
        const int picture = choose_axis_picture(run);
        if (picture == kInclinedAxes) inclined_angles(run);
        if (axes_stay(run)) {
            m.AskAxes = false;
            m.EquationAxes.fill(picture);
        }
        m.EquationAxes.at(e) = picture;
    }
    projection_expectations(m, e, s, axis_angle(m, m.EquationAxes.at(e), axis));
}

}  // namespace q4
