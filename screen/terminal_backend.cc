// The terminal back-end: the only file of the system that includes curses.
#define NCURSES_WIDECHAR 1
#include "screen/terminal_backend.h"

#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "cp437.h"
#include "screen/format.h"

#undef Enter  // term.h defines capability names as macros
#undef Tab

namespace tallyhawk::screen {
namespace {

// DOS colour numbers 0-7 in curses' numbering (DOS 1 is blue, 4 is red; curses has
// them the other way round). 8-15 are the same colours, bright.
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK,
                                                COLOR_BLUE,
                                                COLOR_GREEN,
                                                COLOR_CYAN,
                                                COLOR_RED,
                                                COLOR_MAGENTA,
                                                COLOR_YELLOW /* brown */,
                                                COLOR_WHITE /* light grey */};

// ---- restoring the terminal from a signal handler (async-signal-safe parts only) ----
struct EmergencyRestore {
  volatile sig_atomic_t armed = 0;
  int fd = -1;
  struct termios saved {};
  bool haveSaved = false;
  char reset[256] = {0};
  size_t resetLen = 0;
  // Keypad transmit on again after a Ctrl+Z and fg: ncurses' own stop handler turns it
  // off and, on continuing, leaves it off until the next read begins, so that the first
  // arrow key the user types would arrive in a form the program does not know.
  char resume[64] = {0};
  size_t resumeLen = 0;
};
EmergencyRestore g_restore;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE};
struct sigaction g_oldActions[std::size(kSignals)];
struct sigaction g_oldContinue;

void RestoreNow() {
  if (!g_restore.armed) return;
  g_restore.armed = 0;
  if (g_restore.resetLen) {
    [[maybe_unused]] ssize_t n = ::write(g_restore.fd, g_restore.reset, g_restore.resetLen);
  }
  if (g_restore.haveSaved) ::tcsetattr(g_restore.fd, TCSANOW, &g_restore.saved);
}

extern "C" void OnFatalSignal(int sig) {
  RestoreNow();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

extern "C" void OnContinue(int) {
  if (!g_restore.armed || !g_restore.resumeLen) return;
  const int savedErrno = errno;
  [[maybe_unused]] ssize_t n = ::write(g_restore.fd, g_restore.resume, g_restore.resumeLen);
  errno = savedErrno;
}

void AppendCap(std::string& out, const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  if (s && s != reinterpret_cast<const char*>(-1)) out += s;
}

bool HasCap(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  return s && s != reinterpret_cast<const char*>(-1) && *s;
}

// NO_COLOR set to any text but the empty one asks for a screen without colour.
bool NoColourAsked() {
  const char* v = std::getenv("NO_COLOR");
  return v && *v;
}

// A terminal that cannot place the cursor (TERM=dumb, an unknown TERM) would show a
// blank or garbled screen: refuse it before taking it, saying what is needed.
void RefuseUnaddressableTerminal(int fd) {
  const char* term = std::getenv("TERM");
  const std::string name = term && *term ? term : "(TERM is not set)";
  const std::string need =
      "; Tallyhawk needs a full-screen terminal that can place the cursor "
      "(xterm, tmux, screen or the Linux console: set TERM, e.g. TERM=xterm-256color)";
  int err = 0;
  if (setupterm(nullptr, fd, &err) != OK)
    throw std::runtime_error("the terminal type " + name + " is not known" + need);
  const bool addressable = HasCap("cup");
  del_curterm(cur_term);
  if (!addressable)
    throw std::runtime_error("the terminal " + name + " cannot place the cursor" + need);
}

}  // namespace

struct TerminalBackend::Impl {
  SCREEN* screen = nullptr;
  FILE* in = nullptr;
  FILE* out = nullptr;
  bool active = false;
  bool utf8 = false;
  bool colour = false;
  bool bold8 = false;      // fewer than 16 colours: bright is bold
  bool widePairs = false;  // a pair for each of the 128 combinations
  ScreenModel shown;
  bool fullRedraw = true;
  int cursorShown = -1;
  int ctrlHome = -1, ctrlEnd = -1;
  std::deque<Input> mouseQueue;  // mouse events that arrived with an earlier one
  // Reads that failed before their time one after another; past the limit the input
  // is taken to be gone even where InputGone cannot tell.
  static constexpr int kMaxFailedReads = 1000;
  int failedReads = 0;

  bool TooSmall() const { return LINES < kRows || COLS < kCols; }

