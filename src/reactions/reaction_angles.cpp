#include "reactions/reaction_angles.hpp"

#include <optional>

#include "dialogue/attributes.hpp"
#include "dialogue/panels.hpp"
#include "data/typed_number.hpp"

namespace q4 {

namespace {

constexpr double kLowestAngle = -0.00001;
constexpr double kHighestAngle = 359.99999;

// Reads one angle into `stored`: the value at once, 0 for a line that is no number, as
// the angle is kept whether or not it is accepted. True when it lies within the range;
// the coach hears of a number outside it.
bool read_angle(Run& run, double& stored) {
    const std::optional<double> value = read_number(run);
    stored = value.value_or(0.0);
    const bool within = value && *value >= kLowestAngle && *value <= kHighestAngle;
    if (value && !within) run.coach().angle_out_of_range(run, *value, kLowestAngle, kHighestAngle);
    return within;
}

}  // namespace

void enter_reaction_angles(Run& run, int s, int p, int count) {
    Console& c = run.console;
    TextScreen& t = run.text();
    WorkingModel& m = run.model;
    c.graphics_suspend();
    for (;;) {
        clear_screen(t);
        if (count == 1) {
            open_panel(t, PanelBox{25, 12, 54, 14, 29}, attr::kQuestion);
            write_lines(t, {"Введите угол А (град.)"});
        } else {
            open_panel(t, PanelBox{23, 12, 56, 15, 27}, attr::kQuestion);
            write_lines(t, {"Введите углы А и В (град.)"});
        }
        t.write_text("А = ");  // Cyrillic А, as in the title
        if (!read_angle(run, m.PointAngleA.at(s, p))) continue;
        if (count == 1) break;
        t.write_text("B = ");  // Latin B
        // A refused B asks for A again as well.
        if (read_angle(run, m.PointAngleB.at(s, p))) break;
    }
    c.graphics_resume();
}

}  // namespace q4
