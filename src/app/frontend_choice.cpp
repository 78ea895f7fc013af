#include "app/frontend_choice.hpp"

#include "platform/script_frontend.hpp"

namespace q4 {

std::unique_ptr<Frontend> make_frontend(const CommandLine& cl) {
    if (cl.frontend == FrontendChoice::Script)
        return std::make_unique<ScriptFrontend>(ScriptFrontend::read_script(cl.script));
    throw FrontendUnavailable("only the script mode exists yet: q4 --script FILE");
}

}  // namespace q4
