#pragma once
// Choosing the reaction picture of one point: the instructions on the text screen, then
// the catalogue on the graphics screen, one picture after another in red until "y".

#include "data/run.hpp"

namespace q4 {

// The panels naming the case, the system and the point; returns after ENTER with the
// screen cleared.
void show_point_instructions(Run& run, int s, int p, OneSidedCase c);

struct PictureChoice {
    int code = 0;        // 1..31, meaningful when neither flag is set
    bool leave = false;  // "n": the student leaves the program
    bool redo = false;   // "r": the current system is answered again
};

// On a choice the graphics screen stays open on the last catalogue page; when a flag is
// set it is closed.
PictureChoice choose_reaction_picture(Run& run);

// The help of the picture choice; returns after ENTER with the screen cleared.
void show_picture_help(Console& console);

}  // namespace q4
