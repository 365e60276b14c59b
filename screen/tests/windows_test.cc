// The window stack: save-under, hide and show again, screens from the library, and
// printing inside a window.
#include "fixture.h"

namespace tallyhawk::screen::testing {
namespace {

class WindowsTest : public ToolkitTest {
 protected:
  // A desktop with a pattern, so that a restore that misses a cell shows.
  void PatternDesktop() {
    // Each cell gets a letter from (r * 7 + c) % 26 and an attribute from (r + c) % 128, so
    // neighbouring cells differ in both; row 1, column 1 gives 'a' + 8, which is 'i', with
    // attribute 2.
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c)
        tk->FillArea(r, c, r, c, static_cast<uint8_t>('a' + (r * 7 + c) % 26), (r + c) % 128);
    // Flushing first means desktop_ is a copy of the pattern as it reached the back-end, which the
    // tests later compare cell by cell.
    tk->Flush();
    desktop_ = b.Shown();
  }
  ScreenModel desktop_;
};

// Two windows are stacked here, screen 3 and a plain window on top of it. Each close must bring
// back exactly the layer beneath, not just blank the area.
TEST_F(WindowsTest, CloseRestoresWhatWasBeneath) {
  PatternDesktop();
  tk->ShowScreen(3);
  tk->OpenWindow(8, 15, 5, 20);
  tk->PrintAt(1, 1, 79, "over everything");
  tk->Flush();
  EXPECT_EQ(Text(8, 15, 15), "over everything");
  EXPECT_EQ(tk->OpenWindowCount(), 2);

  tk->CloseWindow();
  tk->Flush();
  EXPECT_EQ(Text(6, 12, 5), "Fixed") << "the screen beneath is back";
  // Cell (8, 15) lies inside screen 3, which spans rows 5 to 14 and columns 10 to 39. It must show
  // that screen's own blank, not the text of the closed window.
  EXPECT_EQ(Shown(8, 15).ch, ' ');
  tk->CloseWindow();
  tk->Flush();
  EXPECT_EQ(b.Shown().Text(), desktop_.Text());
  // This compares every cell, attributes included, against the snapshot; ASSERT stops at the first
  // mismatch and reports its coordinates.
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) ASSERT_EQ(Shown(r, c), desktop_.at(r, c)) << r << "," << c;
  EXPECT_EQ(tk->OpenWindowCount(), 0);
  tk->CloseWindow();  // nothing open: the desktop stays
  EXPECT_EQ(tk->OpenWindowCount(), 0);
}

TEST_F(WindowsTest, HideKeepsContentsAndShowAgainPlacesThemAnywhere) {
  PatternDesktop();
  const WindowId editor = tk->ShowScreen(3);
  tk->PrintAt(3, 2, 31, "slot 4");
  // The hidden window stays in the stack with its cells, so it still counts as open, but Compose
  // skips it.
  tk->HideWindow(editor);
  tk->Flush();
  EXPECT_EQ(b.Shown().Text(), desktop_.Text()) << "hidden: the screen beneath shows";

  // Another window opened and closed meanwhile (a picker) leaves no trace.
  tk->ShowScreen(4);
  tk->PrintAt(1, 1, 47, "picker");
  tk->CloseWindow();

  // The editor moves to rows 3 to 12 and columns 8 to 37. Its inside starts at (4, 9), so "Fixed"
  // at inside (1, 2) lands at (4, 10), and "slot 4" at inside (3, 2) lands at (6, 10).
  tk->ShowWindowAgain(editor, 3, 8, 10, 30);
  tk->Flush();
  EXPECT_EQ(Text(4, 10, 5), "Fixed");
  EXPECT_EQ(Text(6, 10, 6), "slot 4");
  EXPECT_EQ(Shown(3, 8).ch, 201) << "double frame's corner at the new place";
  EXPECT_EQ(Shown(14, 20), desktop_.at(14, 20)) << "the old place is free again";
  tk->PrintAt(1, 1, 31, "current");  // it is the current window again
  tk->Flush();
  EXPECT_EQ(Text(4, 9, 7), "current");
}

