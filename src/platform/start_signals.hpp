#pragma once
// The signal dispositions both programs set before they write anything, whatever the
// process that started them left behind through exec.

namespace q4 {

// SIGXFSZ is ignored: a write past the limit on the size of files (ulimit -f) then fails
// with EFBIG, which the writers answer as they answer a full disk, instead of ending the
// process with half a block written, a temporary file left or the terminal raw.
// SIGCHLD is set to its default: an inherited SIG_IGN would let the kernel reap the
// printing command and take its exit status with it.
void set_start_signals();

}  // namespace q4
