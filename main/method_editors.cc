/*
 * Edits the score and power methods of a handicap type's method database in form screens.
 * RunNewMethodDialog asks for a method type and opens the matching editor under the default name,
 * which starts from built-in values instead of a stored record. Each editor closes file 1, loads
 * the record, binds its fields to a form and runs RunEditorLoop until a save succeeds. The score
 * editor turns OFFVSDEFF codes into weights first and shows, on every turn, the name the values
 * make. The power editor edits the name in a separate string that is copied back before saving.
 */
#include "method_editors.h"

#include <functional>

#include "domain/methods.h"
#include "method_picker.h"
#include "name_list.h"
#include "ui/form_dialog.h"
#include "ui/screens.h"

namespace tallyhawk::hcmain {

namespace {

// This is the same file number the method picker uses, which is why both editors close it before
// reading.
constexpr int kMethodFile = 1;
// The new-method dialog's type list: at row 8, column 25.
constexpr int kNewListTop = 8, kNewListLeft = 25;
// Where screen 16 shows the name the values make.
constexpr int kNameRow = 9, kNameCol = 3, kNameWidth = 56, kNameAttr = 30;

// A new score method's values.
store::ScoreMethodRecord NewScoreMethod() {
  store::ScoreMethodRecord m;
  m.OFFVSDEFF = 50;
  m.GAMESTOCONSIDER = 99;
  m.MAXDEVIATIONLINE = 99;
  m.MINDEVIATIONLINE = 0;
  m.MAXIMUMLINE = 99;
  m.MINIMUMLINE = -99;
  return m;
}

// A new power method's values.
store::PowerMethodRecord NewPowerMethod() {
  store::PowerMethodRecord m;
  m.METHODNAME = domain::kDefaultName;
  m.POINTSPERUNIT = 25;
  m.OFFVSDEFF = 1;
  m.MAXDEVIATIONLINE = 99;
  m.MINDEVIATIONLINE = 0;
  m.MAXIMUMLINE = 99;
  m.MINIMUMLINE = -99;
  m.NEUTRALIZEPOWER = 1;
  return m;
}

// The stored method `name` of `type`; throws the store's error when it is not there.
template <class Record>
Record ReadMethod(store::RecordStore& store, std::string_view db, std::string_view type,
                  std::string_view name) {
  const domain::MethodTable t = domain::MethodTableOf(type);
  // The guard keeps the table open only while the record is read. SeekEqual looks up the name
  // without trailing blanks, and a missing name makes Retrieve throw.
  store::TableGuard guard(store, kMethodFile, db, t.table, Record::kLayout);
  store.SetIndex(kMethodFile, t.index);
  store.SeekEqual(kMethodFile, {store::TrimRight(name)});
  Record m;
  store.Retrieve(kMethodFile, m);
  return m;
}

// OFFVSDEFF codes 1, 2 and 3 (equal weights, offence only, defence only) as the
// percentages that weigh the same: 50, 100 and 0.
int16_t OffenceWeight(int16_t offVsDeff) {
  switch (offVsDeff) {
    case 1:
      return 50;
    case 2:
      return 100;
    case 3:
      return 0;
    default:
      // Any other value, such as 75, is kept as a percentage unchanged.
      return offVsDeff;
  }
}

}  // namespace

void RunNewMethodDialog(Session& session, std::string_view handicapType) {
  const std::string_view type = AskMethodType(session.toolkit, kNewListTop, kNewListLeft);
  // Only a type equal to one of the two method constants opens an editor; any other answer returns
  // without one.
  if (type == domain::kScoreMethod)
    RunScoreMethodEditor(session, domain::kDefaultName, handicapType);
  if (type == domain::kPowerMethod)
    RunPowerMethodEditor(session, domain::kDefaultName, handicapType);
}

void RunScoreMethodEditor(Session& session, std::string_view name, std::string_view handicapType) {
  const std::string_view db = domain::MethodFile(handicapType);
  // Closing file 1 first lets ReadMethod's guard open the method table there, whatever a picker
  // left open.
  session.store.CloseTable(kMethodFile);
  store::ScoreMethodRecord m =
      store::TextEqual(name, domain::kDefaultName)
          ? NewScoreMethod()
          : ReadMethod<store::ScoreMethodRecord>(session.store, db, domain::kScoreMethod, name);
  // The form shows and saves a percentage. A stored code of 2 becomes 100, and a new method's 50
  // passes through unchanged.
  m.OFFVSDEFF = OffenceWeight(m.OFFVSDEFF);

  screen::Toolkit& tk = session.toolkit;
  tk.ShowScreen(ui::kScreenScoreMethodEditor);
  int state = screen::kFormWorking;
  // The form holds pointers into m and state, both of which live until CloseWindow below.
  tk.LoadForm(ui::kFormScoreMethod,
              {{"OFFVSDEFF", &m.OFFVSDEFF},
               {"GAMESTOCONSIDER", &m.GAMESTOCONSIDER},
               {"MAXDEVIATIONLINE", &m.MAXDEVIATIONLINE},
               {"MINDEVIATIONLINE", &m.MINDEVIATIONLINE},
               {"MAXIMUMLINE", &m.MAXIMUMLINE},
               {"MINIMUMLINE", &m.MINIMUMLINE}},
              &state);
  tk.FormDraw();
  // The name the values make, as it will be stored.
  auto showName = [&] {
    // The name goes through the same 19-character fixed field it is stored in, loses its trailing
    // blanks, and is padded to the slot width so a shorter name overwrites a longer one.
    const std::string stored(store::FixedText<19>(domain::ScoreMethodName(m)).trimmed());
    tk.PrintAt(kNameRow, kNameCol, kNameAttr, store::PadTo("Its name: " + stored, kNameWidth));
  };
  // The save always reports success, so the first accept ends the loop. showName runs every turn,
  // so the shown name follows each edit.
  RunEditorLoop(
      tk, state, ui::HelpScreen(tk, ui::kScreenScoreMethodHelp),
      [&] {
        domain::SaveScoreMethod(session.store, kMethodFile, db, m, name);
        return true;
      },
      {}, showName);
  tk.CloseWindow();
}

void RunPowerMethodEditor(Session& session, std::string_view name, std::string_view handicapType) {
  const std::string_view db = domain::MethodFile(handicapType);
  session.store.CloseTable(kMethodFile);
  store::PowerMethodRecord m =
      store::TextEqual(name, domain::kDefaultName)
          ? NewPowerMethod()
          : ReadMethod<store::PowerMethodRecord>(session.store, db, domain::kPowerMethod, name);
  // METHODNAME is a fixed-text field, so the form edits this string instead, and it is copied back
  // just before saving.
  std::string methodName = m.METHODNAME.str();

  screen::Toolkit& tk = session.toolkit;
  tk.ShowScreen(ui::kScreenPowerMethodEditor);
  int state = screen::kFormWorking;
  tk.LoadForm(ui::kFormPowerMethod,
              {{"METHODNAME", &methodName},
               {"POINTSPERUNIT", &m.POINTSPERUNIT},
               {"OFFVSDEFF", &m.OFFVSDEFF},
               {"MAXDEVIATIONLINE", &m.MAXDEVIATIONLINE},
               {"MINDEVIATIONLINE", &m.MINDEVIATIONLINE},
               {"MAXIMUMLINE", &m.MAXIMUMLINE},
               {"MINIMUMLINE", &m.MINIMUMLINE},
               {"NEUTRALIZEPOWER", &m.NEUTRALIZEPOWER}},
              &state);
  tk.FormDraw();
  RunEditorLoop(
      tk, state, [&tk] { tk.FormActivate(screen::kHelpItem); },
      [&] {
        m.METHODNAME = methodName;
        const domain::SaveResult saved =
            domain::SavePowerMethod(session.store, kMethodFile, db, m, name);
        // A refused save shows the reason and returns false, so RunEditorLoop puts the form back
        // to working with the edits still in place.
        if (domain::Saved(saved)) return true;
        ShowMethodMessage(tk, ui::kScreenNotSaved,
                          domain::RefusalText(saved, "power method", methodName));
        return false;
      },
      {}, {});
  tk.CloseWindow();
}

}  // namespace tallyhawk::hcmain
