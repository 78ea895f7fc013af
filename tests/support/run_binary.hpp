#pragma once
// Runs a shell command line (one of the built programs, Q4_BINARY or Q4_TEACHER_BINARY)
// in a given folder, and keeps what it said on standard error.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.hpp"

namespace q4::testing {

struct BinaryRun {
    int status = -1;  // -1 when the shell did not end normally
    std::string err;
};

inline BinaryRun run_shell(const std::string& command, const std::filesystem::path& dir) {
    const std::filesystem::path err = dir / "stderr.txt";
    const std::string line =
        "cd '" + dir.string() + "' && (" + command + ") 2> '" + err.string() + "'";
    const int w = std::system(line.c_str());
    BinaryRun r;
    if (w != -1 && WIFEXITED(w)) r.status = WEXITSTATUS(w);
    r.err = read_file(err);
    return r;
}

}  // namespace q4::testing
