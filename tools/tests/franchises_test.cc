/*
 * Tests the franchise list and FranchiseSpellings, which turns a text and a season into the
 * franchises it may name. Franchises() gives the fixed list. Load builds a lookup from the
 * built-in spellings plus a data folder's own franchises.toml. Find returns every franchise a text
 * names in that season, or nothing when the text is unknown. The tests check the list's names,
 * agreement with the team_id of each historical team name, seasonal spellings, and the errors a
 * broken franchises.toml raises.
 */
#include "franchises.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "command.h"
#include "csv_reader.h"
#include "franchise_spellings.h"
#include "test_support/temp_folder.h"
#include "tool_fixture.h"

namespace tallyhawk::tools {
namespace {

TEST(Franchises, NamesFitTheTeamListAndThePicker) {
  std::set<std::string_view> names;
  int firstSeasons = 0;
  for (const Franchise& f : Franchises()) {
    SCOPED_TRACE(f.name);
    // Each name fits in 17 characters, starts with a letter and occurs once.
    EXPECT_LE(f.name.size(), 17u);
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(f.name.front())));
    EXPECT_TRUE(names.insert(f.name).second) << "not unique";
    firstSeasons += f.firstSeasons;
  }
  // The firstSeasons counts over the whole list add up to 28. Each of the four franchises checked
  // next has none.
  EXPECT_EQ(firstSeasons, 28);
  for (const char* later : {"Jaguars", "Panthers", "Ravens", "Texans"}) {
    ASSERT_NE(FranchiseByName(later), nullptr);
    EXPECT_FALSE(FranchiseByName(later)->firstSeasons) << later;
  }
}

// Every name of the historical team list belongs to the franchise of its team_id in
// the seasons franchises.toml gives it, so a team that moved keeps one name (and one
// rating chain).
TEST(Franchises, FollowTheFranchiseIdsOfTheHistoricalTeamList) {
  // An empty folder, so Load finds no franchises.toml and the book holds only the built-in
  // spellings.
  const testing::TempFolder noSpellingsOfItsOwn;
  const auto book = FranchiseSpellings::Load(noSpellingsOfItsOwn.path());
  const auto rows = ReadCsvFile(TALLYHAWK_SHARED_DATA "/nfl_teams.csv");
  ASSERT_GT(rows.size(), 40u);
  const auto& header = rows.front().fields;
  // Columns are found by header name. A missing header gives the header's size as the index, so
  // the .at calls below throw and fail the test.
  const size_t nameCol = std::find(header.begin(), header.end(), "team_name") - header.begin();
  const size_t idCol = std::find(header.begin(), header.end(), "team_id") - header.begin();
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::string& fullName = rows[i].fields.at(nameCol);
    SCOPED_TRACE(fullName);
    int seasons = 0;
    // For every season from 1960 to 2025, a name that resolves must resolve to exactly one
    // franchise, the one with the row's team_id. It must also resolve in at least one season.
    for (int season = 1960; season <= 2025; ++season) {
      const auto found = book.Find(fullName, season);
      if (found.empty()) continue;
      ++seasons;
      ASSERT_EQ(found.size(), 1u) << season;
      EXPECT_EQ(found.front()->id, rows[i].fields.at(idCol)) << season;
    }
    EXPECT_GT(seasons, 0);
  }
}

// Spellings by season: full names, ids and abbreviations, and places that only one
// franchise had in that season.
TEST(FranchiseSpellings, AreReadInTheRowsSeason) {
  struct Case {
    const char* text;
    int season;
    std::vector<std::string_view> teams;  // empty: unknown
  };
  // A place can name several franchises at once or none, depending on the season. A trailing blank
  // is ignored, and added text is not. A later full name maps to the franchise's one name, such as
  // Commanders to Redskins.
  const Case kCases[] = {
      {"STL", 1986, {"Cardinals"}},
      {"STL", 2010, {"Rams"}},
      {"St. Louis", 1986, {"Cardinals"}},  // a place
      {"Las Vegas", 2025, {"Raiders"}},
      {"Las Vegas", 2019, {}},
      {"LV", 2024, {"Raiders"}},
      {"Tampa Bay", 2025, {"Buccaneers"}},
      {"New England", 2025, {"Patriots"}},
      {"New York", 2025, {"Giants", "Jets"}},
      {"Los Angeles", 1990, {"Rams", "Raiders"}},
      {"Los Angeles", 2000, {}},
      {"New York Jets (1p,", 2025, {}},
      {"Washington Commanders", 2024, {"Redskins"}},
      {"Tennessee Titans ", 2024, {"Oilers"}},
      {"OTI", 1990, {"Oilers"}},
  };
  const testing::TempFolder noSpellingsOfItsOwn;
  const auto book = FranchiseSpellings::Load(noSpellingsOfItsOwn.path());
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.season));
    std::vector<std::string_view> teams;
    for (const Franchise* f : book.Find(c.text, c.season)) teams.push_back(f->name);
    EXPECT_EQ(teams, c.teams);
  }
}

// A data folder's own franchises.toml adds spellings; a broken one is named with its
// line.
TEST(FranchiseSpellings, ADataFolderAddsItsOwnAndErrorsNameTheLine) {
  testing::TempFolder dir;
  // A plain entry matches in every season. A pair of name and year limits the spelling by season:
  // it misses in 2019 and matches in 2021.
  testing::WriteFile(dir.path() / "franchises.toml",
                     "# my spellings\n[NYJ]\nnames = [\"Gang Green\", [\"NY Jets\", 2020]]\n");
  const auto book = FranchiseSpellings::Load(dir.path());
  ASSERT_EQ(book.Find("Gang Green", 1990).size(), 1u);
  EXPECT_EQ(book.Find("Gang Green", 1990).front()->name, "Jets");
  EXPECT_TRUE(book.Find("NY Jets", 2019).empty());
  EXPECT_EQ(book.Find("NY Jets", 2021).size(), 1u);

  // Each broken file is paired with part of the message it must raise. The message must also
  // contain the file's path.
  const std::pair<const char*, const char*> kBroken[] = {
      {"[XYZ]\nnames = [\"X\"]\n", "line 1: [XYZ] is not a franchise id"},
      {"[NYJ]\nnames = [[\"X\", 86]]\n", "line 2: a season is a year"},
      {"[NYJ]\nnames = [[\"X\", 2000, 1990]]\n", "line 2: a name needs a text"},
      {"[NYJ]\nnames = [1]\n", "line 2: a name is"},
      {"[NYJ]\nnames = [\n", "line"},
  };
  for (const auto& [text, message] : kBroken) {
    SCOPED_TRACE(text);
    testing::WriteFile(dir.path() / "franchises.toml", text);
    // Load must throw ToolError. Reaching ADD_FAILURE means the file was accepted, and any other
    // exception escapes and fails the test.
    try {
      FranchiseSpellings::Load(dir.path());
      ADD_FAILURE() << "accepted";
    } catch (const ToolError& e) {
      EXPECT_NE(std::string(e.what()).find((dir.path() / "franchises.toml").string()),
                std::string::npos)
          << e.what();
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tallyhawk::tools
