#include "platform/start_signals.hpp"

#include <signal.h>

namespace q4 {

void set_start_signals() {
    ::signal(SIGXFSZ, SIG_IGN);
    ::signal(SIGCHLD, SIG_DFL);
}

}  // namespace q4