  void Start(FILE* inStream, FILE* outStream) {
    std::setlocale(LC_ALL, "");
    in = inStream;
    out = outStream;
    const char* codeset = nl_langinfo(CODESET);
    utf8 = codeset && std::strcmp(codeset, "UTF-8") == 0;
    const int fd = fileno(out);
    RefuseUnaddressableTerminal(fd);
    g_restore.fd = fd;
    g_restore.haveSaved = ::tcgetattr(fd, &g_restore.saved) == 0;

    screen = newterm(nullptr, out, in);
    if (!screen) throw std::runtime_error("cannot use this terminal (is TERM set?)");
    set_term(screen);
    if (TooSmall()) {
      // Ask an xterm-like terminal to become 80x25 (others ignore it); one that is
      // large enough is left as the user sized it.
      static const char kResize[] = "\033[8;25;80t";
      std::fflush(out);
      [[maybe_unused]] ssize_t n = ::write(fd, kResize, sizeof kResize - 1);
    }
    set_escdelay(25);
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    curs_set(0);
    cursorShown = 0;
    // The release is asked for only to be dropped: ncurses waits without a time limit
    // after a mouse event it was not asked for, which froze a timed pause (and the
    // screen with it) until the next key.
    mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
    mouseinterval(0);
    if (has_colors() && !NoColourAsked()) {
      start_color();
      colour = true;
      bold8 = COLORS < 16;
      widePairs = !bold8 && COLOR_PAIRS > 128;
      for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 16; ++fg) {
          const int pair = PairOf(fg, bg);
          if (pair <= 0) continue;
          short f = kCursesColour[static_cast<size_t>(fg & 7)];
          if (fg >= 8 && !bold8) f = static_cast<short>(f + 8);
          init_pair(static_cast<short>(pair), f, kCursesColour[static_cast<size_t>(bg)]);
        }
    }
    ctrlHome = KeyFor("kHOM5");
    ctrlEnd = KeyFor("kEND5");

