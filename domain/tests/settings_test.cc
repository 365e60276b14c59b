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

void Write(const TempFolder& dir, const std::string& text) {
  std::ofstream(dir.path() / kSettingsFile, std::ios::binary) << text;
}

std::string Read(const TempFolder& dir) {
  std::ifstream in(dir.path() / kSettingsFile, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Settings, AbsentOrEmptyMeansTheSeasonsTheSystemAlwaysHad) {
  TempFolder dir;
  EXPECT_EQ(ReadSettings(dir.path()), Settings{});
  EXPECT_EQ(ReadSettings(dir.path()).calendar.offered, (SeasonSpan{86, 93}));
  EXPECT_EQ(ReadSettings(dir.path()).calendar.runs, (SeasonSpan{86, 91}));
  Write(dir, "# nothing yet\n[other]\nkey = 1\n");
  EXPECT_EQ(ReadSettings(dir.path()), Settings{});
}

TEST(Settings, WritingKeepsOtherTablesAndReadsBackTheSame) {
  TempFolder dir;
  Write(dir, "[backtests]\nlevel = 0.05\n[seasons]\nruns = [1990, 1991]\n");
  Settings s;
  s.calendar = {{115, 124}, {115, 123}};
  s.teamNaming = TeamNaming::Today;
  WriteSettings(s, dir.path());
  EXPECT_EQ(ReadSettings(dir.path()), s);
  const std::string text = Read(dir);
  EXPECT_NE(text.find("level = 0.05"), std::string::npos) << text;
  EXPECT_NE(text.find("2015, 2024"), std::string::npos) << text;  // years, as a person writes them
}

TEST(Settings, AFileThatCannotBeReadSaysWhereAndWhat) {
  const std::pair<const char*, const char*> kCases[] = {
      {"[seasons]\noffered = [1993, 1986]\n", "line 2: seasons.offered: the first season is after"},
      {"[seasons]\nruns = [86, 91]\n", "line 2: seasons.runs: seasons are years from 1920 to 2100"},
      {"[seasons]\nruns = 1986\n", "line 2: seasons.runs is two years"},
      {"[seasons]\noffered = [1986]\n", "seasons.offered is two years"},
      {"[teams]\nnames = \"old\"\n", "line 2: teams.names is \"season\" or \"today\""},
      {"[seasons\n", "line 1"},
  };
  for (const auto& [text, message] : kCases) {
    SCOPED_TRACE(text);
    TempFolder dir;
    Write(dir, text);
    try {
      ReadSettings(dir.path());
      ADD_FAILURE() << "accepted";
    } catch (const SettingsError& e) {
      EXPECT_NE(std::string(e.what()).find("settings.toml"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(Calendar, SeasonsFrom2000OnAreShownAsYears) {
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
