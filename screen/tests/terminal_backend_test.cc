// The terminal back-end on a pty: colours, only changed cells redrawn, monochrome and
// ASCII fall-backs, keys and mouse, a terminal too small.
#include "screen/terminal_backend.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <thread>

namespace tallyhawk::screen {
namespace {

// Gives a TerminalBackend a real pseudo-terminal. The slave side is the backend's terminal, while
// the test writes typed bytes to the master side and reads the output from it.
class PtyTerminal {
 public:
  PtyTerminal(const char* term, const char* lang, int rows = 25, int cols = 80,
              bool noColor = false, const char* noColorValue = "1") {
    winsize ws{};
    ws.ws_row = static_cast<uint16_t>(rows);
    ws.ws_col = static_cast<uint16_t>(cols);
    // The window size set here is the size the backend finds. LINES and COLUMNS are removed below
    // so that the pty's size is the only size in the environment.
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &ws), 0);
    setenv("TERM", term, 1);
    setenv("LANG", lang, 1);
    setenv("LC_ALL", lang, 1);
    unsetenv("LINES");
    unsetenv("COLUMNS");
    // NO_COLOR is either set to the given value, which may be empty, or removed, so one test's
    // setting does not carry into the next.
    if (noColor)
      setenv("NO_COLOR", noColorValue, 1);
    else
      unsetenv("NO_COLOR");
    // Each stream gets its own duplicate of the slave descriptor, so closing both streams still
    // leaves slave_ for the destructor to close.
    in_ = fdopen(dup(slave_), "r");
    out_ = fdopen(dup(slave_), "w");
    backend = std::make_unique<TerminalBackend>(in_, out_);
    // What the constructor itself writes, such as a request to resize, is kept for the tests to
    // search.
    startup = Drain();
  }
  ~PtyTerminal() {
    // The backend is destroyed first, while its streams are still open, so whatever it writes on
    // leaving reaches the terminal. Environment and locale are then reset because every test
    // shares the process.
    backend.reset();
    fclose(in_);
    fclose(out_);
    close(slave_);
    close(master_);
    unsetenv("NO_COLOR");
    unsetenv("LC_ALL");
    std::setlocale(LC_ALL, "C");
  }
  // Everything the terminal received since the last call.
  std::string Drain() {
    std::string got;
    char buf[65536];
    // Reads until 50 ms pass with nothing to read, so output written in several pieces arrives as
    // one string.
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) break;
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
    return got;
  }
  // The terminal goes away without a hang-up signal (its window was closed).
  void Vanish() {
    close(master_);
    // Setting -1 keeps the destructor from closing a descriptor number that may by then belong to
    // something else.
    master_ = -1;
  }
  void Type(const std::string& bytes) {
    // Bytes written to the master arrive as input on the slave, where the backend reads them.
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }

  std::unique_ptr<TerminalBackend> backend;
  std::string startup;  // what the terminal received while the back-end took it

 private:
  int master_ = -1, slave_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

bool Has(const std::string& s, const std::string& part) {
  return s.find(part) != std::string::npos;
}

TEST(TerminalBackend, DosColoursMapToTheTerminalsColours) {
  PtyTerminal t("xterm-256color", "C.UTF-8");
  ScreenModel m;
  // DOS and ANSI number colours differently: DOS 4 is red and shows as 31, while DOS 1 is blue and
  // shows as background 44. Separate and joined sequences are both accepted.
  m.Print(1, 1, Attr(4, 1), "R");   // DOS red on DOS blue
  // 12 is light red, so it shows as the bright 91 instead of 31.
  m.Print(1, 2, Attr(12, 0), "L");  // light red: bright
  m.Print(1, 3, Attr(1, 4), "B");   // blue on red
  t.backend->Present(m);
  const std::string out = t.Drain();
  EXPECT_TRUE(Has(out, "\x1b[31m\x1b[44mR") || Has(out, "\x1b[31;44mR")) << out;
  EXPECT_TRUE(Has(out, "\x1b[91m")) << "bright red";
  EXPECT_TRUE(Has(out, "\x1b[34m\x1b[41mB") || Has(out, "\x1b[34;41mB")) << out;
}

TEST(TerminalBackend, EightColourTerminalsShowBrightAsBold) {
  PtyTerminal t("xterm", "C.UTF-8");
  ScreenModel m;
  m.Print(1, 1, Attr(14, 1), "Y");  // yellow: brown made bold
  t.backend->Present(m);
  const std::string out = t.Drain();
  // With TERM=xterm only eight colours are used, so 14 shows as 33 made bold. The attributes are
  // reset and bold is set before the colours are sent.
  EXPECT_TRUE(Has(out, "\x1b[0;1m\x1b[33m\x1b[44mY")) << ::testing::PrintToString(out);
}

