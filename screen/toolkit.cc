// The toolkit: a window stack over one back-end, with the menu bar, forms, pick
// lists and the help viewer served while the program waits for input.
//
// Every window keeps its own cells; the screen is composed from the desktop, the
// menu bar and the visible windows in stack order whenever it is shown. Closing or
// hiding a window therefore restores exactly what lay beneath it.
#include "screen/toolkit.h"

#include <algorithm>
#include <chrono>
#include <deque>

#include "form.h"
#include "menu_bar.h"
#include "pick_list.h"
#include "resource_library.h"
#include "screen/format.h"
#include "window.h"

namespace tallyhawk::screen {
namespace {

// The attribute of windows opened with OpenWindow, used for both their inside and their frame.
constexpr uint8_t kDefaultAttr = Attr(15, 1);  // white on blue

// Both the mouse wheel and the arrow keys give Up and Down. Characters, clicks and every unlisted
// key give OtherKey.
Event EventOf(const Input& in) {
  switch (in.key) {
    case Key::Enter:
      return Event::Enter;
    case Key::Esc:
      return Event::Esc;
    case Key::F1:
      return Event::Help;
    case Key::Left:
      return Event::Left;
    case Key::Right:
      return Event::Right;
    case Key::Up:
    case Key::WheelUp:
      return Event::Up;
    case Key::Down:
    case Key::WheelDown:
      return Event::Down;
    case Key::PgUp:
      return Event::PgUp;
    case Key::PgDn:
      return Event::PgDn;
    case Key::Home:
      return Event::Home;
    case Key::End:
      return Event::End;
    case Key::Ins:
      return Event::Ins;
    case Key::Del:
      return Event::Del;
    case Key::CtrlHome:
      return Event::CtrlHome;
    case Key::CtrlEnd:
      return Event::CtrlEnd;
    default:
      return Event::OtherKey;
  }
}

std::filesystem::path Library(const std::filesystem::path& dir, const std::string& name) {
  if (auto found = FindIgnoringCase(dir, name)) return *found;
  throw ResourceError((dir / name).string() +
                      ":0: the resource library is missing; it belongs beside the programs "
                      "(rebuild or reinstall them)");
}

}  // namespace

// Both libraries load in the member initialisers, so a missing or broken one throws out of the
// Toolkit constructor before Reset runs. The shared list is sized kSharedListEntries + 1, so
// entries 1 to 90 have their own index and index 0 is left unused.
struct Toolkit::Impl {
  Impl(Backend& b, const std::filesystem::path& dir)
      : backend(b),
        screens(LoadScreenLibrary(Library(dir, "Sports.HLP"))),
        api(LoadMenuFormLibrary(Library(dir, "sports.api"))),
        shared(kSharedListEntries + 1) {
    Reset();
  }

  Backend& backend;
  ScreenLibrary screens;
  MenuFormLibrary api;
  std::vector<std::unique_ptr<Window>> stack;  // stack[0] is the desktop
  // Reset does not rewind this, so window ids stay unique across Initialise calls and never reuse
  // 0, which is the desktop's id.
  WindowId nextId = 1;
  MenuBar menu;
  bool menuShown = false;
  int lastCharacter = 0;  // the character of the key WaitEvent returned last, or 0
  std::vector<std::string> shared;
  // The default area is the whole screen, so no click is ignored until MouseArea narrows it.
  int mouseTop = 1, mouseLeft = 1, mouseBottom = kRows, mouseRight = kCols;
  ScreenModel composed;
  std::deque<Input> typedAhead;  // kept by a pause, served before the back-end's input
  bool helpOverMenu = false;     // a pull-down's help is drawn above the open menu

  // The stack is rebuilt with only the desktop: id 0, covering the whole screen, no frame,
  // attribute 7. Every open window and its form is dropped, but typed-ahead input and the loaded
  // menus are kept.
  void Reset() {
    stack.clear();
    stack.push_back(std::make_unique<Window>(0, 1, 1, kRows, kCols, Frame::None, 7, 7));
    menu.Close();
    menuShown = false;
    mouseTop = mouseLeft = 1;
    mouseBottom = kRows;
    mouseRight = kCols;
  }

