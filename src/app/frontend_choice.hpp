#pragma once
#include <memory>
#include <stdexcept>

#include "app/command_line.hpp"
#include "platform/frontend.hpp"

namespace q4 {

// A front end that cannot start; main reports it and ends with status 101.
struct FrontendUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::unique_ptr<Frontend> make_frontend(const CommandLine& cl);

}  // namespace q4
