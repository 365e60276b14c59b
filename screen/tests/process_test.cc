// Running a child in the same terminal, and the failures of replacing this program
// by a sibling (the hand-over itself is exercised end to end by hcintro's tmux test).
#include "screen/process.h"

#include <gtest/gtest.h>

namespace tallyhawk::screen {
namespace {

TEST(Process, ProgramDirIsTheExecutablesFolder) {
  EXPECT_TRUE(std::filesystem::exists(ProgramDir() / "screen_tests"));
}

TEST(Process, RunWaitsAndGivesTheExitStatus) {
  SystemProcess p;
  EXPECT_EQ(p.Run({"/bin/sh", "-c", "exit 3"}), 3);
  EXPECT_EQ(p.Run({"/bin/true"}), 0);
  EXPECT_EQ(p.Run({"/nonexistent/program"}), -1) << "could not start";
  EXPECT_EQ(p.Run({}), -1);
}

TEST(Process, ExecOfAMissingSiblingNamesItAndTheReason) {
  SystemProcess p;
  try {
    p.Exec("no-such-program");
    FAIL();
  } catch (const TransferError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find((ProgramDir() / "no-such-program").string()), std::string::npos) << what;
    EXPECT_NE(what.find("No such file or directory"), std::string::npos) << what;
  }
  // Only a name beside this program: never a path, never a PATH look-up.
  EXPECT_THROW(p.Exec("../bin/sh"), TransferError);
  EXPECT_THROW(p.Exec("/bin/sh"), TransferError);
  EXPECT_THROW(p.Exec(""), TransferError);
}

}  // namespace
}  // namespace tallyhawk::screen