// Screen 3's frame corners are at (5, 10) and (14, 39), a 10 by 30 box with an 8 by 28 inside.
TEST_F(WindowsTest, ScreenHasFrameTitleTextsAndColours) {
  tk->ShowScreen(3);
  tk->Flush();
  EXPECT_EQ(Shown(5, 10).ch, 201);
  EXPECT_EQ(Shown(5, 39).ch, 187);
  EXPECT_EQ(Shown(14, 10).ch, 200);
  EXPECT_EQ(Shown(14, 39).ch, 188);
  EXPECT_EQ(Shown(5, 10).attr, 30) << "frame attribute";
  EXPECT_NE(b.RowText(5).find(" Three "), std::string::npos);
  EXPECT_EQ(Text(6, 12, 5), "Fixed") << "row 1, column 2 inside the frame";
  EXPECT_EQ(Shown(6, 12).attr, 31);
}

TEST_F(WindowsTest, UnknownScreenShowsScreenZero) {
  tk->ShowScreen(999);
  tk->Flush();
  EXPECT_NE(b.RowText(10).find("Missing"), std::string::npos);
  EXPECT_EQ(tk->OpenWindowCount(), 1);
}

// Each of the five positions falls outside the 8 by 28 inside, so each one beeps once. The cursor
// stays at inside (2, 3), which is screen cell (7, 13).
TEST_F(WindowsTest, CursorOutsideTheWindowBeepsAndStays) {
  tk->ShowScreen(3);  // 8 x 28 inside
  tk->SetCursor(2, 3);
  tk->SetColour(14, 1);
  const std::pair<int, int> outside[] = {{0, 1}, {1, 0}, {9, 1}, {1, 29}, {-1, -1}};
  for (const auto& [r, c] : outside) tk->SetCursor(r, c);
  EXPECT_EQ(b.Beeps(), 5);
  tk->PrintText("ab");
  // "###.#" formats 35.714 as " 35.7", five characters, printed right after "ab" because PrintText
  // moved the cursor two columns.
  tk->PrintFormat("###.#", 35.714);
  tk->Flush();
  EXPECT_EQ(Text(7, 13, 7), "ab 35.7") << "printing went on where the cursor was";
  EXPECT_EQ(Shown(7, 13).attr, 30);
  tk->SetCursor(8, 28);
  EXPECT_EQ(b.Beeps(), 5) << "the last inside cell is inside";
}

TEST_F(WindowsTest, PrintingIsClippedAtTheFrame) {
  tk->ShowScreen(3);
  // Inside column 25 is screen column 35. Only inside columns 25 to 28 exist, so only four
  // characters fit.
  tk->PrintAt(1, 25, 31, "overflowing text");
  tk->Flush();
  EXPECT_EQ(Text(6, 35, 4), "over");
  EXPECT_EQ(Shown(6, 39).ch, 186) << "the frame is untouched";
  EXPECT_EQ(Shown(6, 40).ch, ' ');
}

TEST_F(WindowsTest, PauseEndsOnAKeyOrTheTime) {
  b.PushChar('x');
  EXPECT_TRUE(tk->Pause(5000));
  EXPECT_FALSE(tk->Pause(1)) << "no key: the time ends it";
}

// The first pause reads Down and keeps it. The second finds it still queued and ends at once.
// WaitEvent then serves Down before reading Enter from the back-end. The last pause, a Taken one,
// consumes 'x', so the next event is Esc.
TEST_F(WindowsTest, APauseBetweenStepsKeepsWhatIsTypedAhead) {
  b.PushKey(Key::Down);
  b.PushKey(Key::Enter);
  b.PushChar('x');
  EXPECT_TRUE(tk->Pause(1000, Toolkit::PauseKey::Kept));
  EXPECT_TRUE(tk->Pause(1000, Toolkit::PauseKey::Kept)) << "a key kept ends the next pause at once";
  EXPECT_EQ(tk->WaitEvent(), Event::Down) << "the key that ended the pauses comes next";
  EXPECT_EQ(tk->WaitEvent(), Event::Enter);
  EXPECT_TRUE(tk->Pause(1000)) << "a message's pause takes its key";
  b.PushKey(Key::Esc);
  EXPECT_EQ(tk->WaitEvent(), Event::Esc);
}

}  // namespace
}  // namespace tallyhawk::screen::testing
