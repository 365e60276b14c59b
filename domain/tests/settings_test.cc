// The data folder's settings.toml: defaults when absent, what it may say, and that
// writing keeps what others keep there.
#include "domain/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "test_support/temp_folder.h"

namespace tallyhawk::domain {
namespace {

using testing::TempFolder;

// Replaces the whole settings file with the given bytes; binary mode keeps the line endings
// exactly as written. The temporary stream closes at the end of the statement, so a read that
// follows sees the bytes.
void Write(const TempFolder& dir, const std::string& text) {
  std::ofstream(dir.path() / kSettingsFile, std::ios::binary) << text;
}

// Returns the raw file text, so a test can look for the exact key lines the writer produced, not
// just what a read gives back.
std::string Read(const TempFolder& dir) {
  std::ifstream in(dir.path() / kSettingsFile, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Settings, AbsentOrEmptyMeansTheSeasonsTheSystemAlwaysHad) {
  TempFolder dir;
  EXPECT_EQ(ReadSettings(dir.path()), Settings{});
  // Spans are stored season values: below 100 they are the two-digit years, and 100 and up are
  // seasons from 2000.
  EXPECT_EQ(ReadSettings(dir.path()).calendar.offered, (SeasonSpan{86, 93}));
  EXPECT_EQ(ReadSettings(dir.path()).calendar.runs, (SeasonSpan{86, 91}));
  // A comment and an unknown table are neither errors nor changes to what is read.
  Write(dir, "# nothing yet\n[other]\nkey = 1\n");
  EXPECT_EQ(ReadSettings(dir.path()), Settings{});
}

TEST(Settings, WritingKeepsOtherTablesAndReadsBackTheSame) {
  TempFolder dir;
  // The [backtests] table is not Settings' own; it must still be in the file after WriteSettings.
  Write(dir, "[backtests]\nlevel = 0.05\n[seasons]\nruns = [1990, 1991]\n");
  Settings s;
  // The stored values 115-124 are written as the years 2015-2024, which the check for "2015, 2024"
  // below relies on.
  s.calendar = {{115, 124}, {115, 123}};
  s.teamNaming = TeamNaming::Today;
  WriteSettings(s, dir.path());
  EXPECT_EQ(ReadSettings(dir.path()), s);
  const std::string text = Read(dir);
  EXPECT_NE(text.find("level = 0.05"), std::string::npos) << text;
  EXPECT_NE(text.find("2015, 2024"), std::string::npos) << text;  // years, as a person writes them
}

// The adjusted-p level of automatic selection: off unless set, and off again takes
// its key (and an [automatic] left empty) out of the file.
TEST(Settings, TheAdjustedPLevelIsWrittenOnlyWhileItIsOn) {
  TempFolder dir;
  EXPECT_FALSE(ReadSettings(dir.path()).maxAdjustedP);
  // Reading accepts 1 (and 1.0) but rejects 0 and 1.5, as the error cases below show.
  Write(dir, "[automatic]\nmax_adjusted_p = 1\n");  // a whole number is a probability too
  EXPECT_EQ(ReadSettings(dir.path()).maxAdjustedP, 1.0);
  Settings s;
  s.maxAdjustedP = 0.05;
  WriteSettings(s, dir.path());
  EXPECT_EQ(ReadSettings(dir.path()), s);
  EXPECT_NE(Read(dir).find("max_adjusted_p = 0.05\n"), std::string::npos) << Read(dir);
  s.maxAdjustedP.reset();
  WriteSettings(s, dir.path());
  EXPECT_EQ(ReadSettings(dir.path()), s);
  // Looks for "automatic" anywhere in the text, so neither the key nor an emptied [automatic]
  // header may remain.
  EXPECT_EQ(Read(dir).find("automatic"), std::string::npos) << Read(dir);
}

// The held-out pass: off unless set; off again takes its key out and leaves the
// adjusted-p level beside it in [automatic].
TEST(Settings, TheHeldOutPassIsWrittenOnlyWhileItIsOn) {
  TempFolder dir;
  EXPECT_FALSE(ReadSettings(dir.path()).heldOut);
  // An explicit false reads the same as an absent key.
  Write(dir, "[automatic]\nheld_out = false\n");
  EXPECT_FALSE(ReadSettings(dir.path()).heldOut);
  Settings s;
  s.heldOut = true;
  // Setting the adjusted-p level too keeps [automatic] non-empty, which shows that turning the
  // pass off removes only its own key.
  s.maxAdjustedP = 0.05;
  WriteSettings(s, dir.path());
  EXPECT_EQ(ReadSettings(dir.path()), s);
  EXPECT_NE(Read(dir).find("held_out = true\n"), std::string::npos) << Read(dir);
  s.heldOut = false;
  WriteSettings(s, dir.path());
  EXPECT_EQ(ReadSettings(dir.path()), s);
  EXPECT_EQ(Read(dir).find("held_out"), std::string::npos) << Read(dir);
  EXPECT_NE(Read(dir).find("max_adjusted_p = 0.05\n"), std::string::npos) << Read(dir);
}

TEST(Settings, AFileThatCannotBeReadSaysWhereAndWhat) {
  // Each case pairs file text with a fragment its message must hold. Two-digit seasons are refused
  // because the file holds calendar years. Some cases check the message without a line number.
  const std::pair<const char*, const char*> kCases[] = {
      {"[seasons]\noffered = [1993, 1986]\n", "line 2: seasons.offered: the first season is after"},
      {"[seasons]\nruns = [86, 91]\n", "line 2: seasons.runs: seasons are years from 1920 to 2100"},
      {"[seasons]\nruns = 1986\n", "line 2: seasons.runs is two years"},
      {"[seasons]\noffered = [1986]\n", "seasons.offered is two years"},
      {"[teams]\nnames = \"old\"\n", "line 2: teams.names is \"season\" or \"today\""},
      {"[seasons\n", "line 1"},
      {"[automatic]\nmax_adjusted_p = 0\n", "line 2: automatic.max_adjusted_p is a probability"},
      {"[automatic]\nmax_adjusted_p = 1.5\n", "line 2: automatic.max_adjusted_p is a probability"},
      {"[automatic]\nmax_adjusted_p = \"0.05\"\n", "automatic.max_adjusted_p is a probability"},
      {"[automatic]\nheld_out = \"yes\"\n", "line 2: automatic.held_out is true or false"},
      {"[automatic]\nheld_out = 1\n", "line 2: automatic.held_out is true or false"},
  };
  for (const auto& [text, message] : kCases) {
    SCOPED_TRACE(text);
    // A fresh folder for each case, so no file from an earlier case is read.
    TempFolder dir;
    Write(dir, text);
    try {
      // Reaching the next line means the text was accepted. An exception other than SettingsError
      // would escape and fail the test.
      ReadSettings(dir.path());
      ADD_FAILURE() << "accepted";
    } catch (const SettingsError& e) {
      EXPECT_NE(std::string(e.what()).find("settings.toml"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(Calendar, SeasonsFrom2000OnAreShownAsYears) {
  // Values below 100 are shown as they stand, and values from 100 up as 1900 plus the value (100
  // is "2000"). SeasonFromShown turns a shown year back into the stored value (2024 gives 124, 91
  // stays 91).
  EXPECT_EQ(SeasonShown(86), "86");
  EXPECT_EQ(SeasonShown(99), "99");
  EXPECT_EQ(SeasonShown(100), "2000");
  EXPECT_EQ(SeasonShown(124), "2024");
  EXPECT_EQ(SeasonFromShown(2024), 124);
  EXPECT_EQ(SeasonFromShown(91), 91);
  EXPECT_EQ(SeasonText(124), "124");  // the hand-off keeps the stored value
}

}  // namespace
}  // namespace tallyhawk::domain