    std::string reset;
    AppendCap(reset, "sgr0");
    AppendCap(reset, "cnorm");
    AppendCap(reset, "rmkx");  // keypad transmit off
    AppendCap(reset, "rmcup");
    reset += "\033[?1000l\033[?1002l\033[?1006l";  // mouse reporting off
    const size_t len = std::min(reset.size(), sizeof g_restore.reset);
    std::memcpy(g_restore.reset, reset.data(), len);
    g_restore.resetLen = len;
    std::string resume;
    AppendCap(resume, "smkx");
    g_restore.resumeLen = std::min(resume.size(), sizeof g_restore.resume);
    std::memcpy(g_restore.resume, resume.data(), g_restore.resumeLen);
    InstallSignals();
    active = true;
    g_restore.armed = 1;
    fullRedraw = true;
  }

  static int KeyFor(const char* cap) {
    const char* s = tigetstr(const_cast<char*>(cap));
    if (!s || s == reinterpret_cast<const char*>(-1)) return -1;
    const int code = key_defined(s);
    return code > 0 ? code : -1;
  }

  int PairOf(int fg, int bg) const {
    if (widePairs) return 1 + bg * 16 + fg;
    // 8 colours: 64 combinations, and pair 0 (the terminal's default) serves light grey
    // on black, which is what it is on nearly every terminal.
    return bg * 8 + (7 - (fg & 7));
  }

  static void InstallSignals() {
    struct sigaction sa {};
    sa.sa_handler = OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i)
      ::sigaction(kSignals[i], &sa, &g_oldActions[i]);
    struct sigaction cont {};
    cont.sa_handler = OnContinue;
    cont.sa_flags = SA_RESTART;  // the read that waits for a key goes on waiting
    sigemptyset(&cont.sa_mask);
    ::sigaction(SIGCONT, &cont, &g_oldContinue);
  }

  static void RemoveSignals() {
    for (size_t i = 0; i < std::size(kSignals); ++i)
      ::sigaction(kSignals[i], &g_oldActions[i], nullptr);
    ::sigaction(SIGCONT, &g_oldContinue, nullptr);
  }

  void Stop() {
    if (!active) return;
    active = false;
    g_restore.armed = 0;
    endwin();
    std::fflush(out);
  }

  void DrawCell(int r, int c, const Cell& cell) {
    const int fg = cell.attr & 15, bg = (cell.attr >> 4) & 7;
    attr_t attrs = A_NORMAL;
    short pair = 0;
    if (colour) {
      pair = static_cast<short>(PairOf(fg, bg));
      if (fg >= 8 && bold8) attrs |= A_BOLD;
    } else {
      if (cell.mark) attrs |= A_REVERSE;
      if (cell.hot) attrs |= A_UNDERLINE;  // a menu's red letter
      if (fg > 8) attrs |= A_BOLD;         // bright colours; dark grey (8) is no brighter
    }
    if (utf8) {
      wchar_t wc[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), 0};
      cchar_t cc;
      setcchar(&cc, wc, attrs, pair, nullptr);
      mvadd_wch(r - 1, c - 1, &cc);
    } else {
      mvaddch(r - 1, c - 1,
              chtype(static_cast<uint8_t>(Cp437ToAscii(cell.ch))) | attrs | COLOR_PAIR(pair));
    }
  }

  void ShowTooSmall() {
    erase();
    const std::string msg =
        "Tallyhawk needs a terminal of 80 columns and 25 rows; this one is " +
        std::to_string(COLS) + " x " + std::to_string(LINES) +
        ".\nMany terminals open at 80 x 24: make the window a row taller (drag its "
        "edge), start it at 80 x 25 (xterm -geometry 80x25), or in tmux run: "
        "resize-window -x 80 -y 25.\nThe screen comes back as soon as it fits.";
    const auto rows = WrapLines(msg, size_t(std::max(COLS, 1)));
    for (size_t i = 0; i < rows.size() && int(i) < LINES; ++i) mvaddstr(int(i), 0, rows[i].c_str());
    curs_set(0);
    cursorShown = 0;
    refresh();
    fullRedraw = true;
  }

  void Present(const ScreenModel& model, int cursorRow, int cursorCol) {
    if (!active) return;
    if (TooSmall()) {
      ShowTooSmall();
      return;
    }
    if (fullRedraw) {
      clearok(curscr, TRUE);
      erase();
    }
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c)
        if (fullRedraw || !(model.at(r, c) == shown.at(r, c))) DrawCell(r, c, model.at(r, c));
    shown = model;
    fullRedraw = false;
    const int wantCursor = cursorRow > 0 ? 1 : 0;
    if (wantCursor != cursorShown) {
      curs_set(wantCursor);
      cursorShown = wantCursor;
    }
    if (wantCursor) move(cursorRow - 1, cursorCol - 1);
    refresh();
  }

  std::optional<Input> Translate(int kind, wint_t wch) {
    if (kind == KEY_CODE_YES) {
      if (ctrlHome > 0 && static_cast<int>(wch) == ctrlHome) return Input{Key::CtrlHome};
      if (ctrlEnd > 0 && static_cast<int>(wch) == ctrlEnd) return Input{Key::CtrlEnd};
      switch (wch) {
        case KEY_RESIZE:
          fullRedraw = true;
          return Input{Key::Resize};
        case KEY_UP:
          return Input{Key::Up};
        case KEY_DOWN:
          return Input{Key::Down};
        case KEY_LEFT:
          return Input{Key::Left};
        case KEY_RIGHT:
          return Input{Key::Right};
        case KEY_PPAGE:
          return Input{Key::PgUp};
        case KEY_NPAGE:
          return Input{Key::PgDn};
        case KEY_HOME:
        case KEY_A1:
        case KEY_FIND:
          return Input{Key::Home};
        case KEY_END:
        case KEY_C1:
        case KEY_SELECT:
          return Input{Key::End};
        case KEY_IC:
          return Input{Key::Ins};
        case KEY_DC:
          return Input{Key::Del};
        case KEY_BTAB:
          return Input{Key::BackTab};
        case KEY_ENTER:
          return Input{Key::Enter};
        case KEY_BACKSPACE:
          return Input{Key::Backspace};
        case KEY_MOUSE:
          return TakeMouseEvents();
        default:
          for (int f = 1; f <= 10; ++f)
            if (static_cast<int>(wch) == KEY_F(f))
              return Input{Key(static_cast<int>(Key::F1) + f - 1)};
          return std::nullopt;
      }
    }
    switch (wch) {
      case '\r':
      case '\n':
        return Input{Key::Enter};
      case '\t':
        return Input{Key::Tab};
      case 127:
      case 8:
        return Input{Key::Backspace};
      case 27: {
        // Alt+letter arrives as Esc and the letter together; a bare Esc alone.
        wint_t next = 0;
        timeout(0);
        const int k = get_wch(&next);
        if (k == OK && (next == '[' || next == 'O')) {
          SkipUnknownSequence();
          return std::nullopt;
        }
        if (k == OK && next > 32 && next < 127) return Input{Key::Alt, static_cast<int>(next)};
        if (k != ERR) unget_wch(next);
        return Input{Key::Esc};
      }
      default:
        break;
    }
    if (auto cp = UnicodeToCp437(static_cast<char32_t>(wch))) return Input{Key::Char, *cp};
    return std::nullopt;
  }

  // One KEY_MOUSE may stand for several events that arrived together (a quick click's
  // press and release); getmouse hands them out newest first. They are taken in the
  // order they happened: the first becomes the input, the rest wait in mouseQueue.
  std::optional<Input> TakeMouseEvents() {
    std::vector<Input> newestFirst;
    MEVENT ev;
    while (getmouse(&ev) == OK) {
      if (ev.bstate & BUTTON4_PRESSED)
        newestFirst.push_back(Input{Key::WheelUp});
      else if (ev.bstate & BUTTON5_PRESSED)
        newestFirst.push_back(Input{Key::WheelDown});
      else if ((ev.bstate & BUTTON1_PRESSED) && ev.y < kRows && ev.x < kCols)
        newestFirst.push_back(Input{Key::Click, 0, ev.y + 1, ev.x + 1});
      // a release, or a click outside the 80x25 screen: nothing to do
    }
    mouseQueue.insert(mouseQueue.end(), newestFirst.rbegin(), newestFirst.rend());
    if (mouseQueue.empty()) return std::nullopt;
    const Input first = mouseQueue.front();
    mouseQueue.pop_front();
    return first;
  }

  // A function key this terminal's description does not list: its bytes are dropped
  // up to the sequence's final character, rather than read as Alt and letters.
  void SkipUnknownSequence() {
    for (int i = 0; i < 16; ++i) {
      wint_t c = 0;
      timeout(0);
      if (get_wch(&c) != OK || (c >= 0x40 && c <= 0x7E)) return;
    }
  }

  // True when the input descriptor is at its end, hung up or unreadable.
  bool InputGone() const {
    struct pollfd p {
      fileno(in), POLLIN, 0
    };
    if (::poll(&p, 1, 0) < 0) return false;  // interrupted: look again next time
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
    if (!(p.revents & POLLIN)) return false;
    // Readable, yet curses read nothing: the end of the file (or no terminal at all).
    int available = 0;
    return ::ioctl(fileno(in), FIONREAD, &available) != 0 || available == 0;
  }

  std::optional<Input> Read(int timeoutMs) {
    if (!active) return std::nullopt;
    if (!mouseQueue.empty()) {
      const Input next = mouseQueue.front();
      mouseQueue.pop_front();
      return next;
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
      int wait = -1;
      if (timeoutMs >= 0) {
        wait = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (wait < 0) return std::nullopt;
      }
      timeout(wait);
      wint_t wch = 0;
      const int kind = get_wch(&wch);
      if (kind == ERR) {
        const bool early = timeoutMs < 0 || Clock::now() < deadline;
        if (!early) return std::nullopt;  // the wait is over
        // Interrupted by a signal, or the input is gone: then every read fails at
        // once, and reading again would spin for ever.
        if (InputGone() || (timeoutMs < 0 && ++failedReads > kMaxFailedReads)) throw InputClosed{};
        continue;
      }
      failedReads = 0;
      auto in = Translate(kind, wch);
      if (!in) continue;
      // While the terminal is too small nothing is shown, so keys are not taken.
      if (TooSmall() && in->key != Key::Resize) continue;
      return in;
    }
  }
};

