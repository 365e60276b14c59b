// The held-out pass: standings for a season built from the other seasons only, and an
// automatic run over several seasons that reports its out-of-sample record beside the
// in-sample one.
#include "held_out.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

#include "data_folder.h"
#include "group_pick.h"
#include "run_context.h"

namespace tallyhawk::handicap {
namespace {

using testing::DataFolder;
using testing::EngineGame;
using testing::Padded;

const std::vector<int> kSeasons{86, 87, 88, 89, 90, 91};

// Groups with random records in every week of every season (some weeks left out).
std::vector<GroupResults> RandomGroups(std::mt19937& rng, int count) {
  std::vector<GroupResults> groups;
  std::uniform_int_distribution<int> record(0, 9), skip(0, 6);
  for (int g = 0; g < count; ++g) {
    GroupResults group{Padded("Group " + std::to_string(g)), {}};
    for (int season : kSeasons)
      for (int week = 1; week <= 21; ++week)
        if (skip(rng) != 0)
          group.weeks.push_back({season, week, double(record(rng)), double(record(rng))});
    groups.push_back(std::move(group));
  }
  return groups;
}

std::string Describe(const std::vector<HeldOutStanding>& table) {
  std::string out;
  for (const HeldOutStanding& s : table)
    out += std::string(s.record.GROUPNAME.trimmed()) + " " +
           std::to_string(s.record.WINPERCENTAGE) + "/" + std::to_string(s.record.NUMBEROFGAMES) +
           s.record.REVERSE.str() + "; ";
  return out;
}

TEST(HeldOutStandings, ASeasonsStandingsReadNoGameOfThatSeason) {
  std::mt19937 rng(20261213);
  const store::Preferences preferences{99, 52, 5, 6};
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<GroupResults> groups = RandomGroups(rng, 8);
    const HeldOutTables tables = BuildHeldOutStandings(groups, kSeasons, preferences);
    ASSERT_EQ(tables.size(), kSeasons.size() * 21);
    size_t records = 0;
    for (const auto& [key, candidates] : tables) {
      EXPECT_LE(candidates.size(), 5u);
      for (const HeldOutStanding& c : candidates) {
        ++records;
        EXPECT_FALSE(c.seasonsRead.contains(key.first))
            << "season " << key.first << " week " << key.second;
        EXPECT_GE(c.record.WINPERCENTAGE, 52);
        EXPECT_GE(c.record.NUMBEROFGAMES, 5);
      }
    }
    EXPECT_GT(records, 0u);  // the property is not met by empty tables

    // The same by its consequence: whatever season S's games say, S's standings stay.
    const int season = kSeasons[trial % kSeasons.size()];
    for (GroupResults& g : groups)
      for (GroupWeekResult& r : g.weeks)
        if (r.season == season) std::swap(r.wins, r.losses), r.wins += 3;
    const HeldOutTables changed = BuildHeldOutStandings(groups, kSeasons, preferences);
    for (int week = 1; week <= 21; ++week)
      EXPECT_EQ(Describe(changed.at({season, week})), Describe(tables.at({season, week})))
          << "season " << season << " week " << week;
  }
}

TEST(HeldOutStandings, TheWeekStandingsRulesOnTheOtherSeasons) {
  // Week 3: group A 12-2 in 90 and 0-14 in 91; group B 2-8 in 90.
  const std::vector<GroupResults> groups{
      {Padded("A"), {{90, 3, 12, 2}, {91, 3, 0, 14}}},
      {Padded("B"), {{90, 3, 2, 8}}},
  };
  const HeldOutTables t = BuildHeldOutStandings(groups, {90, 91}, {99, 52, 5, 6});
  // For 91 only 90 counts: A 86% over 14 games, B reversed (80% of 10 lost), A first.
  EXPECT_EQ(Describe(t.at({91, 3})), "A 86/14N; B 80/10Y; ");
  // For 90 only 91 counts: A lost all 14 and is reversed; B has no games there.
  EXPECT_EQ(Describe(t.at({90, 3})), "A 100/14Y; ");
  EXPECT_TRUE(t.at({90, 4}).empty());
}

TEST(HeldOutStandings, AFullTablePushesTheWeakestOutAndThresholdsApply) {
  std::vector<GroupResults> groups;
  const int wins[] = {9, 10, 11, 12, 13, 14, 15, 16};  // of 16: 56% .. 100%
  for (int g = 0; g < 8; ++g)
    groups.push_back(
        {Padded(std::string(1, char('A' + g))), {{90, 1, double(wins[g]), 16.0 - wins[g]}}});
  const HeldOutTables t = BuildHeldOutStandings(groups, {90, 91}, {99, 0, 0, 6});
  // 9-7 and 10-6 are not significant (z 0.5, 1.0 < t 1.341); 11-5 to 15-1 fill the
  // five places, and 16-0, the sixth, pushes the weakest (C, 69%) out.
  EXPECT_EQ(Describe(t.at({91, 1})), "H 100/16N; G 94/16N; F 88/16N; E 81/16N; D 75/16N; ");
  // A higher threshold leaves the weaker ones out of automatic selection.
  const HeldOutTables strict = BuildHeldOutStandings(groups, {90, 91}, {99, 80, 0, 6});
  EXPECT_EQ(Describe(strict.at({91, 1})), "H 100/16N; G 94/16N; F 88/16N; E 81/16N; ");
}

// Eight games a week; the home team is projected by 5 points on a line of 0 and wins
// 20-10 in 1990 but loses 10-20 in 1991.
void AddSeasons(DataFolder& f) {
  const char* teams[] = {"Hawks",   "Owls",   "Bears",  "Cats",   "Colts",  "Jets",
                         "Lions",   "Rams",   "Bills",  "Chiefs", "Eagles", "Giants",
                         "Packers", "Saints", "Titans", "Vikings"};
  for (int year : {90, 91})
    for (int w = 1; w <= 21; ++w)
      for (int g = 0; g < 8; ++g) {
        store::GameRecord game = year == 90
                                     ? EngineGame(year, w, teams[2 * g], teams[2 * g + 1], 20, 10)
                                     : EngineGame(year, w, teams[2 * g], teams[2 * g + 1], 10, 20);
        game.HOFFPWR = 1.5;
        f.Add(game);
      }
  f.Add(EngineGame(92, 1, "Hawks", "Owls", 20, 10));
  f.Add(store::kSidesDb, testing::PowerMethod("Edge", 10));
  f.Add(store::kSidesDb, testing::Group("Edge", 1, 0, {{"POWER", "Edge"}}));
  f.Preferences(99, 52, 5);
}

TEST(HeldOutRun, PicksEachSeasonFromTheOtherSeasonsStandings) {
  DataFolder f;
  AddSeasons(f);
  // In sample the group is 8-8 in every week number after week 1, never significant;
  // in week 1 only 1991 has picks, 0-8, and the group stands reversed there.
  f.Handoff("90", "91", "1", "21", Padded("Edge"));
  ASSERT_EQ(testing::Run(f).ended, RunEnd::Report);
  f.Handoff("90", "91", "1", "21", "AUTOMATIC");
  const RunState st = testing::Run(f, Variant::Sides, /*heldOut=*/true);
  ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
  // In sample: week 1 of 1991, picked by standings made of its own games, 8-0.
  EXPECT_EQ(st.TotalWins, 8);
  EXPECT_EQ(st.TotalLosses, 0);
  ASSERT_TRUE(st.heldOut);
  // Held out, 1991 picks the home teams 1990 favoured and loses; 1990 reverses the
  // group that lost every 1991 game and loses too. Week 1 of 1990 has no earlier game
  // and week 1 of 1991 no standing (1990's week 1 had no pick).
  const HeldOutResults& h = *st.heldOut;
  EXPECT_EQ(h.TotalWins, 0);
  EXPECT_EQ(h.TotalLosses, 320);
  ASSERT_EQ(h.seasons.size(), 2u);
  EXPECT_EQ(h.seasons[0].season, 90);
  EXPECT_EQ(h.seasons[0].losses, 160);
  EXPECT_EQ(h.seasons[1].season, 91);
  EXPECT_EQ(h.seasons[1].losses, 160);
  // The held-out pass writes no standings: the tables are as the manual run left them.
  EXPECT_EQ(f.Standings(store::kSidesDb, 1).size(), 1u);
  for (int k = 2; k <= 21; ++k) EXPECT_TRUE(f.Standings(store::kSidesDb, k).empty()) << k;
}

// Everything a run's report and batch output show, as text, to compare runs whole.
std::string Describe(const RunState& st) {
  std::ostringstream out;
  out << st.TotalGames << " " << st.TotalWins << "-" << st.TotalLosses << "\n";
  for (const RankedWeek& w : st.weeks) {
    out << w.season << "/" << w.week << " " << w.wins << "-" << w.losses << "\n";
    for (const RankedPick& p : w.picks) {
      out << "  " << p.slot.HOME.view() << p.slot.VISITOR.view() << p.slot.LINE << " "
          << p.slot.PROJECTION << " " << p.slot.HOMECOLOR << p.slot.VISITORCOLOR << " Z " << p.Z
          << " " << p.DIFFERENCE << " " << p.why.group << " " << p.why.DissentCount
          << p.why.BelowCount << p.why.AboveCount;
      for (const MemberVote& m : p.why.members) out << " " << m.method << m.projection << m.vote;
      out << "\n";
    }
  }
  // And the slots as the run left them: the last week's games, picked or marked.
  for (const GameSlot& slot : st.GameSlots)
    if (!slot.HOME.trimmed().empty())
      out << slot.HOME.view() << slot.PROJECTION << " " << slot.HOMECOLOR << slot.VISITORCOLOR
          << "\n";
  return out.str();
}

// The held-out pass keeps each group's verdict on each game from the group's manual
// run and gives it to the automatic run that tries the group on the same game: a run
// that takes every verdict from there is the run that works each one out. Three
// groups: one that passes the games on a line of 3 by (Narrow), one with a score
// member, and one with a slot of no known kind, which is never taken from there; the
// teams of week 1, and two new ones in the last week, have no earlier game.
TEST(HeldOutRun, VerdictsKeptFromAnEarlierRunGiveTheSameRun) {
  DataFolder f;
  const char* teams[] = {"Hawks", "Owls", "Bears", "Cats", "Colts", "Jets", "Lions", "Rams"};
  for (int year : {90, 91})
    for (int w = 1; w <= 21; ++w)
      for (int g = 0; g < 4; ++g) {
        const bool homeWins = (year + w + g) % 3 != 0;
        store::GameRecord game = EngineGame(year, w, teams[2 * g], teams[2 * g + 1],
                                            homeWins ? 24 : 10, homeWins ? 10 : 24, g % 2 ? 3 : 0);
        game.HOFFPWR = 1 + 0.1 * ((w + g) % 4);
        f.Add(game);
      }
  // Two teams new in the last week: no earlier game, the slot marked.
  f.Add(EngineGame(91, 21, "Expansion", "Newcomers", 20, 10));
  f.Add(EngineGame(92, 1, "Hawks", "Owls", 20, 10));
  store::PowerMethodRecord narrow = testing::PowerMethod("Narrow", 10);
  narrow.MAXIMUMLINE = 1;
  f.Add(store::kSidesDb, narrow);
  f.Add(store::kSidesDb, testing::PowerMethod("Edge", 10));
  f.Add(store::kSidesDb, testing::ScoreMethod("Recent", 3));
  f.Add(store::kSidesDb, testing::Group("Picky", 1, 0, {{"POWER", "Narrow"}}));
  f.Add(store::kSidesDb, testing::Group("Blend", 1, 1, {{"SCORE", "Recent"}, {"POWER", "Edge"}}));
  f.Add(store::kSidesDb, testing::Group("Odd", 1, 1, {{"OTHER", "Edge"}, {"POWER", "Edge"}}));
  f.Preferences(99, 52, 5);
  f.Close();

  const RunRequest request{.variant = Variant::Sides, .dataDir = f.path()};
  store::Handoff h;
  h[store::HandoffItem::FirstSeason] = "90";
  h[store::HandoffItem::LastSeason] = "91";
  h[store::HandoffItem::FirstWeek] = "1";
  h[store::HandoffItem::LastWeek] = "21";
  h[store::HandoffItem::Scope] = store::kScopeWeek;
  GroupVerdicts kept;
  for (const char* group : {"Picky", "Blend", "Odd"}) {
    SCOPED_TRACE(group);
    h[store::HandoffItem::SelectionMode] = Padded(group);
    const RunState alone = RunWithOverrides(request, {.handoff = &h, .updateStandings = false});
    ASSERT_EQ(alone.ended, RunEnd::Report) << alone.error;
    const RunOverrides keeping{.handoff = &h, .updateStandings = false, .verdicts = &kept};
    EXPECT_EQ(Describe(RunWithOverrides(request, keeping)), Describe(alone));  // kept
    EXPECT_EQ(Describe(RunWithOverrides(request, keeping)), Describe(alone));  // taken
  }
  // "Odd" is never kept: its OTHER slot is filtered with the limits of the method run
  // before it, another game's or another group's.
  EXPECT_EQ(std::count_if(kept.byGame.begin(), kept.byGame.end(),
                          [](const auto& v) { return std::get<0>(v.first) == "Odd"; }),
            0);

  // Automatic selection: Picky first (reversed), then Odd, then Blend, in every week.
  SeasonWeekStandings standings;
  for (int season : {90, 91})
    for (int k = 1; k <= 21; ++k)
      for (auto [group, reverse] : {std::pair{"Picky", "Y"}, {"Odd", "N"}, {"Blend", "N"}}) {
        store::StandingRecord r;
        r.GROUPNAME = Padded(group);
        r.WINPERCENTAGE = 70;
        r.NUMBEROFGAMES = 20;
        r.REVERSE = reverse;
        standings.candidates[{season, k}].push_back(r);
      }
  h[store::HandoffItem::SelectionMode] = store::kAutomatic;
  const RunState alone = RunWithOverrides(request, {.handoff = &h, .standings = &standings});
  ASSERT_EQ(alone.ended, RunEnd::Report) << alone.error;
  EXPECT_GT(alone.TotalWins + alone.TotalLosses, 0);
  const RunState taken =
      RunWithOverrides(request, {.handoff = &h, .standings = &standings, .verdicts = &kept});
  EXPECT_EQ(Describe(taken), Describe(alone));
}

TEST(HeldOutRun, OnlyAfterAnAutomaticRunOverSeveralSeasons) {
  DataFolder f;
  AddSeasons(f);
  f.Handoff("90", "91", "1", "21", Padded("Edge"));
  const RunState manual = testing::Run(f, Variant::Sides, /*heldOut=*/true);
  EXPECT_EQ(manual.ended, RunEnd::Error);
  EXPECT_NE(manual.error.find("automatic run over several seasons"), std::string::npos)
      << manual.error;
  f.Handoff("91", "91", "1", "21", "AUTOMATIC");
  EXPECT_EQ(testing::Run(f, Variant::Sides, true).ended, RunEnd::Error);
}


HeldOutStanding Held(std::string_view group, int winPercentage, int games) {
  HeldOutStanding s;
  s.record.GROUPNAME = Padded(group);
  s.record.WINPERCENTAGE = static_cast<int16_t>(winPercentage);
  s.record.NUMBEROFGAMES = static_cast<int16_t>(games);
  s.record.REVERSE = "N";
  return s;
}

// The settings' adjusted-p level applies to each held-out season's own standings, as
// automatic selection applies it to the method file's.
TEST(HeldOutStandings, TheAdjustedPLevelKeepsOnlyRecordsThatPassItSeasonBySeason) {
  const auto names = [](const std::vector<HeldOutStanding>& table) {
    std::string out;
    for (const HeldOutStanding& s : table) out += std::string(s.record.GROUPNAME.trimmed()) + " ";
    return out;
  };
  HeldOutTables tables;
  tables[{90, 2}] = {Held("Lucky", 100, 5), Held("Edge", 80, 40)};
  tables[{91, 2}] = {Held("Lucky", 100, 5)};
  tables[{91, 3}] = {};
  HeldOutTables one = tables;
  // One evaluation: 21 tests. Lucky's 0.039 becomes 0.79; Edge stays far below 0.05.
  KeepRecordsAtLevel(one, 1, 0.05);
  EXPECT_EQ(names(one[{90, 2}]), "Edge ");
  EXPECT_EQ(names(one[{91, 2}]), "");
  // Nothing counted: a season's records are its only tests. Holm steps down: Edge's p
  // is doubled, Lucky's, the larger of two, stays 0.039.
  HeldOutTables none = tables;
  KeepRecordsAtLevel(none, 0, 0.05);
  EXPECT_EQ(names(none[{90, 2}]), "Lucky Edge ");
  EXPECT_EQ(names(none[{91, 2}]), "Lucky ");
  EXPECT_TRUE((none[{91, 3}].empty()));
}

}  // namespace
}  // namespace tallyhawk::handicap
