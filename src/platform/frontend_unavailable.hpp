#pragma once
#include <stdexcept>

namespace q4 {

// A front end that cannot start (no terminal, no display); the message says why.
struct FrontendUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace q4