  Window& Desktop() { return *stack.front(); }

  // The current window is the topmost one that is not hidden. Find never returns the desktop, so
  // it cannot be hidden and this always has a window to return.
  Window& Current() {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
      if (!(*it)->hidden) return **it;
    return Desktop();
  }

  // Id 0 never matches, so HideWindow and Find-based lookups cannot reach the desktop.
  Window* Find(WindowId id) {
    for (auto& w : stack)
      if (w->id == id && id != 0) return w.get();
    return nullptr;
  }

  bool AnyWindowShown() {
    return std::any_of(stack.begin() + 1, stack.end(), [](auto& w) { return !w->hidden; });
  }

  WindowId Push(std::unique_ptr<Window> w) {
    const WindowId id = w->id;
    stack.push_back(std::move(w));
    return id;
  }

  // The size is clamped first, and then the position is clamped so the whole window stays on
  // screen: top may be at most kRows - rows + 1. A frame is dropped when either side is under 3,
  // because a frame needs at least one inside cell.
  std::unique_ptr<Window> NewWindow(int top, int left, int rows, int cols, Frame frame,
                                    uint8_t attr, uint8_t frameAttr) {
    rows = std::clamp(rows, 1, kRows);
    cols = std::clamp(cols, 1, kCols);
    if (frame != Frame::None && (rows < 3 || cols < 3)) frame = Frame::None;
    top = std::clamp(top, 1, kRows - rows + 1);
    left = std::clamp(left, 1, kCols - cols + 1);
    return std::make_unique<Window>(nextId++, top, left, rows, cols, frame, attr, frameAttr);
  }

  // An unknown screen number falls back to screen 0. Only when screen 0 is absent too does the
  // library count as broken.
  const ScreenDef& ScreenOrFallback(int n) {
    auto it = screens.screens.find(n);
    if (it == screens.screens.end()) it = screens.screens.find(0);
    if (it == screens.screens.end())
      throw ResourceError("Sports.HLP:0: screen " + std::to_string(n) +
                          " is not in the library, and neither is the fallback screen 0");
    return it->second;
  }

  // The frame is drawn before the texts so they can use the screen's own attribute, or the one
  // given for each text. The help text is drawn last.
  WindowId OpenScreen(const ScreenDef& s) {
    auto w = NewWindow(s.top, s.left, s.rows, s.cols, s.frame, s.attr, s.frameAttr);
    w->title = s.title;
    w->footer = s.footer;
    w->DrawFrame();
    for (const TextDef& t : s.texts) w->Print(t.row, t.col, t.attr.value_or(s.attr), t.text);
    w->help = s.help;
    w->helpRow = s.helpRow;
    w->DrawHelp();
    return Push(std::move(w));
  }

  // The screen is rebuilt from scratch each time. The menu goes below the windows while it only
  // shows the bar or a pull-down left open by a choice, and above them while the user is in it.
  // Setting helpOverMenu forces it below, so a help window stays visible over an open menu.
  void Compose() {
    composed = ScreenModel();
    Desktop().CopyTo(composed);
    const bool menuOnTop = menu.Active() && !helpOverMenu;
    if (menuShown && !menuOnTop) {
      menu.DrawBar(composed);
      menu.DrawPullDown(composed);
    }
    for (size_t i = 1; i < stack.size(); ++i)
      if (!stack[i]->hidden) stack[i]->CopyTo(composed);
    if (menuShown && menuOnTop) {
      menu.DrawBar(composed);
      menu.DrawPullDown(composed);
    }
  }

  // The current window's form is redrawn into the window before composing, so edits show. The
  // caret position is passed only when the form reports a row above 0 and the menu is not active;
  // otherwise (0, 0) goes to the back-end.
  void Present() {
    Window& w = Current();
    int row = 0, col = 0;
    if (w.form) {
      w.form->Draw(w);
      auto [r, c] = w.form->Caret();
      if (r > 0 && !menu.Active()) {
        row = w.ScreenRow(r);
        col = w.ScreenCol(c);
      }
    }
    Compose();
    backend.Present(composed, row, col);
  }

