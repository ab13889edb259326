#include "platform/posix/command_line.hpp"

#include <gtest/gtest.h>

namespace {

// A restart that cannot start the new process is a failure, and says so; it used to end with 0.
TEST(StartAgain, ExitsNonZeroWithAMessageWhenTheProgramCannotBeStarted) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(fw::start_again("/nonexistent/program", {"/nonexistent/program", "--x"}, 101),
              ::testing::ExitedWithCode(101), "cannot start the program again: No such file or directory");
  EXPECT_EXIT(fw::start_again(fw::kOwnProgram, {}, 101), ::testing::ExitedWithCode(101),
              "cannot start the program again: its command line is unknown");
}

}  // namespace