TEST(TerminalBackend, OnlyChangedCellsAreSentAgain) {
  PtyTerminal t("xterm-256color", "C.UTF-8");
  ScreenModel m;
  m.Fill(1, 1, 25, 80, 177, 19);
  t.backend->Present(m);
  const std::string first = t.Drain();
  m.Print(12, 40, 19, "Q");
  t.backend->Present(m);
  const std::string second = t.Drain();
  // The first Present sends every one of the 2000 cells, hence more than 2000 bytes. One changed
  // cell costs under 64 bytes, and a Present with no change costs under 10.
  EXPECT_GT(first.size(), 2000u);
  EXPECT_LT(second.size(), 64u) << second;
  EXPECT_TRUE(Has(second, "Q"));
  t.backend->Present(m);
  EXPECT_LT(t.Drain().size(), 10u) << "nothing changed, next to nothing sent";
}

TEST(TerminalBackend, BoxCharactersInUtf8AndAsciiOutside) {
  {
    PtyTerminal t("xterm-256color", "C.UTF-8");
    ScreenModel m;
    m.Print(1, 1, 7, "\xC9\xCD\xBB");
    t.backend->Present(m);
    // A UTF-8 locale receives the box-drawing characters themselves; under the C locale each one
    // becomes a plain ASCII character.
    EXPECT_TRUE(Has(t.Drain(), "╔═╗"));
  }
  {
    PtyTerminal t("xterm-256color", "C");
    ScreenModel m;
    m.Print(1, 1, 7, "\xC9\xCD\xBB|\xB1");
    t.backend->Present(m);
    const std::string out = t.Drain();
    EXPECT_TRUE(Has(out, "+-+|#")) << out;
  }
}

TEST(TerminalBackend, NoColorShowsTheCurrentItemReversedAndHotLettersUnderlined) {
  // Under NO_COLOR no colour sequence is sent. The marked current item is shown reversed (7m) and
  // a hot letter is underlined (4m).
  PtyTerminal t("xterm-256color", "C.UTF-8", 25, 80, /*noColor=*/true);
  EXPECT_FALSE(t.backend->ShowsColour());
  ScreenModel m;
  m.Print(3, 3, Attr(0, 2), "Current");
  m.Mark(3, 3, 7);
  m.Print(4, 3, Attr(0, 7), "Other");
  m.Print(5, 3, Attr(4, 7), "H");
  m.at(5, 3).hot = true;
  t.backend->Present(m);
  const std::string out = t.Drain();
  EXPECT_TRUE(Has(out, "7mCurrent")) << ::testing::PrintToString(out);
  EXPECT_TRUE(Has(out, "4mH")) << "underlined: " << ::testing::PrintToString(out);
  for (const char* colour : {"\x1b[30m", "\x1b[42m", "\x1b[47m", "\x1b[39;49m"})
    EXPECT_FALSE(Has(out, colour)) << "no colours at all: " << ::testing::PrintToString(out);
}

TEST(TerminalBackend, KeysAndMouse) {
  PtyTerminal t("xterm-256color", "C.UTF-8");
  t.backend->Present(ScreenModel());
  struct Case {
    std::string bytes;
    Input expected;
  };
  // The Click case reads row 3 and column 5 from "<0;5;3M", where the terminal sends the column
  // before the row. Input lists key, character, row, column.
  const Case cases[] = {
      {"\x1bOA", {Key::Up}},  // the terminal's keypad mode, as the program sets it
      {"\x1bOP", {Key::F1}},
      {"\x1b[21~", {Key::F10}},
      {"\x1b[5~", {Key::PgUp}},
      {"\x1bOH", {Key::Home}},
      {"\x1b[1;5H", {Key::CtrlHome}},
      {"\x1b[Z", {Key::BackTab}},
      {"\r", {Key::Enter}},
      {"\t", {Key::Tab}},
      {"\x7f", {Key::Backspace}},
      {"\x1b"
       "f",
       {Key::Alt, 'f'}},
      {"a", {Key::Char, 'a'}},
      {"\xC3\xA9", {Key::Char, 130}},  // é is 130 in code page 437
      {"\x1b[<0;5;3M", {Key::Click, 0, 3, 5}},
      {"\x1b[<0;5;3mz", {Key::Char, 'z'}},  // the release is dropped; the next key follows
      {"\x1b[<64;1;1M", {Key::WheelUp}},
      {"\x1b[<65;1;1M", {Key::WheelDown}},
      {"\x1b[99~q", {Key::Char, 'q'}},       // an unknown function key is dropped whole
      {"\x1b[<0;90;3My", {Key::Char, 'y'}},  // a click right of the 80 columns is dropped
      {"\x1b", {Key::Esc}},
  };
  for (const Case& c : cases) {
    t.Type(c.bytes);
    // Resize inputs are skipped here, since they only call for a redraw.
    auto in = t.backend->Read(2000);
    while (in && in->key == Key::Resize) in = t.backend->Read(2000);  // only a redraw
    ASSERT_TRUE(in.has_value()) << "no key for " << c.bytes.substr(1);
    // substr(1) leaves out the leading byte so that the failure messages stay printable.
    EXPECT_EQ(in->key, c.expected.key) << c.bytes.substr(1);
    EXPECT_EQ(in->ch, c.expected.ch) << c.bytes.substr(1);
    EXPECT_EQ(in->row, c.expected.row) << c.bytes.substr(1);
    EXPECT_EQ(in->col, c.expected.col) << c.bytes.substr(1);
  }
  EXPECT_FALSE(t.backend->Read(30).has_value()) << "nothing typed: the wait times out";
}