  bool InMouseArea(const Input& in) const {
    return in.row >= mouseTop && in.row <= mouseBottom && in.col >= mouseLeft &&
           in.col <= mouseRight;
  }

  // Next input that is not a resize (those only redraw) and, for clicks, inside the
  // mouse area.
  Input NextInput() {
    // The screen is presented before every read, so redraws after a resize and everything drawn
    // since the last wait reach the back-end. Typed-ahead input is served before the back-end is
    // read, and Read(-1) waits with no limit.
    for (;;) {
      Present();
      std::optional<Input> in;
      if (!typedAhead.empty()) {
        in = typedAhead.front();
        typedAhead.pop_front();
      } else {
        in = backend.Read(-1);
      }
      if (!in || in->key == Key::Resize) continue;
      if (in->key == Key::Click && !InMouseArea(*in)) continue;
      return *in;
    }
  }

  // A screen number of 0 or below only beeps. Any other number opens a help window, which the
  // viewer then runs until it is closed.
  void ShowHelpScreen(int n) {
    if (n <= 0) {
      backend.Beep();
      return;
    }
    OpenScreen(ScreenOrFallback(n));
    HelpViewer();
  }

  // The viewer runs only when a window other than the desktop is current. The window is looked up
  // again by its id after each input, and the loop ends if it is gone.
  void HelpViewer() {
    Window* w = &Current();
    if (w == &Desktop()) return;
    const WindowId id = w->id;
    for (;;) {
      w->DrawHelp();
      const Input in = NextInput();
      w = Find(id);
      if (!w) return;
      const int page = std::max(1, w->HelpRowsVisible());
      switch (in.key) {
        case Key::Enter:
        case Key::Esc:
        case Key::F1:
          Close(id);
          return;
        case Key::Up:
        case Key::WheelUp:
          w->helpScroll -= in.key == Key::Up ? 1 : 3;
          break;
        case Key::Down:
        case Key::WheelDown:
          w->helpScroll += in.key == Key::Down ? 1 : 3;
          break;
        case Key::PgUp:
          w->helpScroll -= page;
          break;
        case Key::PgDn:
          w->helpScroll += page;
          break;
        case Key::Home:
        case Key::CtrlHome:
          w->helpScroll = 0;
          break;
        case Key::End:
        case Key::CtrlEnd:
          w->helpScroll = w->MaxHelpScroll();
          break;
        case Key::Click:
          // A click outside the help window closes it, for mouse-only users.
          if (!w->ContainsScreen(in.row, in.col)) {
            Close(id);
            return;
          }
          break;
        default:
          break;
      }
      // After every key the scroll is clamped to 0..MaxHelpScroll. For example, at scroll 2 a PgUp
      // with a page of 8 gives -6, which becomes 0.
      w->helpScroll = std::clamp(w->helpScroll, 0, w->MaxHelpScroll());
    }
  }

  // Index 0 is skipped, so the desktop is never closed. An unknown id does nothing.
  void Close(WindowId id) {
    for (size_t i = 1; i < stack.size(); ++i)
      if (stack[i]->id == id) {
        stack.erase(stack.begin() + static_cast<long>(i));
        return;
      }
  }

  // The help button opens the form's help screen before returning. By then the viewer has closed,
  // so the caller only sees OtherKey.
  Event FormEvent(Form::Outcome o) {
    switch (o) {
      case Form::Outcome::Enter:
        return Event::Enter;
      case Form::Outcome::Esc:
        return Event::Esc;
      case Form::Outcome::Help:
        return Event::Help;
      case Form::Outcome::HelpButton:
        ShowHelpScreen(Current().form->HelpScreen());
        return Event::OtherKey;
      default:
        return Event::OtherKey;
    }
  }

