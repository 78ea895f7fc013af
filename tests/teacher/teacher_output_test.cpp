#include <gtest/gtest.h>

#include <string>

#include "support/teacher_run.hpp"
#include "support/temp_dir.hpp"
#include "teacher/answers.hpp"

namespace q4 {
namespace {

using testing::run_teacher_binary;

class TeacherOutput : public ::testing::Test {
protected:
    testing::TempDir dir_;
};

TEST_F(TeacherOutput, AnOutputThatCannotBeWrittenIsAFailure) {
    struct Case {
        const char* command;
        const char* message;
    };
    for (const Case& c :
         {Case{" answers > /dev/full", "q4-teacher: write error: No space left on device\n"},
          Case{" answers >&-", "q4-teacher: write error: Bad file descriptor\n"},
          // Written in pieces while the table is made: the reason is gone by the end.
          Case{" variants --json > /dev/full", "q4-teacher: write error"}}) {
        const auto r = run_teacher_binary(c.command, dir_.path());
        EXPECT_EQ(r.status, 1) << c.command;
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << c.command << ": " << r.err;
    }
}

TEST_F(TeacherOutput, AnOutputThatGetsThroughIsAsBefore) {
    const auto r = run_teacher_binary(" answers --variant 7 > out.txt", dir_.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(testing::read_file(dir_ / "out.txt"), answers_table(7));
    // A usage error keeps its own status.
    EXPECT_EQ(run_teacher_binary(" answers --variant 0 > /dev/full", dir_.path()).status, 2);
}

}  // namespace
}  // namespace q4