TEST(TerminalBackend, TooSmallTerminalSaysSoAndTakesNoKeys) {
  // A 24-row terminal makes the backend ask for 25 by 80 at start. It then shows a message in
  // place of the screen and leaves typed keys unread.
  PtyTerminal t("xterm-256color", "C.UTF-8", 24, 80);
  EXPECT_TRUE(Has(t.startup, "\x1b[8;25;80t")) << "the terminal is asked for 25 rows";
  ScreenModel m;
  m.Print(1, 1, 31, "secret");
  t.backend->Present(m);
  const std::string out = t.Drain();
  EXPECT_TRUE(Has(out, "this one is 80 x 24.")) << out;
  EXPECT_TRUE(Has(out, "resize-window -x 80")) << "how to get 25 rows: " << out;
  EXPECT_FALSE(Has(out, "secret"));
  t.Type("x");
  EXPECT_FALSE(t.backend->Read(100).has_value()) << "keys are not taken blind";
}

TEST(TerminalBackend, TheTooSmallMessageIsWrappedNotCut) {
  // At 40 columns the message is wrapped between words, so each checked piece must arrive whole.
  PtyTerminal t("xterm-256color", "C", 25, 40);
  t.backend->Present(ScreenModel());
  const std::string out = t.Drain();
  // Every word of the message reaches the terminal, on lines of at most 40 columns.
  for (const char* part :
       {"Tallyhawk needs", "25 rows;", "40 x 25.", "80 x 24:", "edge),", "resize-window", "fits."})
    EXPECT_TRUE(Has(out, part)) << part << " in " << ::testing::PrintToString(out);
}

TEST(TerminalBackend, AsksForTheSizeOnlyWhenTheTerminalIsSmaller) {
  // A terminal of exactly 25 by 80 and a larger one are both left at their size.
  for (auto [rows, cols] : {std::pair{25, 80}, std::pair{50, 132}}) {
    PtyTerminal t("xterm-256color", "C.UTF-8", rows, cols);
    EXPECT_FALSE(Has(t.startup, "\x1b[8;")) << rows << "x" << cols << " is left as it is";
  }
}

TEST(TerminalBackend, RefusesATerminalThatCannotPlaceTheCursor) {
  for (const char* term : {"dumb", "no-such-terminal"}) {
    int master = -1, slave = -1;
    winsize ws{25, 80, 0, 0};
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
    setenv("TERM", term, 1);
    FILE* in = fdopen(dup(slave), "r");
    FILE* out = fdopen(dup(slave), "w");
    try {
      // Construction must throw, naming the TERM value and suggesting xterm-256color. The
      // descriptors are closed whichever way it ends.
      TerminalBackend backend(in, out);
      ADD_FAILURE() << "TERM=" << term << " was taken";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_TRUE(Has(what, term)) << what;
      EXPECT_TRUE(Has(what, "TERM=xterm-256color")) << "what to do: " << what;
    }
    fclose(in);
    fclose(out);
    close(slave);
    close(master);
  }
}

TEST(TerminalBackend, AnEmptyNoColorIsUnset) {
  // An empty NO_COLOR counts as not set, so colours are sent as usual.
  PtyTerminal t("xterm-256color", "C.UTF-8", 25, 80, /*noColor=*/true, /*noColorValue=*/"");
  ScreenModel m;
  m.Print(1, 1, Attr(4, 1), "R");
  t.backend->Present(m);
  EXPECT_TRUE(t.backend->ShowsColour());
  const std::string out = t.Drain();
  EXPECT_TRUE(Has(out, "\x1b[31m\x1b[44mR") || Has(out, "\x1b[31;44mR")) << out;
}

