#pragma once
// One run of the checker: the working model and the platform it talks through. Steps are
// free functions taking a Run&, so tests can make as many runs as they like.

#include <filesystem>

#include "data/practice_record.hpp"
#include "data/working_model.hpp"
#include "platform/console.hpp"
#include "platform/printer_port.hpp"

namespace q4 {

struct Run {
    Run(Console& c, PrinterPort& p) : console(c), printer(p) {}

    WorkingModel model;
    Console& console;
    PrinterPort& printer;
    // Where the group file is looked for (the current directory in a real run).
    std::filesystem::path group_file = "q-4.dat";
    // A practice run (q4 --practice): slips are named and mended on the spot, and no
    // completion code can come of it. Read only where the two modes differ.
    bool practice = false;
    PracticeRecord practice_record;

    TextScreen& text() { return console.text(); }
    Raster& raster() { return console.raster(); }
};

}  // namespace q4
