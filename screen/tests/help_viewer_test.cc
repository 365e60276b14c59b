// The help viewer scrolls long help and closes on Enter, Esc or F1.
#include "fixture.h"

namespace tallyhawk::screen::testing {
namespace {

class HelpViewerTest : public ToolkitTest {
 protected:
  // Screen 57: 4 rows inside (rows 4 to 7), 10 help lines.
  std::string FirstLine() { return Text(4, 6, 7); }
};

TEST_F(HelpViewerTest, KeysAndWheelScrollWithinBounds) {
  tk->ShowScreen(57);
  struct Step {
    Key key;
    const char* top;
  };
  const Step steps[] = {
      {Key::Up, "line 1 "},        {Key::Down, "line 2 "}, {Key::PgDn, "line 6 "},
      {Key::PgDn, "line 7 "},      {Key::Down, "line 7 "}, {Key::Home, "line 1 "},
      {Key::End, "line 7 "},       {Key::PgUp, "line 3 "}, {Key::WheelUp, "line 1 "},
      {Key::WheelDown, "line 4 "},
  };
  for (const Step& s : steps) {
    b.PushKey(s.key);
    b.PushAction(
        [&, s] { EXPECT_EQ(FirstLine(), s.top) << "after key " << static_cast<int>(s.key); });
  }
  b.PushAction([&] {
    EXPECT_EQ(b.At(4, 34).ch, 24) << "more above";
    EXPECT_EQ(b.At(7, 34).ch, 25) << "more below";
  });
  b.PushKey(Key::Enter);
  tk->HelpViewer();
  EXPECT_EQ(tk->OpenWindowCount(), 0);
}

TEST_F(HelpViewerTest, ClosesOnEscF1AndAClickOutside) {
  for (const Input& close : {Input{Key::Esc}, Input{Key::F1}, Input{Key::Click, 0, 20, 70}}) {
    tk->ShowScreen(57);
    b.PushChar('x');     // other keys do nothing
    b.PushClick(5, 10);  // a click inside neither
    if (close.key == Key::Click)
      b.PushClick(close.row, close.col);
    else
      b.PushKey(close.key);
    tk->HelpViewer();
    EXPECT_EQ(tk->OpenWindowCount(), 0);
    EXPECT_EQ(b.Pending(), 0u);
  }
}

}  // namespace
}  // namespace tallyhawk::screen::testing