  // While the menu is active it takes every input: F1 shows the pull-down's help, a choice returns
  // MenuChoice, and anything else, Esc included, keeps waiting. Otherwise the menu bar may open
  // only while no visible window covers the desktop. After that the current form gets the key
  // first, and a NotMine outcome falls through to the plain key mapping.
  Event WaitEvent() {
    for (;;) {
      const Input in = NextInput();
      if (menu.Active()) {
        if (in.key == Key::F1) {
          helpOverMenu = true;
          ShowHelpScreen(menu.HelpScreen());
          helpOverMenu = false;
          continue;
        }
        if (menu.Handle(in) == MenuBar::Outcome::Chosen) return Event::MenuChoice;
        continue;
      }
      // The menu bar is there for the desktop; dialogs keep the keys for themselves.
      if (menuShown && !AnyWindowShown() && menu.TryOpen(in)) continue;
      Window& w = Current();
      if (w.form) {
        const Form::Outcome o = w.form->Handle(in, w, backend);
        if (o != Form::Outcome::NotMine) {
          lastCharacter = 0;  // the form took the key: no character of a list's own
          return FormEvent(o);
        }
      }
      lastCharacter = in.key == Key::Char ? in.ch : 0;
      return EventOf(in);
    }
  }
};

Toolkit::Toolkit(Backend& backend, const std::filesystem::path& resourceDir)
    : impl_(std::make_unique<Impl>(backend, resourceDir)) {}

Toolkit::~Toolkit() = default;

// This runs Reset, so every window and form is closed, while menu definitions and window ids carry
// on.
void Toolkit::Initialise() { impl_->Reset(); }

// The menu bar is given a pointer into api.menus, which Impl owns for the Toolkit's whole
// lifetime.
void Toolkit::LoadMenus() {
  if (impl_->api.menus.empty())
    throw ResourceError("sports.api:0: the library holds no menu bar ([[menu]] tables)");
  impl_->menu.Load(&impl_->api.menus);
}

// The bar shows only once LoadMenus has loaded it; before that this just leaves menuShown false.
void Toolkit::ShowMenuBar() {
  impl_->menuShown = impl_->menu.Loaded();
  impl_->menu.Close();
}

void Toolkit::HideMenuBar() {
  impl_->menuShown = false;
  impl_->menu.Close();
}

int Toolkit::MenuChoice() const { return impl_->menu.Choice(); }

void Toolkit::CloseMenu() { impl_->menu.Close(); }

bool Toolkit::HasScreen(int n) const { return impl_->screens.screens.count(n) != 0; }

bool Toolkit::HasForm(int n) const { return impl_->api.forms.count(n) != 0; }

WindowId Toolkit::ShowScreen(int n) { return impl_->OpenScreen(impl_->ScreenOrFallback(n)); }

WindowId Toolkit::OpenWindow(int top, int left, int rows, int cols) {
  return impl_->Push(
      impl_->NewWindow(top, left, rows, cols, Frame::None, kDefaultAttr, kDefaultAttr));
}

// Because Current skips hidden windows, this closes the topmost visible one; a hidden window above
// it stays in the stack.
void Toolkit::CloseWindow() {
  Window& w = impl_->Current();
  if (&w != &impl_->Desktop()) impl_->Close(w.id);
}

void Toolkit::HideWindow(WindowId id) {
  if (Window* w = impl_->Find(id)) w->hidden = true;
}

// The window is moved to the top of the stack, so it is drawn above all others and becomes current
// again. Size and position are clamped as in NewWindow, but the frame is kept whatever the size.
// An unknown id does nothing.
void Toolkit::ShowWindowAgain(WindowId id, int top, int left, int rows, int cols) {
  auto& stack = impl_->stack;
  for (size_t i = 1; i < stack.size(); ++i) {
    if (stack[i]->id != id) continue;
    auto w = std::move(stack[i]);
    stack.erase(stack.begin() + static_cast<long>(i));
    rows = std::clamp(rows, 1, kRows);
    cols = std::clamp(cols, 1, kCols);
    w->Reshape(std::clamp(top, 1, kRows - rows + 1), std::clamp(left, 1, kCols - cols + 1), rows,
               cols);
    w->hidden = false;
    stack.push_back(std::move(w));
    return;
  }
}

// Hidden windows are counted; the desktop is not.
int Toolkit::OpenWindowCount() const { return static_cast<int>(impl_->stack.size()) - 1; }

// Names are compared pair by pair only up to the shorter of the two lists. The new form replaces
// any form the current window already had, and it draws itself into the window at once.
void Toolkit::LoadForm(int n, std::vector<BoundField> fields, int* state) {
  auto it = impl_->api.forms.find(n);
  if (it == impl_->api.forms.end())
    throw ResourceError("sports.api:0: form " + std::to_string(n) + " is not in the library");
  const FormDef& def = it->second;
  std::vector<FieldTarget> targets;
  for (size_t i = 0; i < fields.size() && i < def.fields.size(); ++i) {
    if (fields[i].name != def.fields[i].name) {
      throw ResourceError("sports.api:" + std::to_string(def.fields[i].line) + ": form " +
                          std::to_string(n) + " field " + std::to_string(i + 1) + " is \"" +
                          def.fields[i].name + "\" but the program binds \"" +
                          std::string(fields[i].name) + "\" there");
    }
  }
  for (BoundField& f : fields) targets.push_back(f.target);
  Window& w = impl_->Current();
  w.form = std::make_unique<Form>(def, std::move(targets), state, impl_->shared);
  w.form->Draw(w);
}

void Toolkit::FormDraw() {
  Window& w = impl_->Current();
  if (w.form) w.form->Draw(w);
}

void Toolkit::FormSetCurrent(int item) {
  Window& w = impl_->Current();
  if (w.form) w.form->SetCurrent(item, impl_->backend);
}

// Without a form, only the help item gives feedback, a beep; any other item is ignored.
void Toolkit::FormActivate(int item) {
  Window& w = impl_->Current();
  if (!w.form) {
    if (item == kHelpItem) impl_->backend.Beep();
    return;
  }
  if (w.form->Activate(item, impl_->backend) == Form::Outcome::HelpButton)
    impl_->ShowHelpScreen(w.form->HelpScreen());
}

std::vector<std::string>& Toolkit::SharedList() { return impl_->shared; }

// The count is clamped to 0..90, so 120 becomes 90, and a count of 0 returns 0 without opening a
// window. The box is at least 3 rows high, and at least 3 columns wide because columns and width
// are each at least 1, so the single frame is always kept. For example, cols 3 with itemWidth 12
// gives a box 38 wide.
int Toolkit::PickList(int top, int left, int rows, int cols, int itemWidth, int preselect,
                      int count, int helpScreen) {
  count = std::clamp(count, 0, int(impl_->shared.size()) - 1);
  if (count == 0) return 0;
  std::vector<std::string> entries(impl_->shared.begin() + 1, impl_->shared.begin() + 1 + count);
  const int columns = std::max(1, cols);
  const int width = std::max(1, itemWidth);
  auto box = impl_->NewWindow(top, left, std::max(rows, 3), std::min(kCols, columns * width + 2),
                              Frame::Single, Attr(0, 7), Attr(0, 7));
  screen::PickList list(std::move(entries), box->InnerRows(), columns, width, preselect);
  const WindowId id = impl_->Push(std::move(box));
  for (;;) {
    Window* w = impl_->Find(id);
    list.Draw(*w);
    const Input in = impl_->NextInput();
    // F1 is handled before the list sees the key, and after the help closes the list goes on with
    // the same window, found again by id.
    if (in.key == Key::F1) {
      impl_->ShowHelpScreen(helpScreen);
      continue;
    }
    w = impl_->Find(id);
    const auto outcome = list.Handle(in, *w);
    // Any outcome other than Consumed ends the list and closes its window; only Picked returns an
    // entry number.
    if (outcome == screen::PickList::Outcome::Consumed) continue;
    impl_->Close(id);
    return outcome == screen::PickList::Outcome::Picked ? list.Picked() : 0;
  }
}

void Toolkit::PrintAt(int row, int col, int attr, std::string_view text) {
  impl_->Current().Print(row, col, static_cast<uint8_t>(attr & 0xFF), text);
}

void Toolkit::SetCursor(int row, int col) {
  Window& w = impl_->Current();
  if (row < 1 || row > w.InnerRows() || col < 1 || col > w.InnerCols()) {
    impl_->backend.Beep();
    return;
  }
  w.cursorRow = row;
  w.cursorCol = col;
}

// The foreground is masked to 0..15 and the background to 0..7, so SetColour(14, 9) sets a
// background of 1.
void Toolkit::SetColour(int fg, int bg) { impl_->Current().colour = Attr(fg & 15, bg & 7); }

void Toolkit::PrintText(std::string_view text) {
  Window& w = impl_->Current();
  w.Print(w.cursorRow, w.cursorCol, w.colour, text);
  // The cursor moves on by the full byte count of the text, even when printing was clipped at the
  // window's edge.
  w.cursorCol += static_cast<int>(text.size());
}

void Toolkit::PrintFormat(std::string_view pattern, double v) {
  PrintText(FormatUsing(pattern, v));
}

// This always writes to the desktop, clipped to the screen, whatever windows are open. Its cells
// show only where no visible window covers them.
void Toolkit::FillArea(int top, int left, int bottom, int right, uint8_t ch, int attr) {
  Window& d = impl_->Desktop();
  for (int r = std::max(top, 1); r <= std::min(bottom, kRows); ++r)
    for (int c = std::max(left, 1); c <= std::min(right, kCols); ++c)
      *d.Inner(r, c) = Cell{ch, static_cast<uint8_t>(attr & 0xFF)};
}

void Toolkit::ClearScreen() {
  impl_->Desktop().FillInside(' ', 7);
  impl_->Desktop().cursorRow = impl_->Desktop().cursorCol = 1;
}

Event Toolkit::WaitEvent() { return impl_->WaitEvent(); }

// With ms below 0, wait stays -1 and Read waits with no limit. Otherwise the time left is
// recomputed after each resize, so resizes do not extend the pause. A Read that returns nothing
// ends the pause as a timeout. With Kept, the key is queued for NextInput, which serves it before
// reading the back-end.
bool Toolkit::Pause(int ms, PauseKey key) {
  // A key typed ahead of this pause ends it at once.
  if (!impl_->typedAhead.empty()) {
    impl_->Present();
    if (key == PauseKey::Taken) impl_->typedAhead.pop_front();
    return true;
  }
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
  for (;;) {
    impl_->Present();
    int wait = -1;
    if (ms >= 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return false;
      wait = int(left.count());
    }
    auto in = impl_->backend.Read(wait);
    if (!in) return false;
    if (in->key == Key::Resize) continue;
    if (key == PauseKey::Kept) impl_->typedAhead.push_back(*in);
    return true;
  }
}

void Toolkit::HelpViewer() { impl_->HelpViewer(); }

void Toolkit::MouseArea(int top, int left, int bottom, int right) {
  impl_->mouseTop = top;
  impl_->mouseLeft = left;
  impl_->mouseBottom = bottom;
  impl_->mouseRight = right;
}

void Toolkit::Beep() { impl_->backend.Beep(); }

int Toolkit::LastCharacter() const { return impl_->lastCharacter; }
bool Toolkit::ShowsColour() const { return impl_->backend.ShowsColour(); }

void Toolkit::Flush() { impl_->Present(); }

void Toolkit::ReleaseMemory() { impl_->backend.Suspend(); }

void Toolkit::Resume() { impl_->backend.Resume(); }

// This recomposes on every call, so the model returned reflects every change made since the last
// Flush.
const ScreenModel& Toolkit::Model() const {
  impl_->Compose();
  return impl_->composed;
}

Backend& Toolkit::backend() { return impl_->backend; }

}  // namespace tallyhawk::screen
