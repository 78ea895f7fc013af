#pragma once
#include <memory>

#include "app/command_line.hpp"
#include "platform/frontend.hpp"
#include "platform/frontend_unavailable.hpp"

namespace q4 {

// The front end the command line asks for: --script, --window, --terminal, or, by
// default, the window where the program was built with SDL2 and a display is present and
// the terminal otherwise. Throws FrontendUnavailable when it cannot start; main reports it
// and ends with kStatusNoFrontend (101). A script that cannot be read throws std::invalid_argument.
std::unique_ptr<Frontend> make_frontend(const CommandLine& cl);

}  // namespace q4