TEST(TerminalBackend, MouseReleaseDoesNotHoldATimedWait) {
  PtyTerminal t("xterm-256color", "C.UTF-8");
  t.backend->Present(ScreenModel());
  // Press and release arrive in one write: the press becomes a click and the release is dropped.
  t.Type("\x1b[<0;5;3M\x1b[<0;5;3m");
  auto in = t.backend->Read(2000);
  ASSERT_TRUE(in.has_value()) << "press and release together are a click";
  EXPECT_EQ(in->key, Key::Click);
  // A key typed a second later: a wait held by the release would return it.
  std::thread late([&t] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    t.Type("z");
  });
  EXPECT_FALSE(t.backend->Read(200).has_value()) << "the release is dropped and the wait times out";
  late.join();
  in = t.backend->Read(2000);
  ASSERT_TRUE(in.has_value());
  EXPECT_EQ(in->ch, 'z');
}

TEST(TerminalBackend, SuspendLeavesTheTerminalAndResumeRedrawsAll) {
  PtyTerminal t("xterm-256color", "C.UTF-8");
  ScreenModel m;
  m.Print(5, 5, 31, "kept");
  t.backend->Present(m);
  t.Drain();
  // Suspend restores the normal screen. The next Present then sends the whole model even though
  // nothing in it has changed.
  t.backend->Suspend();
  EXPECT_TRUE(Has(t.Drain(), "\x1b[?1049l")) << "the alternate screen is left";
  t.backend->Resume();
  t.backend->Present(m);
  EXPECT_TRUE(Has(t.Drain(), "kept")) << "everything is drawn again";
  t.backend->Suspend();
  t.Drain();
  t.backend->Present(m);  // without Resume: the terminal is taken back all the same
  EXPECT_TRUE(Has(t.Drain(), "kept"));
}

}  // namespace
}  // namespace tallyhawk::screen

namespace tallyhawk::screen {
namespace {

TEST(TerminalBackend, AVanishedInputEndsTheReadInsteadOfSpinning) {
  {
    PtyTerminal t("xterm-256color", "C.UTF-8");
    t.Vanish();
    // With the master closed, the slave's input ends. Both an untimed read and a 5-second read
    // must throw InputClosed rather than loop.
    EXPECT_THROW(t.backend->Read(-1), InputClosed);
    EXPECT_THROW(t.backend->Read(5000), InputClosed) << "a timed read does not wait it out";
  }
  // Input that is no terminal at all, at its end (a program started with </dev/null).
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  setenv("TERM", "xterm", 1);
  // /dev/null as input ends at the first read, while output still goes to the pty.
  FILE* in = fopen("/dev/null", "r");
  FILE* out = fdopen(dup(slave), "w");
  {
    TerminalBackend backend(in, out);
    EXPECT_THROW(backend.Read(-1), InputClosed);
  }
  fclose(in);
  fclose(out);
  close(slave);
  close(master);
}

// Each signal that ends a program leaves the terminal as it was: modes, alternate
// screen, cursor, mouse reporting and keypad transmit.
TEST(TerminalBackend, EverySignalThatEndsTheProgramRestoresTheTerminal) {
  // Each signal is raised in a forked child that holds the pty. The parent collects the child's
  // output and compares the terminal modes with those saved before the fork.
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT}) {
    SCOPED_TRACE("signal " + std::to_string(sig));
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
    termios before{};
    ASSERT_EQ(tcgetattr(slave, &before), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit noCore{0, 0};
      // A zero core limit keeps SIGQUIT and SIGABRT from writing core files.
      setrlimit(RLIMIT_CORE, &noCore);
      setenv("TERM", "xterm", 1);
      FILE* in = fdopen(dup(slave), "r");
      FILE* out = fdopen(dup(slave), "w");
      TerminalBackend backend(in, out);
      backend.Present(ScreenModel{});
      raise(sig);
      // Reached only if the signal did not end the child, which the status check then reports.
      _exit(0);
    }
    std::string got;
    int status = 0;
    for (;;) {
      pollfd p{master, POLLIN, 0};
      // The child is reaped only when a poll finds nothing to read, so everything it wrote has
      // been drained by then.
      if (poll(&p, 1, 100) > 0) {
        char buf[4096];
        const ssize_t n = read(master, buf, sizeof buf);
        if (n > 0) got.append(buf, size_t(n));
      } else if (waitpid(child, &status, WNOHANG) == child) {
        break;
      }
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    EXPECT_TRUE(Has(got, "\x1b[?1l")) << "keypad transmit off";
    EXPECT_TRUE(Has(got, "\x1b[?1049l")) << "alternate screen off";
    EXPECT_TRUE(Has(got, "\x1b[?25h")) << "cursor shown";
    EXPECT_TRUE(Has(got, "\x1b[?1000l")) << "mouse reporting off";
    termios after{};
    // The slave stays open in the parent, so its modes can still be read after the child is gone.
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag) << "echo and line mode as before";
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    close(slave);
    close(master);
  }
}

}  // namespace
}  // namespace tallyhawk::screen
