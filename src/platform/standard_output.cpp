#include "platform/standard_output.hpp"

#include <stdio_ext.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <system_error>

namespace q4 {

int close_standard_output(std::string_view program, int status) {
    errno = 0;
    std::cout.flush();
    const bool stream_failed = !std::cout.good() || std::ferror(stdout) != 0;
    const int flush_error = stream_failed ? errno : 0;
    const bool pending = __fpending(stdout) != 0;
    errno = 0;
    const bool close_failed = std::fclose(stdout) != 0;
    const int error = close_failed ? errno : flush_error;
    // A standard output closed from the start (EBADF) is no loss when nothing was written.
    if (!stream_failed && !(close_failed && (pending || error != EBADF))) return status;
    std::cerr << program << ": write error";
    if (error != 0) std::cerr << ": " << std::generic_category().message(error);
    std::cerr << "\n";
    return status != 0 ? status : 1;
}

}  // namespace q4
