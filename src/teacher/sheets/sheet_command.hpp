#pragma once
// q4-teacher sheet: the variant book as the instructor hands it out.
//
//   sheet --variant N --out FILE [--answers] [--dpi D]
//   sheet --all --out FILE.pdf [--answers]
//
// FILE ends in .pdf, .svg or .png; a PDF holds one A4 page per variant, and with --answers
// each variant's page is followed by its page of answers (so SVG and PNG, one page each,
// take neither --all nor --answers). --dpi (30..600, default 150) sets a PNG's resolution.
// Wrong arguments (an option given twice among them) and a target that is refused (its
// folder cannot be written; a folder, a device, a FIFO: kTargetRefused) give a message
// and status 2; a
// missing font and a failed write (a full disk) give status 1. Nothing is written then,
// nor when drawing fails, and an earlier file of the name stays as it was.

#include <ostream>

#include "teacher/command_args.hpp"

namespace q4 {

int sheet_command(CommandArgs args, std::ostream& out, std::ostream& err);

}  // namespace q4
