// Pick lists over the shared list: layout row by row, preselection, keyboard, mouse.
#include "fixture.h"

namespace tallyhawk::screen::testing {
namespace {

class PickListTest : public ToolkitTest {
 protected:
  void Fill(int n) {
    auto& list = tk->SharedList();
    for (int i = 1; i <= n; ++i) list[static_cast<size_t>(i)] = "E" + std::to_string(i);
  }
};

TEST_F(PickListTest, EntriesGoRowByRowInColumns) {
  Fill(6);  // six names: 2 columns of 3 rows, as the team picker asks
  b.PushAction([&] {
    auto cell = [](std::string s) {
      s.resize(15, ' ');
      return s;
    };
    EXPECT_EQ(Text(7, 5, 30), cell(" E1") + cell(" E2"));
    EXPECT_EQ(Text(8, 5, 30), cell(" E3") + cell(" E4"));
    EXPECT_EQ(Text(9, 5, 30), cell(" E5") + cell(" E6"));
    EXPECT_EQ(b.At(6, 4).ch, 218) << "framed box at row 6, column 4";
    EXPECT_EQ(b.At(6, 4 + 31).ch, 191) << "2 columns of 15 and the frame";
    EXPECT_NE(b.At(7, 5).attr, b.At(7, 20).attr) << "the current entry stands out";
    EXPECT_TRUE(b.At(7, 5).mark) << "entry 1 preselected";
    EXPECT_FALSE(b.At(7, 20).mark);
  });
  b.PushKey(Key::Down);   // E3
  b.PushKey(Key::Right);  // E4
  b.PushKey(Key::Enter);
  EXPECT_EQ(tk->PickList(6, 4, 3 + 3, 2, 15, 1, 6), 4);
  EXPECT_EQ(tk->OpenWindowCount(), 0) << "the list closes itself";
}

TEST_F(PickListTest, PreselectCancelAndEnds) {
  Fill(8);
  struct Case {
    const char* how;
    int preselect;
    std::vector<Key> keys;
    int picked;
  };
  const Case cases[] = {
      {"Enter takes the preselected entry", 5, {Key::Enter}, 5},
      {"Esc cancels", 5, {Key::Down, Key::Esc}, 0},
      {"End", 1, {Key::End, Key::Enter}, 8},
      {"Home", 7, {Key::Home, Key::Enter}, 1},
      {"moves stop at the last entry", 8, {Key::Right, Key::Down, Key::Enter}, 8},
      {"a preselection out of range starts at entry 1", 40, {Key::Enter}, 8},
  };
  for (const Case& c : cases) {
    for (Key k : c.keys) b.PushKey(k);
    EXPECT_EQ(tk->PickList(2, 15, 4, 1, 18, c.preselect, 8), c.picked) << c.how;
  }
}

TEST_F(PickListTest, MouseClickPicksAndWheelScrolls) {
  Fill(30);                   // 5 columns of 4 cells, 3 rows shown: the list scrolls
  b.PushClick(3, 2 + 8 + 1);  // second row, third column: entry 8
  EXPECT_EQ(tk->PickList(1, 1, 5, 5, 4, 1, 30), 8);

  b.PushWheel(false);
  b.PushWheel(false);
  b.PushAction([&] { EXPECT_EQ(Text(2, 2, 4), " E11"); });
  b.PushClick(2, 3);  // the top row now shows entries 11 to 15
  EXPECT_EQ(tk->PickList(1, 1, 5, 5, 4, 1, 30), 11);

  b.PushClick(20, 60);  // outside the list: cancelled
  EXPECT_EQ(tk->PickList(1, 1, 5, 5, 4, 1, 30), 0);
}

TEST_F(PickListTest, ScrollsToKeepTheCurrentEntryShown) {
  Fill(20);
  b.PushAction([&] { EXPECT_EQ(Text(3, 2, 4), " E18"); });  // preselected 18 is visible
  b.PushKey(Key::PgUp);
  b.PushResize();  // a resize in the middle redraws the same list
  b.PushAction([&] { EXPECT_EQ(Text(2, 2, 4), " E16"); });
  b.PushKey(Key::Enter);
  EXPECT_EQ(tk->PickList(1, 1, 4, 1, 10, 18, 20), 16);
}

TEST_F(PickListTest, TypingALetterJumpsToTheEntry) {
  auto& list = tk->SharedList();
  list[1] = "Bears";
  list[2] = "Bengals";
  list[3] = "Colts";
  b.PushChar('c');
  b.PushKey(Key::Enter);
  EXPECT_EQ(tk->PickList(2, 2, 5, 1, 12, 1, 3), 3);
  b.PushChar('b');  // from Bears the next B is Bengals
  b.PushKey(Key::Enter);
  EXPECT_EQ(tk->PickList(2, 2, 5, 1, 12, 1, 3), 2);
}

TEST_F(PickListTest, F1ShowsTheListsHelpAndTheListGoesOn) {
  Fill(3);
  b.PushKey(Key::Down);
  b.PushKey(Key::F1);
  b.PushAction([&] { EXPECT_NE(b.Text().find("line 1"), std::string::npos) << "screen 57"; });
  b.PushKey(Key::Esc);  // closes the help, not the list
  b.PushAction([&] { EXPECT_EQ(b.Text().find("line 1"), std::string::npos); });
  b.PushKey(Key::Enter);
  EXPECT_EQ(tk->PickList(6, 4, 5, 1, 10, 1, 3, 57), 2);
  EXPECT_EQ(tk->OpenWindowCount(), 0);

  b.PushKey(Key::F1);  // a list without help rings the bell
  b.PushKey(Key::Enter);
  EXPECT_EQ(tk->PickList(6, 4, 5, 1, 10, 1, 3), 1);
  EXPECT_EQ(b.Beeps(), 1);
}

TEST_F(PickListTest, EmptyListReturnsAtOnce) {
  EXPECT_EQ(tk->PickList(2, 2, 5, 1, 12, 1, 0), 0);
  EXPECT_EQ(b.Pending(), 0u);
}

}  // namespace
}  // namespace tallyhawk::screen::testing
