// Form: the fields and buttons of a form definition, bound in order to the caller's
// record, edited inside its window. Input changes the form's state; Draw shows it.
#pragma once

#include <string>
#include <vector>

#include "resource_library.h"
#include "screen/backend.h"
#include "screen/toolkit.h"

namespace tallyhawk::screen {

struct Window;

class Form {
 public:
  // Throws ResourceError (naming the form's line) when the targets do not match the
  // fields in number or kind.
  Form(const FormDef& def, std::vector<FieldTarget> targets, int* state,
       const std::vector<std::string>& shared);

  enum class Outcome {
    NotMine,     // the input was not for the form
    Consumed,    // the form used it (typing, moving between items)
    Enter,       // accept
    Esc,         // cancel
    Help,        // F1
    Button,      // a button set the form state
    HelpButton,  // the help button: show the form's help screen
  };
  Outcome Handle(const Input& in, const Window& w, Backend& backend);

  // Shows the record's current values (fields the user is typing in keep the text
  // typed so far) and the current item.
  void Draw(Window& w);
  int ItemCount() const { return static_cast<int>(def_.fields.size() + def_.buttons.size()); }
  void SetCurrent(int item, Backend& backend);  // 1-based
  int Current() const { return current_ + 1; }
  // Presses item k: a button sets the state (or asks for help), a field becomes current.
  // Item kHelpItem is the help button, whatever the form's items.
  Outcome Activate(int item, Backend& backend);
  int HelpScreen() const { return def_.help; }
  // Where the text cursor belongs (inside coordinates), row 0 when hidden.
  std::pair<int, int> Caret() const;

 private:
  // Presses the item at `index` (0-based) as a key or a click on it does: the 11th
  // item of a larger form is itself, not the help of Activate(kHelpItem).
  Outcome Press(int index, Backend& backend);
  struct Edit {
    std::string text;    // what the field shows
    bool dirty = false;  // typed since it became current
    int caret = 0;
  };
  bool IsField(int index) const { return index < static_cast<int>(def_.fields.size()); }
  int ChoiceCount() const;
  std::string Shown(int field) const;
  // Stores the typed text of the current field into its target; out of bounds or not
  // a number: a beep and the old value stays.
  void Commit(Backend& backend);
  void Move(int index, Backend& backend);
  int ItemAt(const Window& w, int row, int col, int* choiceEntry) const;
  int Choice(int field) const;
  void SetChoice(int field, int value);
  void Type(const Input& in, Backend& backend);

  const FormDef& def_;
  std::vector<FieldTarget> targets_;
  int* state_;
  const std::vector<std::string>& shared_;
  std::vector<Edit> edits_;
  std::vector<int> choiceTop_;  // first entry shown, per field
  int current_ = 0;             // 0-based item index
};

}  // namespace tallyhawk::screen
