/*
 * Binds a form definition, which records its source file and line, to the program's own variables
 * and runs the dialog's editing on them. Typing changes only a per-field edit buffer. Commit
 * parses that buffer into the bound variable when the focus leaves the field, on Enter or F1, on
 * the help item, or on an Esc that saves. Items count fields first, then buttons, and current_ is
 * the focused one. Handle turns each key or click into an Outcome. Draw paints labels, fields and
 * buttons, and a choice field lists the shared strings with the bound integer as its pick.
 */
#include "form.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "window.h"

namespace tallyhawk::screen {
namespace {

const char* KindName(FieldKind k) {
  switch (k) {
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::Text:
      return "text";
    case FieldKind::Choice:
      return "choice";
  }
  return "?";
}

// Names the variant's alternatives by index, in the order int16_t*, int*, float*, double*, then
// string*, for the binding error.
const char* TargetName(const FieldTarget& t) {
  switch (t.index()) {
    case 0:
      return "a 16-bit integer";
    case 1:
      return "an integer";
    case 2:
      return "a float";
    case 3:
      return "a double";
    default:
      return "a text";
  }
}

// A choice field stores its picked entry number, so, like an Int field, it needs one of the two
// integer targets.
bool Matches(FieldKind k, const FieldTarget& t) {
  const bool integer = std::holds_alternative<int16_t*>(t) || std::holds_alternative<int*>(t);
  switch (k) {
    case FieldKind::Int:
    case FieldKind::Choice:
      return integer;
    case FieldKind::Float:
      return std::holds_alternative<float*>(t) || std::holds_alternative<double*>(t);
    case FieldKind::Text:
      return std::holds_alternative<std::string*>(t);
  }
  return false;
}

// True when the bound pointer, whichever type it is, is null.
bool IsNull(const FieldTarget& t) {
  return std::visit([](auto* p) { return p == nullptr; }, t);
}

// Strips spaces, and only spaces, from both ends.
std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

}  // namespace

Form::Form(const FormDef& def, std::vector<FieldTarget> targets, int* state,
           const std::vector<std::string>& shared)
    : def_(def), targets_(std::move(targets)), state_(state), shared_(shared) {
  // Every message starts "file:line: form N: ". For example, a form with 3 fields given 2 targets
  // reports "it has 3 fields, the program binds 2".
  const std::string where =
      def.file + ":" + std::to_string(def.line) + ": form " + std::to_string(def.number) + ": ";
  if (targets_.size() != def.fields.size())
    throw ResourceError(where + "it has " + std::to_string(def.fields.size()) +
                        " fields, the program binds " + std::to_string(targets_.size()));
  // Field numbers in the messages are 1-based and use the field's own line.
  for (size_t i = 0; i < targets_.size(); ++i) {
    const FieldDef& f = def.fields[i];
    const std::string fieldWhere = def.file + ":" + std::to_string(f.line) + ": form " +
                                   std::to_string(def.number) + " field " + std::to_string(i + 1);
    if (IsNull(targets_[i])) throw ResourceError(fieldWhere + ": the program binds nothing to it");
    if (!Matches(f.kind, targets_[i]))
      throw ResourceError(fieldWhere + " is " + KindName(f.kind) + " but the program binds " +
                          TargetName(targets_[i]));
  }
  edits_.resize(def.fields.size());
  choiceTop_.assign(def.fields.size(), 1);
  // Buffers start as the variables' current text; choice lists start scrolled to entry 1.
  for (size_t i = 0; i < def.fields.size(); ++i) edits_[i].text = Shown(static_cast<int>(i));
}

// Counts the choice entries. shared_[0] is not an entry, and entries run from index 1 up to the
// first empty string or the end. With {"t", "A", "B", "", "C"} this gives 2.
int Form::ChoiceCount() const {
  int n = 0;
  while (static_cast<size_t>(n + 1) < shared_.size() &&
         !shared_[static_cast<size_t>(n + 1)].empty())
    ++n;
  return n;
}

// Only integer targets have a pick; any other binding reads as 0, which matches no entry.
int Form::Choice(int field) const {
  return std::visit(
      [](auto* p) -> int {
        if constexpr (std::is_same_v<decltype(p), int16_t*> || std::is_same_v<decltype(p), int*>)
          return static_cast<int>(*p);
        return 0;
      },
      targets_[static_cast<size_t>(field)]);
}

// Writes through whichever integer type is bound; callers in this file pass entries between 1 and
// ChoiceCount().
void Form::SetChoice(int field, int value) {
  if (auto* p = std::get_if<int16_t*>(&targets_[static_cast<size_t>(field)]))
    **p = static_cast<int16_t>(value);
  if (auto* p = std::get_if<int*>(&targets_[static_cast<size_t>(field)])) **p = value;
}

// The text a field shows for its variable: integers in decimal, floats with the field's decimals
// (2.5 with 2 decimals gives "2.50"), and text without trailing spaces, cut to the field's width.
std::string Form::Shown(int field) const {
  const FieldDef& f = def_.fields[static_cast<size_t>(field)];
  const FieldTarget& t = targets_[static_cast<size_t>(field)];
  char buf[64];
  if (auto* p = std::get_if<int16_t*>(&t)) return std::to_string(**p);
  if (auto* p = std::get_if<int*>(&t)) return std::to_string(**p);
  if (auto* p = std::get_if<float*>(&t)) {
    std::snprintf(buf, sizeof buf, "%.*f", f.decimals, static_cast<double>(**p));
    return buf;
  }
  if (auto* p = std::get_if<double*>(&t)) {
    std::snprintf(buf, sizeof buf, "%.*f", f.decimals, **p);
    return buf;
  }
  std::string s = **std::get_if<std::string*>(&t);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s.substr(0, static_cast<size_t>(f.width));
}

// Parses the current field's buffer into its variable, but only if the field was typed in. dirty
// is cleared first, so a rejected value is not parsed again. Either way the buffer is then rebuilt
// from the variable: it shows the new value in its normal form ("007" becomes "7") or, after the
// beep, the old one.
void Form::Commit(Backend& backend) {
  if (!IsField(current_)) return;
  Edit& e = edits_[static_cast<size_t>(current_)];
  if (!e.dirty) return;
  e.dirty = false;
  const FieldDef& f = def_.fields[static_cast<size_t>(current_)];
  FieldTarget& t = targets_[static_cast<size_t>(current_)];
  const std::string typed = Trimmed(e.text);
  bool ok = true;
  if (f.kind == FieldKind::Text) {
    // Text is stored untrimmed and padded with spaces to exactly the field's width.
    std::string v = e.text.substr(0, static_cast<size_t>(f.width));
    v.resize(static_cast<size_t>(f.width), ' ');
    **std::get_if<std::string*>(&t) = v;
  } else if (f.kind == FieldKind::Int) {
    long long v = 0;
    const char* b = typed.data();
    const char* end = b + typed.size();
    // from_chars takes no '+', so one leading plus is skipped; a lone "+" leaves nothing to parse
    // and fails.
    if (b != end && *b == '+') ++b;
    auto [ptr, ec] = std::from_chars(b, end, v);
    const bool wide = std::holds_alternative<int*>(t);
    // Without a min or max in the definition, the bound type's own range applies: -32768 to 32767
    // for a 16-bit target, so "40000" beeps there and keeps the old value.
    const double lo = f.min.value_or(wide ? std::numeric_limits<int>::min() : -32768);
    const double hi = f.max.value_or(wide ? std::numeric_limits<int>::max() : 32767);
    // The whole trimmed text must be one number, so "1-2" stops early and fails, and a long long
    // overflow fails through ec.
    ok = ec == std::errc() && ptr == end && b != end && static_cast<double>(v) >= lo &&
         static_cast<double>(v) <= hi;
    if (ok) {
      if (wide)
        **std::get_if<int*>(&t) = static_cast<int>(v);
      else
        **std::get_if<int16_t*>(&t) = static_cast<int16_t>(v);
    }
  } else if (f.kind == FieldKind::Float) {
    char* endp = nullptr;
    const double v = typed.empty() ? 0 : std::strtod(typed.c_str(), &endp);
    // strtod must use every character and give a finite value inside the field's limits. A float
    // target also rejects values beyond float's range instead of storing infinity.
    ok = !typed.empty() && endp == typed.c_str() + typed.size() && std::isfinite(v) &&
         (!f.min || v >= *f.min) && (!f.max || v <= *f.max) &&
         (std::holds_alternative<double*>(t) || std::fabs(v) <= std::numeric_limits<float>::max());
    if (ok) {
      if (auto* p = std::get_if<float*>(&t))
        **p = static_cast<float>(v);
      else
        **std::get_if<double*>(&t) = v;
    }
  }
  if (!ok) backend.Beep();
  e.text = Shown(current_);
  e.caret = static_cast<int>(e.text.size());
}

void Form::Move(int index, Backend& backend) {
  if (ItemCount() == 0) return;
  Commit(backend);
  // Wraps both ways: with 5 items, -1 becomes 4 and 5 becomes 0, so Tab from the last item reaches
  // the first. The added count undoes C++'s negative remainder.
  current_ = ((index % ItemCount()) + ItemCount()) % ItemCount();
  // Entering a field starts from its stored value, not from older typing.
  if (IsField(current_)) {
    Edit& e = edits_[static_cast<size_t>(current_)];
    e.text = Shown(current_);
    e.dirty = false;
    e.caret = static_cast<int>(e.text.size());
  }
}

void Form::SetCurrent(int item, Backend& backend) {
  // 1-based; numbers outside the items are ignored.
  if (item >= 1 && item <= ItemCount()) Move(item - 1, backend);
}

Form::Outcome Form::Activate(int item, Backend& backend) {
  // The help item may lie outside the items; it saves the typing without moving the focus.
  if (item == kHelpItem) {
    Commit(backend);
    return Outcome::HelpButton;
  }
  if (item < 1 || item > ItemCount()) return Outcome::NotMine;
  return Press(item - 1, backend);
}

// Focuses the 0-based item, committing the field it leaves. A field only takes the focus. A help
// button asks for help without touching the state. Any other button writes its state value, when a
// state variable is bound, before reporting Button.
Form::Outcome Form::Press(int index, Backend& backend) {
  Move(index, backend);
  if (IsField(current_)) return Outcome::Consumed;
  const ButtonDef& b = def_.buttons[static_cast<size_t>(current_) - def_.fields.size()];
  if (b.help) return Outcome::HelpButton;
  if (state_) *state_ = b.state;
  return Outcome::Button;
}

// {0, 0} hides the cursor, as on a choice list. The caret is held on the last cell of a full
// field: width 5 with 5 characters typed puts it at col + 4.
std::pair<int, int> Form::Caret() const {
  if (!IsField(current_)) return {0, 0};
  const FieldDef& f = def_.fields[static_cast<size_t>(current_)];
  if (f.kind == FieldKind::Choice) return {0, 0};
  const int caret = std::min(edits_[static_cast<size_t>(current_)].caret, f.width - 1);
  return {f.row, f.col + caret};
}

// Maps a screen position to a 0-based item, or -1. Positions become window-relative through the
// window's first cell: if that cell is on screen row 5, screen row 7 is window row 3. On a choice
// field, choiceEntry gets the list entry under the pointer, counted from the entry scrolled to the
// top.
int Form::ItemAt(const Window& w, int row, int col, int* choiceEntry) const {
  const int r = row - w.ScreenRow(1) + 1;
  const int c = col - w.ScreenCol(1) + 1;
  for (size_t i = 0; i < def_.fields.size(); ++i) {
    const FieldDef& f = def_.fields[i];
    const int height = f.kind == FieldKind::Choice ? f.height : 1;
    if (r >= f.row && r < f.row + height && c >= f.col && c < f.col + f.width) {
      if (choiceEntry) *choiceEntry = choiceTop_[i] + (r - f.row);
      return static_cast<int>(i);
    }
  }
  for (size_t i = 0; i < def_.buttons.size(); ++i) {
    const ButtonDef& b = def_.buttons[i];
    if (r == b.row && c >= b.col && c < b.col + static_cast<int>(b.text.size()))
      return static_cast<int>(def_.fields.size() + i);
  }
  return -1;
}

void Form::Type(const Input& in, Backend& backend) {
  const FieldDef& f = def_.fields[static_cast<size_t>(current_)];
  Edit& e = edits_[static_cast<size_t>(current_)];
  const int ch = in.ch;
  // By default any character from 32 to 255 except 127 is allowed. Number fields narrow this to
  // digits, signs and, for Float, a point. Signs may go anywhere here; Commit rejects a misplaced
  // one.
  bool allowed = ch >= 32 && ch != 127 && ch <= 255;
  if (f.kind == FieldKind::Int) allowed = (ch >= '0' && ch <= '9') || ch == '-' || ch == '+';
  if (f.kind == FieldKind::Float)
    allowed = (ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == '.';
  if (!allowed) {
    backend.Beep();
    return;
  }
  if (!e.dirty) {  // the first key replaces the value, as in any dialog
    e.text.clear();
    e.caret = 0;
    e.dirty = true;
  }
  // Checked after the clearing, so a first key in a full field replaces its text instead of
  // beeping.
  if (static_cast<int>(e.text.size()) >= f.width) {
    backend.Beep();
    return;
  }
  e.text.insert(e.text.begin() + e.caret, static_cast<char>(ch));
  ++e.caret;
}

Form::Outcome Form::Handle(const Input& in, const Window& w, Backend& backend) {
  if (ItemCount() == 0) return Outcome::NotMine;
  const bool onField = IsField(current_);
  const FieldDef* f = onField ? &def_.fields[static_cast<size_t>(current_)] : nullptr;
  const bool choice = f && f->kind == FieldKind::Choice;
  Edit* e = onField ? &edits_[static_cast<size_t>(current_)] : nullptr;
  const bool editing = f && !choice;

  // Moves a choice's pick, clamped to 1..ChoiceCount(); with no entries nothing changes. With 10
  // entries, PgDn from 9 in a 4-row list asks for 13 and lands on 10.
  auto moveChoice = [&](int to) {
    const int n = ChoiceCount();
    if (n == 0) return;
    SetChoice(current_, std::clamp(to, 1, n));
  };

  // Keys the form does not use return NotMine, so the caller can apply them.
  switch (in.key) {
    case Key::Tab:
      Move(current_ + 1, backend);
      return Outcome::Consumed;
    case Key::BackTab:
      Move(current_ - 1, backend);
      return Outcome::Consumed;
    case Key::Down:
      if (choice)
        moveChoice(Choice(current_) + 1);
      else
        Move(current_ + 1, backend);
      return Outcome::Consumed;
    case Key::Up:
      if (choice)
        moveChoice(Choice(current_) - 1);
      else
        Move(current_ - 1, backend);
      return Outcome::Consumed;
    case Key::PgDn:
    case Key::PgUp:
      if (!choice) return Outcome::NotMine;
      moveChoice(Choice(current_) + (in.key == Key::PgDn ? f->height : -f->height));
      return Outcome::Consumed;
    case Key::WheelDown:
    case Key::WheelUp:
      if (!choice) return Outcome::NotMine;
      moveChoice(Choice(current_) + (in.key == Key::WheelDown ? 1 : -1));
      return Outcome::Consumed;
    case Key::Home:
    case Key::End:
      if (choice) {
        moveChoice(in.key == Key::Home ? 1 : ChoiceCount());
        return Outcome::Consumed;
      }
      if (!editing) return Outcome::NotMine;
      e->caret = in.key == Key::Home ? 0 : static_cast<int>(e->text.size());
      return Outcome::Consumed;
    case Key::Left:
    case Key::Right:
      if (!editing) return Outcome::NotMine;
      e->caret = std::clamp(e->caret + (in.key == Key::Left ? -1 : 1), 0,
                            static_cast<int>(e->text.size()));
      return Outcome::Consumed;
    // Editing keys mark the buffer dirty even when nothing is removed, so Commit parses it again.
    // Unlike a typed key, they edit the shown value instead of clearing it.
    case Key::Backspace:
      if (!editing) return Outcome::NotMine;
      e->dirty = true;
      if (e->caret > 0) e->text.erase(static_cast<size_t>(--e->caret), 1);
      return Outcome::Consumed;
    case Key::Del:
      if (!editing) return Outcome::NotMine;
      e->dirty = true;
      if (e->caret < static_cast<int>(e->text.size()))
        e->text.erase(static_cast<size_t>(e->caret), 1);
      return Outcome::Consumed;
    case Key::Char:
      // Space presses the focused button.
      if (!onField && in.ch == ' ') return Press(current_, backend);
      if (!editing) return Outcome::NotMine;
      Type(in, backend);
      return Outcome::Consumed;
    case Key::Enter:
      // Enter presses a focused button; on a field it saves the typing and reports Enter to the
      // caller.
      if (!onField) return Press(current_, backend);
      Commit(backend);
      return Outcome::Enter;
    case Key::Esc:
      if (def_.escSaves) {  // Esc leaves by saving: what is typed counts, as with Enter
        Commit(backend);
        return Outcome::Esc;
      }
      if (e) {  // the typing is dropped; the record keeps its value
        e->text = Shown(current_);
        e->dirty = false;
        e->caret = static_cast<int>(e->text.size());
      }
      return Outcome::Esc;
    case Key::F1:
      Commit(backend);
      return Outcome::Help;
    case Key::Click: {
      int entry = 0;
      const int item = ItemAt(w, in.row, in.col, &entry);
      if (item < 0) return Outcome::NotMine;
      if (IsField(item)) {
        // A click on a choice field both focuses it and picks the entry under the pointer; a click
        // below the last entry only focuses.
        if (item != current_) Move(item, backend);
        if (def_.fields[static_cast<size_t>(item)].kind == FieldKind::Choice &&
            entry <= ChoiceCount())
          SetChoice(item, entry);
        return Outcome::Consumed;
      }
      return Press(item, backend);
    }
    default:
      return Outcome::NotMine;
  }
}

// Paints every part each time. The choice lists' scroll positions in choiceTop_ are updated here
// as a side effect.
void Form::Draw(Window& w) {
  for (const TextDef& t : def_.labels) w.Print(t.row, t.col, t.attr.value_or(w.attr), t.text);
  const int count = ChoiceCount();
  for (size_t i = 0; i < def_.fields.size(); ++i) {
    const FieldDef& f = def_.fields[i];
    const bool current = static_cast<int>(i) == current_;
    if (f.kind == FieldKind::Choice) {
      const int chosen = Choice(static_cast<int>(i));
      int& top = choiceTop_[i];
      // Scrolls only as far as needed to show the pick: with 4 rows, top 1 and pick 6, top becomes
      // 3, so the rows show 3 to 6. No pick (0) leaves the scroll alone.
      if (chosen >= 1) {
        if (chosen < top) top = chosen;
        if (chosen >= top + f.height) top = chosen - f.height + 1;
      }
      // Never scrolls past the last full page: 5 entries in 4 rows allow top 1 or 2, and fewer
      // entries than rows keep top at 1.
      top = std::max(1, std::min(top, std::max(1, count - f.height + 1)));
      for (int r = 0; r < f.height; ++r) {
        const int entry = top + r;
        // Rows past the last entry are blank, padded to the width.
        std::string text = entry <= count ? " " + shared_[static_cast<size_t>(entry)] : "";
        text.resize(static_cast<size_t>(f.width), ' ');
        const bool picked = entry == chosen && entry <= count;
        const uint8_t a = picked ? (current ? def_.currentAttr : def_.fieldAttr) : w.attr;
        w.Print(f.row + r, f.col, a, text, picked && current);
      }
      continue;
    }
    Edit& e = edits_[i];
    // Other fields, and the current one before any typing, are refreshed from their variables, so
    // a value the program changed shows at the next draw.
    if (!current || !e.dirty) e.text = Shown(static_cast<int>(i));
    std::string text = e.text.substr(0, static_cast<size_t>(f.width));
    text.resize(static_cast<size_t>(f.width), ' ');
    w.Print(f.row, f.col, current ? def_.currentAttr : def_.fieldAttr, text, current);
  }
  for (size_t i = 0; i < def_.buttons.size(); ++i) {
    const ButtonDef& b = def_.buttons[i];
    const bool current = static_cast<int>(def_.fields.size() + i) == current_;
    w.Print(b.row, b.col, current ? def_.currentAttr : def_.buttonAttr, b.text, current);
  }
}

}  // namespace tallyhawk::screen