TerminalBackend::TerminalBackend() : TerminalBackend(stdin, stdout) {}

TerminalBackend::TerminalBackend(FILE* in, FILE* out) : impl_(std::make_unique<Impl>()) {
  impl_->Start(in, out);
}

TerminalBackend::~TerminalBackend() {
  impl_->Stop();
  Impl::RemoveSignals();
  if (impl_->screen) delscreen(impl_->screen);
}

// Drawing or waiting for a key after Suspend takes the terminal back: a program that
// forgot Resume (say, after a failed hand-over) still shows its screen and never
// spins on a terminal it does not hold.
void TerminalBackend::Present(const ScreenModel& model, int cursorRow, int cursorCol) {
  Resume();
  impl_->Present(model, cursorRow, cursorCol);
}

std::optional<Input> TerminalBackend::Read(int timeoutMs) {
  Resume();
  return impl_->Read(timeoutMs);
}

void TerminalBackend::Beep() {
  if (impl_->active) beep();
}

bool TerminalBackend::ShowsColour() const { return impl_->colour; }

void TerminalBackend::Suspend() { impl_->Stop(); }

void TerminalBackend::Resume() {
  if (impl_->active) return;
  reset_prog_mode();
  impl_->active = true;
  g_restore.armed = 1;
  impl_->fullRedraw = true;
  impl_->cursorShown = -1;
  refresh();
}

}  // namespace tallyhawk::screen
