#include "platform/standard_output.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <system_error>

namespace q4 {

int close_standard_output(std::string_view program, int status) {
    errno = 0;
    std::cout.flush();
    const bool flush_failed = !std::cout.good() || std::fflush(stdout) != 0;
    const int flush_error = flush_failed ? errno : 0;
    const bool stream_failed = flush_failed || std::ferror(stdout) != 0;
    // The descriptor rather than the stream is closed, so that the flushes at exit still
    // find a valid (and empty) stream.
    errno = 0;
    const bool close_failed = ::close(STDOUT_FILENO) != 0;
    const int close_error = errno;
    // A standard output that was closed from the start (EBADF) is no loss by itself: only
    // if something was to be written to it, and then the flush has failed already.
    if (!stream_failed && !(close_failed && close_error != EBADF)) return status;
    const int error = stream_failed ? flush_error : close_error;
    std::cerr << program << ": write error";
    if (error != 0) std::cerr << ": " << std::generic_category().message(error);
    std::cerr << "\n";
    return status != 0 ? status : 1;
}

}  // namespace q4
