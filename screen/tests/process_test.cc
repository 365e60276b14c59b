// Running a child in the same terminal, and the failures of replacing this program
// by a sibling (the hand-over itself is exercised end to end by hcintro's tmux test).
#include "screen/process.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tallyhawk::screen {
namespace {

TEST(CommandLine, OnlyHelpIsAnsweredAndAnythingElseRefused) {
  struct Case {
    std::vector<std::string> args;
    std::optional<int> status;
    const char* out;
    const char* err;
  };
  const Case cases[] = {
      {{}, std::nullopt, "", ""},
      {{"--help"}, 0, "usage: prog\n", ""},
      {{"-h"}, 0, "usage: prog\n", ""},
      {{"--version"},
       2,
       "",
       "prog: no argument '--version' (it takes none but --help)\n\nusage: prog\n"},
      {{"--help", "x"},
       2,
       "",
       "prog: no argument '--help' (it takes none but --help)\n\nusage: prog\n"},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv;
    for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    std::ostringstream out, err;
    EXPECT_EQ(AnswerCommandLine(argv, "prog", "usage: prog\n", out, err), c.status);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
  }
  const std::string usage = DataFolderUsage("/opt/th");
  EXPECT_NE(usage.find("/opt/th/tallyhawk init DIR"), std::string::npos) << usage;
  EXPECT_NE(usage.find("current directory"), std::string::npos) << usage;
}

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
