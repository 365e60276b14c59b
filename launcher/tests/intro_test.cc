/*
 * Tests RunIntro against a scripted backend and a RecordingProcess. The process logs Exec calls
 * instead of replacing the program and can throw TransferError. The tests check the drawn frame,
 * text rows and colours. They also check that only Space leads to the hand-over, after the backend
 * is suspended, and that a failed exec gives status 1 with the help text.
 */
#include "intro.h"

#include <gtest/gtest.h>

#include <sstream>

#include "screen/scripted_backend.h"

namespace tallyhawk::launcher {
namespace {

using screen::Key;

class RecordingProcess : public screen::Process {
 public:
  explicit RecordingProcess(bool fail = false) : fail_(fail) {}
  // Recording instead of replacing the program lets RunIntro return 0 on success.
  void Exec(std::string_view program) override {
    execs.emplace_back(program);
    if (fail_) throw screen::TransferError("cannot start hcmain: No such file or directory");
  }
  int Run(const std::vector<std::string>&) override { return 0; }
  std::vector<std::string> execs;

 private:
  bool fail_;
};

std::string Row(const screen::ScriptedBackend& b, int row) { return b.RowText(row); }

TEST(Intro, DisclaimerRowsAndFrame) {
  screen::ScriptedBackend b;
  RecordingProcess p;
  b.PushChar(' ');
  std::ostringstream err;
  ASSERT_EQ(RunIntro(b, p, err), 0);

  const std::string across = [] {
    std::string s;
    // 78 horizontals fill the 80 columns between the two corners; the backend's row text shows the
    // frame as UTF-8 box drawing.
    for (int i = 0; i < 78; ++i) s += "═";
    return s;
  }();
  EXPECT_EQ(Row(b, 1), "╔" + across + "╗");
  EXPECT_EQ(Row(b, 25), "╚" + across + "╝");
  // Text rows: the frame's side lines at columns 1 and 80, the text between.
  const std::pair<int, std::string> rows[] = {
      {7, "                          Tallyhawk-Pro Football"},
      {16, "    Proceeding from here indicates your acceptance to use this software"},
      {17, "    only for legal purposes.  The authors will not be liable for any direct"},
      {18, "    or indirect damages resulting from the usage of this software. "},
      {20, "    All information presented and derived is for ENTERTAINMENT and"},
      {21, "    NEWSMATTER ONLY. "},
      {23, "    If you agree to the conditions outlined above press <Space> to continue"},
      {2, ""}, {15, ""}, {19, ""}, {22, ""}, {24, ""},
  };
  for (const auto& [row, text] : rows) {
    std::string expected = "║" + text;
    while (expected.size() < 3 + 78) expected += ' ';  // "║" is 3 bytes in UTF-8
    expected += "║";
    EXPECT_EQ(Row(b, row), expected) << "row " << row;
  }
  // Yellow on blue everywhere, frame included.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(b.At(r, c).attr, 30) << r << "," << c;
}

TEST(Intro, OnlySpaceHandsOverToHcmain) {
  screen::ScriptedBackend b;
  RecordingProcess p;
  b.PushKey(Key::Enter);
  b.PushKey(Key::Esc);
  b.PushText("yYnq");
  b.PushKey(Key::F1);
  b.PushClick(23, 60);
  b.PushAlt('x');
  b.PushResize();
  // Runs after every input above is consumed and before Space, checking that nothing has been
  // handed over yet.
  b.PushAction([&] {
    EXPECT_TRUE(p.execs.empty()) << "no key but Space continues";
    EXPECT_FALSE(b.Suspended());
  });
  b.PushChar(' ');
  std::ostringstream err;
  EXPECT_EQ(RunIntro(b, p, err), 0);
  EXPECT_EQ(p.execs, std::vector<std::string>{"hcmain"});
  EXPECT_TRUE(b.Suspended()) << "the terminal is released before the hand-over";
  EXPECT_EQ(err.str(), "");
}

TEST(Intro, MissingHcmainRestoresTheTerminalAndSaysSo) {
  screen::ScriptedBackend b;
  // The failing process throws as a missing hcmain would.
  RecordingProcess p(/*fail=*/true);
  b.PushChar(' ');
  std::ostringstream err;
  EXPECT_EQ(RunIntro(b, p, err), 1);
  EXPECT_TRUE(b.Suspended());
  EXPECT_NE(err.str().find("cannot start hcmain"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("same folder as hcintro"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace tallyhawk::launcher
