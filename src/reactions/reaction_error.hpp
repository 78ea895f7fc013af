#pragma once
// The common display of an error in the diagrams: the panel with its lines and a beep,
// the faulty answers in the top bands of the reactions column, the schemes with the
// faulty points blinking red, and the lines printed when printing is on.

#include <optional>
#include <string>
#include <vector>

#include "data/run.hpp"
#include "dialogue/panels.hpp"

namespace q4 {

// A point of the student's diagrams: position q in ChosenSystem, system s, point index p.
struct FaultyPoint {
    int q = 0;
    int s = 0;
    int p = 0;
};

struct ReactionError {
    std::vector<std::string> lines;  // shown in the panel and printed, in this order
    PanelBox panel;                  // the text starts 6 columns right, 1 row below
    FaultyPoint first;
    std::optional<FaultyPoint> second;
};

// Shows, draws and prints the error; marks its points kFaultColour; clears `flag`.
void show_reaction_error(Run& run, const ReactionError& error, bool& flag);

}  // namespace q4
