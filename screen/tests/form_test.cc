// Forms: fields bound in order to typed targets, bounds, buttons, the help item, and
// a binding that does not match the form.
#include "fixture.h"

namespace tallyhawk::screen::testing {
namespace {

// These defaults are what the form shows after Load. The name is eight characters, the width of
// its text field, so it shows unchanged.
struct PrefsRecord {
  int16_t perWeek = 10;
  int minPercent = 55;
  float spread = -3.5f;
  std::string name = "Default ";
  int state = 0;
};

class FormTest : public ToolkitTest {
 protected:
  void Load() {
    tk->ShowScreen(3);  // inside starts at row 6, column 11
    // Bindings come in the form's field order and are checked against it by kind and by name, and
    // state receives a pressed button's state. Form row r, column c lands on screen row 5 + r,
    // column 10 + c, so per week at 1, 10 shows at 6, 20.
    tk->LoadForm(8,
                 {{"per week", &r.perWeek},
                  {"min percent", &r.minPercent},
                  {"spread", &r.spread},
                  {"name", &r.name}},
                 &r.state);
  }
  PrefsRecord r;
};

TEST_F(FormTest, FieldsShowTheRecordInBindingOrder) {
  Load();
  tk->Flush();
  EXPECT_EQ(Text(6, 20, 4), "10  ");
  EXPECT_EQ(Text(7, 20, 6), "55    ");
  EXPECT_EQ(Text(8, 20, 6), "-3.5  ");
  EXPECT_EQ(Text(9, 20, 8), "Default ");
  EXPECT_EQ(Text(11, 12, 4), " OK ");
  EXPECT_TRUE(b.At(6, 20).mark) << "item 1 is current";
}

// Item 1 takes 4 and then 2 around the resize, giving 42. Tab and Down each move on one item and
// store the typing of the field they leave.
TEST_F(FormTest, TypedValuesReachTheirTargets) {
  Load();
  b.PushText("4");
  b.PushResize();  // a resize while typing keeps the typing
  b.PushText("2");
  b.PushKey(Key::Tab);
  b.PushText("-7");
  b.PushKey(Key::Down);
  b.PushText("2.5");
  b.PushKey(Key::Tab);
  b.PushText("Power");
  b.PushKey(Key::Enter);
  Event e;
  // Each key the form takes comes back as OtherKey, so the loop runs until the Enter.
  while ((e = tk->WaitEvent()) == Event::OtherKey) {
  }
  EXPECT_EQ(e, Event::Enter);
  EXPECT_EQ(r.perWeek, 42);
  EXPECT_EQ(r.minPercent, -7);
  EXPECT_FLOAT_EQ(r.spread, 2.5f);
  EXPECT_EQ(r.name, "Power   ") << "texts are stored blank-padded to the field's width";
  EXPECT_EQ(r.state, 0) << "Enter leaves the state to the program";
  EXPECT_EQ(b.Beeps(), 0);
}

TEST_F(FormTest, OutOfBoundsBeepsAndKeepsTheOldValue) {
  Load();
  struct Case {
    const char* typed;
    int item;
    bool refused;
  };
  // Items 1 and 3 are bounded 1 to 99 and -30 to 30. A lone minus or a second decimal point is
  // refused just like an out-of-range number. The last accepted values are 99, 40000 and -30.
  const Case cases[] = {
      {"0", 1, true},    {"100", 1, true},    {"1", 1, false},    {"99", 1, false},
      {"-", 1, true},    {"31", 3, true},     {"-30.5", 3, true}, {"1.2.3", 3, true},
      {"-30", 3, false}, {"40000", 2, false},  // an int field without bounds takes the int's range
  };
  for (const Case& c : cases) {
    tk->FormSetCurrent(c.item);
    const PrefsRecord before = r;
    const int beeps = b.Beeps();
    b.PushText(c.typed);
    b.PushKey(Key::Tab);
    // One WaitEvent per typed character plus one for the Tab: "99" takes three calls.
    for (size_t i = 0; i <= std::string(c.typed).size(); ++i) tk->WaitEvent();
    EXPECT_EQ(b.Beeps() - beeps, c.refused ? 1 : 0) << c.typed;
    if (c.refused) {
      EXPECT_EQ(r.perWeek, before.perWeek) << c.typed;
      EXPECT_FLOAT_EQ(r.spread, before.spread) << c.typed;
    }
  }
  EXPECT_EQ(r.perWeek, 99);
  EXPECT_EQ(r.minPercent, 40000);
  EXPECT_FLOAT_EQ(r.spread, -30.0f);
  tk->Flush();
  EXPECT_EQ(Text(6, 20, 4), "99  ") << "the field shows the kept value";
}

// Item 1, per week, is current after Load, and it is an int field.
TEST_F(FormTest, LettersInANumberFieldBeep) {
  Load();
  b.PushChar('x');
  tk->WaitEvent();
  EXPECT_EQ(b.Beeps(), 1);
}

TEST_F(FormTest, EscDropsTheTypingAndReturnsEsc) {
  Load();
  b.PushText("7");
  b.PushKey(Key::Esc);
  // The first call takes the 7. The Esc then discards it, so perWeek keeps its default of 10.
  tk->WaitEvent();
  EXPECT_EQ(tk->WaitEvent(), Event::Esc);
  EXPECT_EQ(r.perWeek, 10);
}

TEST_F(FormTest, ButtonsSetTheStateAndReturnOtherKey) {
  Load();
  tk->Flush();
  // Keyboard: Tab to the buttons (items 5, 6, 7), Enter or Space presses.
  tk->FormSetCurrent(4);
  // From item 4, the name, Tab reaches item 5, the OK button. The first WaitEvent takes the Tab
  // and the second takes the Enter.
  b.PushKey(Key::Tab);
  b.PushKey(Key::Enter);
  tk->WaitEvent();
  EXPECT_EQ(tk->WaitEvent(), Event::OtherKey);
  EXPECT_EQ(r.state, -1);
  b.PushKey(Key::Tab);
  b.PushChar(' ');
  tk->WaitEvent();
  tk->WaitEvent();
  EXPECT_EQ(r.state, -2);
  // Mouse: a click on " Third " at row 6, column 18 inside the window.
  b.PushClick(11, 11 + 18);
  EXPECT_EQ(tk->WaitEvent(), Event::OtherKey);
  EXPECT_EQ(r.state, -3);
  // The typing of the current field is stored before the button acts.
  r.state = 0;
  tk->FormSetCurrent(1);
  b.PushText("12");
  // Row 11, column 12 is the first cell of " OK ". The loop waits through the two typed characters
  // until the click sets the state.
  b.PushClick(11, 12);
  while (r.state == 0) tk->WaitEvent();
  EXPECT_EQ(r.state, -1);
  EXPECT_EQ(r.perWeek, 12);
}

TEST_F(FormTest, ActivatingItemElevenShowsTheHelpScreen) {
  Load();
  // The action runs while the help viewer waits for input, so it sees the help text; the Esc then
  // closes the help.
  b.PushAction([&] { EXPECT_NE(b.Text().find("line 1"), std::string::npos); });
  b.PushKey(Key::Esc);
  tk->FormActivate(kHelpItem);
  EXPECT_EQ(tk->OpenWindowCount(), 1) << "the help closed; the form's window stays";
  tk->Flush();
  EXPECT_EQ(b.Text().find("line 1"), std::string::npos);
  // Activating a button item presses it.
  tk->FormActivate(6);
  EXPECT_EQ(r.state, -2);
}

TEST_F(FormTest, F1IsReturnedAsHelp) {
  Load();
  b.PushKey(Key::F1);
  EXPECT_EQ(tk->WaitEvent(), Event::Help);
}

TEST_F(FormTest, ChoiceFieldPicksFromTheSharedList) {
  auto& list = tk->SharedList();
  // Entries 1 to 8 hold 93 down to 86, so entry i shows 94 - i.
  for (int i = 1; i <= 8; ++i) list[static_cast<size_t>(i)] = std::to_string(94 - i);
  int choice = 1, state = 0;
  tk->ShowScreen(3);
  tk->LoadForm(1, {{"entry", &choice}}, &state);
  b.PushKey(Key::Down);
  b.PushKey(Key::Down);
  b.PushKey(Key::Down);  // 4: the list scrolls (3 rows shown)
  // Three Downs make entry 4 current on the bottom row, with entries 2 to 4 shown on rows 6 to 8.
  b.PushAction([&] {
    EXPECT_EQ(Text(6, 12, 3), " 92");
    EXPECT_EQ(Text(8, 12, 3), " 90");
    EXPECT_TRUE(b.At(8, 12).mark);
  });
  // End moves to entry 8, showing entries 6 to 8, so the click on row 7 picks entry 7.
  b.PushKey(Key::End);
  b.PushClick(7, 13);  // the middle row shows entry 7
  b.PushKey(Key::Enter);
  Event e;
  while ((e = tk->WaitEvent()) == Event::OtherKey) {
  }
  EXPECT_EQ(e, Event::Enter);
  EXPECT_EQ(choice, 7);
}

// A list that marks its entries reads Space from LastCharacter: a key the form took
// (Down) must not leave the Space before it there.
TEST_F(FormTest, AKeyTheChoiceFieldTakesLeavesNoCharacterBehind) {
  auto& list = tk->SharedList();
  for (int i = 1; i <= 3; ++i) list[static_cast<size_t>(i)] = std::to_string(i);
  int choice = 1, state = 0;
  tk->ShowScreen(3);
  tk->LoadForm(1, {{"entry", &choice}}, &state);
  b.PushChar(' ');
  b.PushKey(Key::Down);
  // The Space comes back as OtherKey and stays the last character. The Down then moves to entry 2
  // and clears the last character to 0.
  EXPECT_EQ(tk->WaitEvent(), Event::OtherKey);
  EXPECT_EQ(tk->LastCharacter(), ' ');
  EXPECT_EQ(tk->WaitEvent(), Event::OtherKey);
  EXPECT_EQ(tk->LastCharacter(), 0);
  EXPECT_EQ(choice, 2);
}

TEST_F(FormTest, BindingThatDoesNotMatchNamesTheFormsLine) {
  tk->ShowScreen(3);
  float wrong = 0;
  try {
    // The float bound to name, a text field, is refused, and the message carries the library's
    // file name and the field's number.
    tk->LoadForm(8,
                 {{"per week", &r.perWeek},
                  {"min percent", &r.minPercent},
                  {"spread", &r.spread},
                  {"name", &wrong}},
                 &r.state);
    FAIL() << "a float bound to a text field was accepted";
  } catch (const ResourceError& e) {
    EXPECT_NE(std::string(e.what()).find("sports.api:"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("field 4 is text but the program binds a float"),
              std::string::npos)
        << e.what();
  }
  // Fewer bindings than fields are refused, and so is a form number the library lacks.
  EXPECT_THROW(tk->LoadForm(8, {{"per week", &r.perWeek}}, &r.state), ResourceError);
  EXPECT_THROW(tk->LoadForm(77, {}, &r.state), ResourceError);
}

TEST_F(FormTest, TwoFieldsOfOneKindSwappedAreRefusedByName) {
  tk->ShowScreen(3);
  try {
    // Both fields are ints, so their kind cannot tell them apart, but their names can.
    tk->LoadForm(8,
                 {{"min percent", &r.minPercent},
                  {"per week", &r.perWeek},
                  {"spread", &r.spread},
                  {"name", &r.name}},
                 &r.state);
    FAIL() << "two int fields bound the wrong way round were accepted";
  } catch (const ResourceError& e) {
    EXPECT_NE(std::string(e.what()).find("field 1 is \"per week\" but the program binds "
                                         "\"min percent\""),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace tallyhawk::screen::testing
