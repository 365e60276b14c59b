// The menu bar: choice codes by keyboard and by mouse; Esc closes without an event.
#include "fixture.h"

namespace tallyhawk::screen::testing {
namespace {

class MenuTest : public ToolkitTest {
 protected:
  // The fill puts character 177 in every cell of the 25 by 80 screen, which
  // PullDownStaysDrawnUntilClosed reads back once a pull-down is gone. The menus must be loaded
  // before the bar can be shown.
  void SetUp() override {
    ToolkitTest::SetUp();
    tk->FillArea(1, 1, 25, 80, 177, 19);
    tk->LoadMenus();
    tk->ShowMenuBar();
  }
  // Runs the script and returns the code of the chosen item (0 when none).
  int Choose() {
    const Event e = tk->WaitEvent();
    // Any other event comes back negated, so it can never be taken for a choice code, which is
    // positive. An Enter that reaches the program gives -static_cast<int>(Event::Enter).
    return e == Event::MenuChoice ? tk->MenuChoice() : -static_cast<int>(e);
  }
};

TEST_F(MenuTest, ChoiceCodesByKeyboard) {
  struct Case {
    const char* how;
    std::function<void(ScriptedBackend&)> keys;
    int code;
  };
  // Down from 101 and Up wrapping from it both end on 106. So in these menus 106 is the item after
  // the separator and also the last item of the first pull-down.
  const Case cases[] = {
      {"F10 Enter",
       [](auto& b) {
         b.PushKey(Key::F10);
         b.PushKey(Key::Enter);
       },
       101},
      {"F10 Down Enter skips the separator",
       [](auto& b) {
         b.PushKey(Key::F10);
         b.PushKey(Key::Down);
         b.PushKey(Key::Enter);
       },
       106},
      {"F10 Up wraps to the last item",
       [](auto& b) {
         b.PushKey(Key::F10);
         b.PushKey(Key::Up);
         b.PushKey(Key::Enter);
       },
       106},
      {"F10 Right Down Enter",
       [](auto& b) {
         b.PushKey(Key::F10);
         b.PushKey(Key::Right);
         b.PushKey(Key::Down);
         b.PushKey(Key::Enter);
       },
       202},
      {"F10 Left wraps to the last pull-down",
       [](auto& b) {
         b.PushKey(Key::F10);
         b.PushKey(Key::Left);
         b.PushKey(Key::Enter);
       },
       201},
      {"Alt+D then the item's letter",
       [](auto& b) {
         b.PushAlt('d');
         b.PushChar('l');
       },
       202},
      {"Alt+F then x",
       [](auto& b) {
         // The Alt letter and the item letter match whatever their case: 'd' and 'l' above work
         // just as 'F' and 'X' do here.
         b.PushAlt('F');
         b.PushChar('X');
       },
       106},
      {"a letter that no item has is ignored",
       [](auto& b) {
         b.PushAlt('f');
         // 'q' matches no item and is dropped, which leaves the pull-down open for 'i' to choose
         // 101.
         b.PushChar('q');
         b.PushChar('i');
       },
       101},
  };
  for (const Case& c : cases) {
    c.keys(b);
    EXPECT_EQ(Choose(), c.code) << c.how;
    // A chosen pull-down stays drawn until it is closed, so each case closes it and the next
    // script starts from the bar alone.
    tk->CloseMenu();
  }
}

TEST_F(MenuTest, ChoiceCodesByMouse) {
  tk->Flush();
  const size_t data = b.RowText(1).find("Data");
  ASSERT_NE(data, std::string::npos);
  b.PushClick(1, static_cast<int>(data) + 2);  // the title opens the pull-down
  // Actions run between inputs while WaitEvent waits, so this check sees the open pull-down. Its
  // first item is on row 3, and its second item, clicked next, is on row 4.
  b.PushAction([&] { EXPECT_NE(b.RowText(3).find("Schedule"), std::string::npos); });
  b.PushClick(4, static_cast<int>(data) + 3);  // the second item
  EXPECT_EQ(Choose(), 202);

  tk->CloseMenu();
  b.PushClick(1, 4);    // File
  // The outside click only closes the menu, so the first event is the Enter, which Choose returns
  // negated.
  b.PushClick(20, 70);  // outside: closes the menu, no event
  b.PushKey(Key::Enter);
  EXPECT_EQ(Choose(), -static_cast<int>(Event::Enter));
}

TEST_F(MenuTest, EscClosesTheMenuAndIsNotAnEvent) {
  b.PushKey(Key::F10);
  b.PushKey(Key::Esc);
  // The first Esc has already closed the pull-down when this runs, so row 3 no longer shows its
  // first item.
  b.PushAction([&] { EXPECT_EQ(b.RowText(3).find("Information"), std::string::npos); });
  b.PushKey(Key::Esc);
  EXPECT_EQ(tk->WaitEvent(), Event::Esc) << "only the second Esc reaches the program";
}

TEST_F(MenuTest, PullDownStaysDrawnUntilClosed) {
  b.PushAlt('f');
  b.PushKey(Key::Enter);
  ASSERT_EQ(tk->WaitEvent(), Event::MenuChoice);
  // Flush sends the current screen to the backend before its rows are read.
  tk->Flush();
  EXPECT_NE(b.RowText(3).find("Information"), std::string::npos);
  tk->CloseMenu();
  tk->Flush();
  EXPECT_EQ(b.RowText(3).find("Information"), std::string::npos);
  EXPECT_EQ(b.At(3, 5).ch, 177) << "the desktop is back beneath";
}

TEST_F(MenuTest, CurrentItemIsMarkedForMonochromeTerminals) {
  b.PushKey(Key::F10);
  b.PushAction([&] {
    const std::string row = b.RowText(3);
    const int col = static_cast<int>(row.find("Information"));
    EXPECT_TRUE(b.At(3, col + 1).mark);
    EXPECT_FALSE(b.At(5, col + 1).mark) << "Exit is not current";
  });
  b.PushKey(Key::Esc);
  // Esc closes the menu and Enter gives WaitEvent an event to return, so the queued action runs.
  // An empty script throws ScriptExhausted instead, as the last test shows.
  b.PushKey(Key::Enter);
  tk->WaitEvent();
}

TEST_F(MenuTest, F1ShowsThePullDownsHelpAboveItAndTheMenuStaysOpen) {
  b.PushKey(Key::F10);
  b.PushKey(Key::F1);
  b.PushAction([&] {
    EXPECT_NE(b.Text().find("line 1"), std::string::npos) << "screen 57, named by the File menu";
    EXPECT_EQ(b.At(4, 6).ch, 'l') << "the help is drawn over the pull-down";
  });
  b.PushKey(Key::Esc);  // closes the help only
  b.PushAction([&] { EXPECT_NE(b.RowText(3).find("Information"), std::string::npos); });
  b.PushKey(Key::Right);
  b.PushKey(Key::F1);  // Data names no help: the bell
  b.PushKey(Key::Enter);
  // After Right the first item of Data is current, so Enter chooses 201. The one beep comes from
  // the second F1.
  EXPECT_EQ(Choose(), 201);
  EXPECT_EQ(b.Beeps(), 1);
}

TEST_F(MenuTest, HotLettersAreMarkedForMonochromeTerminals) {
  b.PushKey(Key::F10);
  b.PushAction([&] {
    // Text takes a 1-based row and column, so this walks row 3 from column 1 until the 11
    // characters there spell Information.
    int info = 1;
    while (info < 70 && Text(3, info, 11) != "Information") ++info;
    EXPECT_TRUE(b.At(3, info).hot) << "I of Information";
    EXPECT_FALSE(b.At(3, info + 1).hot);
    EXPECT_TRUE(b.At(1, 3).hot) << "F of File";
    EXPECT_FALSE(b.At(1, 4).hot);
  });
  b.PushKey(Key::Esc);
  b.PushKey(Key::Enter);
  tk->WaitEvent();
}

TEST_F(MenuTest, HiddenBarOpensNothing) {
  tk->HideMenuBar();
  b.PushKey(Key::F10);
  b.PushAlt('f');
  // With the bar hidden, F10 and Alt+f open nothing and reach the program as two plain key events.
  EXPECT_EQ(tk->WaitEvent(), Event::OtherKey);
  EXPECT_EQ(tk->WaitEvent(), Event::OtherKey);
}

TEST(EventCodes, KeysMapToTheirNumbers) {
  const LibraryFolder dir;
  ScriptedBackend b;
  Toolkit tk(b, dir.path());
  const std::pair<Key, int> keys[] = {{Key::Enter, 15}, {Key::Esc, 16},       {Key::F1, 18},
                                      {Key::Left, 101}, {Key::Right, 102},    {Key::Up, 103},
                                      {Key::Down, 104}, {Key::PgUp, 105},     {Key::PgDn, 106},
                                      {Key::Home, 107}, {Key::End, 108},      {Key::Ins, 109},
                                      {Key::Del, 110},  {Key::CtrlHome, 111}, {Key::CtrlEnd, 112},
                                      {Key::F5, 1},     {Key::Tab, 1}};
  for (const auto& [key, code] : keys) {
    b.PushKey(key);
    EXPECT_EQ(static_cast<int>(tk.WaitEvent()), code);
  }
  // A resize gives no event of its own, so the next WaitEvent returns the event for 'z' and the
  // one after finds the script empty.
  b.PushResize();  // a resize only redraws
  b.PushChar('z');
  EXPECT_EQ(tk.WaitEvent(), Event::OtherKey);
  EXPECT_THROW(tk.WaitEvent(), ScriptExhausted);
}

}  // namespace
}  // namespace tallyhawk::screen::testing
