#include "handicap/report/handicapper_program.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "handicap/report/evaluation_report.h"
#include "handicap/report/report_screens.h"
#include "handicap/report/selections_report.h"
#include "screen/format.h"
#include "screen/toolkit.h"

namespace tallyhawk::handicap {
namespace {

using screen::Toolkit;

// Where the message of a failed run goes inside screen 81.
constexpr int kMessageFirstRow = 4;
constexpr int kMessageRows = 7;
constexpr int kMessageColumn = 3;
constexpr int kMessageWidth = 70;
constexpr int kMessageAttr = 79;  // white on red, as screen 81

// Season and week counters on the progress screen, as the game loop prints them: the
// usual signed form, the week's three cells blanked first. Drawn only when they
// change, so a run of thousands of games stays fast.
class ProgressDisplay {
 public:
  explicit ProgressDisplay(Toolkit& tk) : tk_(tk) {}
  void Show(int season, int week) {
    if (season == season_ && week == week_) return;
    season_ = season;
    week_ = week;
    tk_.PrintAt(3, 15, 47, screen::SignedForm(season));
    tk_.PrintAt(5, 15, 46, "   ");
    tk_.PrintAt(5, 15, 47, screen::SignedForm(week));
    tk_.Flush();
  }

 private:
  Toolkit& tk_;
  int season_ = -1, week_ = -1;
};

// Breaks text into lines of at most `width` characters at blanks.
std::vector<std::string> WrapText(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(i, end - i);
    i = end;
    if (word.empty()) break;
    while (word.size() > width) {  // a word longer than a line is cut
      if (!line.empty()) lines.push_back(std::move(line)), line.clear();
      lines.emplace_back(word.substr(0, width));
      word.remove_prefix(width);
    }
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

// Screen 81: what stopped the run and what to do, until a key or a few seconds.
void ShowRunFailed(Toolkit& tk, std::string_view message) {
  tk.ShowScreen(kRunFailedScreen);
  std::vector<std::string> lines = WrapText(message, kMessageWidth);
  if (lines.size() > size_t(kMessageRows)) {  // say that there was more
    lines.resize(kMessageRows);
    lines.back().resize(std::min(lines.back().size(), size_t(kMessageWidth - 3)));
    lines.back() += "...";
  }
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    tk.PrintAt(kMessageFirstRow + i, kMessageColumn, kMessageAttr, lines[i]);
  }
  tk.Pause(kRunFailedMessageMs);
  tk.CloseWindow();
}

// The run with its progress, then what its end calls for.
void RunAndReport(Toolkit& tk, const HandicapperProgram& program) {
  ProgressDisplay progress(tk);
  tk.ShowScreen(kProgressScreen);
  tk.Flush();
  RunRequest request;
  request.variant = program.variant;
  request.dataDir = program.dataDir;
  request.progress = [&progress](int season, int week) { progress.Show(season, week); };
  RunState run = program.engine(request);
  tk.CloseWindow();

  switch (run.ended) {
    case RunEnd::Report:
      if (run.SingleWeek()) {
        ShowSelectionsReport(tk, run);
      } else {
        ShowEvaluationReport(tk, run);
      }
      break;
    case RunEnd::NoGame:
      break;
    case RunEnd::ZeroDefence:
      tk.ShowScreen(kZeroDefenceScreen);
      tk.Pause(kZeroDefenceMessageMs);
      tk.CloseWindow();
      break;
    case RunEnd::Error:
      ShowRunFailed(tk, run.error);
      break;
  }
}

}  // namespace

const char* ProgramName(Variant v) { return v == Variant::Sides ? "hcsides1" : "hctotals"; }

int RunHandicapperProgram(const HandicapperProgram& program) {
  const char* name = ProgramName(program.variant);
  std::optional<Toolkit> tk;
  try {
    tk.emplace(program.backend, program.resourceDir);
    tk->Initialise();
    // The desktop pattern of the main program, so the hand-over does not flash.
    tk->FillArea(1, 1, screen::kRows, screen::kCols, 177, screen::Attr(3, 1));
  } catch (const std::exception& e) {
    program.backend.Suspend();
    program.errors << name << ": cannot set up the screen: " << e.what() << "\n"
                   << "Reinstall the programs' folder (Sports.HLP beside " << name
                   << "), then start hcintro again.\n";
    return 1;
  }

  try {
    RunAndReport(*tk, program);
  } catch (const std::exception& e) {
    // Nothing may keep the user from the way back: say what failed, then go back.
    try {
      ShowRunFailed(*tk, std::string("Unexpected failure: ") + e.what());
    } catch (const std::exception&) {
    }
  }

  tk->ReleaseMemory();
  try {
    program.process.Exec(kMainProgram);
  } catch (const screen::TransferError& e) {
    program.errors << name << ": cannot return to " << kMainProgram << ": " << e.what() << "\n"
                   << "Check that " << kMainProgram << " is in the programs' folder beside " << name
                   << ", then start it again.\n";
    return 1;
  }
  return 0;
}

}  // namespace tallyhawk::handicap
