#pragma once
// The common display of an error in the diagrams: the panel with its lines and a beep,
// the faulty answers in the top bands of the reactions column, the schemes with the
// faulty points blinking red, and the lines printed when printing is on.

#include <optional>
#include <string>
#include <vector>

#include "data/coach.hpp"
#include "data/run.hpp"
#include "dialogue/panels.hpp"

namespace q4 {

struct ReactionError {
    DiagramErrorKind kind;           // what the error is about, for the coach
    std::vector<std::string> lines;  // shown in the panel and printed, in this order
    PanelBox panel;                  // the text starts 6 columns right, 1 row below
    FaultyPoint first;
    std::optional<FaultyPoint> second;
};

// Tells the coach, then shows, draws and prints the error; marks its points
// kFaultColour.
void show_reaction_error(Run& run, const ReactionError& error);

}  // namespace q4
