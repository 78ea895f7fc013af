// libFuzzer target: a random student (tests/support/random_student.hpp) whose every
// decision, from the variant to each changed line, is read from the fuzzer's input, so
// that coverage steers the students into the screens they have not reached yet. Every run
// must end soundly (tests/support/dialogue_trial.hpp).

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzz_check.hpp"
#include "support/dialogue_trial.hpp"

namespace {

// Written once per process, removed at its end: the trials read the group file when
// their student has one, and record into the folder now and then.
struct GroupFile {
    GroupFile()
        : path(q4::testing::trial_group_file(std::filesystem::temp_directory_path() /
                                             ("q4-dialogue-fuzz-" + std::to_string(::getpid())))) {}
    ~GroupFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        std::filesystem::remove_all(record, ec);
    }
    const std::filesystem::path path;
    const std::filesystem::path record = path.string() + "-record";
};

const GroupFile& files() {
    static const GroupFile file;
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    q4::testing::ByteChoices choices(data, size);
    const q4::testing::TrialOutcome t = q4::testing::random_trial(choices, files().path, files().record);
    if (!t.failure.empty()) {
        std::fprintf(stderr, "%s: %s\nlines typed:\n", t.what.c_str(), t.failure.c_str());
        for (const std::string& l : t.typed) std::fprintf(stderr, "  [%s]\n", l.c_str());
    }
    FUZZ_CHECK(t.failure.empty(), "a random student's run did not end soundly");
    return 0;
}
