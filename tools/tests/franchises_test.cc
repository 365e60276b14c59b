#include "franchises.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "csv_reader.h"

namespace tallyhawk::tools {
namespace {

TEST(Franchises, NamesFitTheTeamListAndThePicker) {
  std::set<std::string_view> names;
  int firstSeasons = 0;
  for (const Franchise& f : Franchises()) {
    SCOPED_TRACE(f.name);
    EXPECT_LE(f.name.size(), 17u);
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(f.name.front())));
    EXPECT_TRUE(names.insert(f.name).second) << "not unique";
    firstSeasons += f.firstSeasons;
  }
  EXPECT_EQ(firstSeasons, 28);
  for (const char* later : {"Jaguars", "Panthers", "Ravens", "Texans"}) {
    ASSERT_NE(FranchiseByName(later), nullptr);
    EXPECT_FALSE(FranchiseByName(later)->firstSeasons) << later;
  }
}

// Every name of the historical team list belongs to the franchise of its team_id, so
// a team that moved keeps one name (and one rating chain).
TEST(Franchises, FollowTheFranchiseIdsOfTheHistoricalTeamList) {
  const auto rows = ReadCsvFile(TALLYHAWK_SHARED_DATA "/nfl_teams.csv");
  ASSERT_GT(rows.size(), 40u);
  const auto& header = rows.front().fields;
  const size_t nameCol = std::find(header.begin(), header.end(), "team_name") - header.begin();
  const size_t idCol = std::find(header.begin(), header.end(), "team_id") - header.begin();
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::string& fullName = rows[i].fields.at(nameCol);
    SCOPED_TRACE(fullName);
    const Franchise* f = FranchiseByFullName(fullName);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->id, rows[i].fields.at(idCol));
    EXPECT_EQ(FranchiseById(rows[i].fields.at(idCol)), f);
  }
  EXPECT_EQ(FranchiseByFullName("St. Louis Cardinals"), FranchiseByFullName("Phoenix Cardinals"));
  EXPECT_EQ(FranchiseById("LVR"), FranchiseByName("Raiders"));
}

}  // namespace
}  // namespace tallyhawk::tools
