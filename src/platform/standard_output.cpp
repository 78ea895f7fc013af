#include "platform/standard_output.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace q4 {

int close_standard_output(std::string_view program, int status, bool lost_before) {
    // A caller's own flush that failed left its reason in errno.
    const int error_before = lost_before ? errno : 0;
    errno = 0;
    const bool flush_failed = std::fflush(stdout) != 0 || lost_before;
    const int flush_error = error_before != 0 ? error_before : flush_failed ? errno : 0;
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
    std::string message = std::string(program) + ": write error";
    if (error != 0) message += ": " + std::generic_category().message(error);
    message += "\n";
    std::fputs(message.c_str(), stderr);
    return status != 0 ? status : 1;
}

}  // namespace q4
