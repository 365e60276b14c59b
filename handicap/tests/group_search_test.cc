// The group search against the engine's ordinary runs: every group's figures must be
// those of a run of that group, whatever the number of threads.
#include "handicap/group_search.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "data_folder.h"
#include "domain/methods.h"
#include "handicap/engine.h"
#include "handicap/search_summary.h"
#include "handicap/standings_significance.h"

namespace tallyhawk::handicap {
namespace {

using testing::DataFolder;
using testing::EngineGame;
using testing::Padded;

constexpr const char* kTeams[] = {"Hawks", "Owls", "Bears", "Cats",
                                  "Lions", "Rams", "Jets",  "Colts"};

// Three seasons of a league of eight teams, four games a week over 17 weeks, with
// scores, lines (whole and half points, so pushes happen) and powers drawn from a
// seeded generator. Members without an earlier game of a team vote 0, so the first
// weeks of 86, with lines of 3 either way, rank picks of equal DIFFERENCE.
void AddLeague(DataFolder& f, std::mt19937& rng) {
  std::uniform_int_distribution<int> score(0, 35), halfPoints(-28, 28);
  std::uniform_real_distribution<double> power(0.8, 1.3);
  for (int season = 86; season <= 88; ++season)
    for (int week = 1; week <= 17; ++week) {
      std::vector<int> order{0, 1, 2, 3, 4, 5, 6, 7};
      std::shuffle(order.begin(), order.end(), rng);
      for (int i = 0; i < 8; i += 2) {
        const int hs = score(rng), vs = score(rng);
        store::GameRecord g = EngineGame(
            {.season = season,
             .week = week,
             .home = kTeams[order[i]],
             .visitor = kTeams[order[i + 1]],
             .homeScore = hs,
             .visitorScore = vs,
             .line = season == 86 && week <= 2 ? (hs % 2 ? 3.0 : -3.0) : halfPoints(rng) / 2.0});
        g.HOFFPWR = power(rng);
        g.HDEFFPWR = power(rng);
        g.VOFFPWR = power(rng);
        g.VDEFFPWR = power(rng);
        f.Add(g);
      }
    }
}

// Twelve methods of both kinds, with line limits and deviation windows that reject
// some projections.
std::vector<SearchMethod> AddMethods(DataFolder& f) {
  std::vector<SearchMethod> methods;
  for (int i = 0; i < 6; ++i) {
    const std::string name = "Power " + std::to_string(i);
    store::PowerMethodRecord m = testing::PowerMethod(name, 4 + 3 * i, 1 + i % 3);
    if (i == 4) m.MAXIMUMLINE = 7;
    if (i == 5) m.MINDEVIATIONLINE = 1, m.MAXDEVIATIONLINE = 6;
    f.Add(store::kSidesDb, m);
    methods.push_back({std::string(domain::kPowerMethod), name});
  }
  const int weights[] = {1, 2, 3, 60, 1, 25};
  for (int i = 0; i < 6; ++i) {
    const std::string name = "Score " + std::to_string(i);
    store::ScoreMethodRecord m = testing::ScoreMethod(name, 1 + i, weights[i]);
    if (i == 4) m.MINIMUMLINE = -3;
    if (i == 5) m.MINDEVIATIONLINE = -5, m.MAXDEVIATIONLINE = 5;
    f.Add(store::kSidesDb, m);
    methods.push_back({std::string(domain::kScoreMethod), name});
  }
  return methods;
}

// The week numbers' wins and losses, added across seasons as the week results are.
std::map<int, std::pair<int, int>> ByWeekNumber(const ProjectionTable& table,
                                                const GroupResult& r) {
  std::map<int, std::pair<int, int>> out;
  for (size_t i = 0; i < table.weeks.size(); ++i) {
    out[table.weeks[i].week].first += r.weekWins[i];
    out[table.weeks[i].week].second += r.weekLosses[i];
  }
  return out;
}

TEST(GroupSearch, FiftyRandomGroupsEqualTheirOrdinaryRunsOnOneAndTwoThreads) {
  std::mt19937 rng(20261213);
  DataFolder f;
  AddLeague(f, rng);
  const std::vector<SearchMethod> methods = AddMethods(f);
  f.Preferences(3);  // only the three strongest picks of a week count
  f.Close();

  // Half the groups average their members, half need a consensus.
  for (const SearchRule rule : {SearchRule{1, 10}, SearchRule{2, 1}}) {
    SCOPED_TRACE("AVGVSCONSNS " + std::to_string(rule.AVGVSCONSNS));
    SearchRequest request{Variant::Sides, f.path(), methods, rule, 86, 88, {}};
    const ProjectionTable table = ProjectGames(request);

    std::vector<std::vector<int>> groups;
    std::uniform_int_distribution<int> size(1, 5);
    for (int i = 0; i < 25; ++i) {
      std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
      std::shuffle(all.begin(), all.end(), rng);
      all.resize(size(rng));
      groups.push_back(all);
    }
    const std::vector<GroupResult> one = EvaluateGroups(table, groups, 1);
    const std::vector<GroupResult> two = EvaluateGroups(table, groups, 2);

    double picked = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
      std::vector<testing::Member> members;
      for (int m : groups[i]) members.push_back({methods[m].kind, methods[m].name});
      const std::string name =
          "Searched " + std::to_string(rule.AVGVSCONSNS) + "-" + std::to_string(i);
      f.Add(store::kSidesDb, testing::Group(name, rule.AVGVSCONSNS, rule.DEVIATIONS, members));
      f.Handoff("86", "88", "1", "21", Padded(name));
      f.Close();
      const RunState run = testing::Run(f);
      ASSERT_EQ(run.ended, RunEnd::Report) << run.error;

      SCOPED_TRACE("group " + std::to_string(i));
      EXPECT_EQ(one[i].TotalWins, run.TotalWins);
      EXPECT_EQ(one[i].TotalLosses, run.TotalLosses);
      const auto weeks = ByWeekNumber(table, one[i]);
      for (int w = 1; w <= 21; ++w) {
        const auto it = weeks.find(w);
        EXPECT_EQ(it == weeks.end() ? 0 : it->second.first, run.WeekResults[w].WINS)
            << "week " << w;
        EXPECT_EQ(it == weeks.end() ? 0 : it->second.second, run.WeekResults[w].LOSSES)
            << "week " << w;
      }
      EXPECT_EQ(two[i].TotalWins, one[i].TotalWins);
      EXPECT_EQ(two[i].TotalLosses, one[i].TotalLosses);
      EXPECT_EQ(two[i].weekWins, one[i].weekWins);
      EXPECT_EQ(two[i].weekLosses, one[i].weekLosses);
      picked += run.TotalWins + run.TotalLosses;
    }
    EXPECT_GT(picked, 100);  // the groups did pick and grade games
  }
}

TEST(GroupSearch, AllGroupsAreEveryCombinationOnce) {
  const auto groups = AllGroups(40, 3);
  EXPECT_EQ(groups.size(), 9880u);
  EXPECT_EQ(groups.front(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(groups.back(), (std::vector<int>{37, 38, 39}));
  EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end()));
  EXPECT_EQ(AllGroups(4, 4).size(), 1u);
  EXPECT_TRUE(AllGroups(3, 4).empty());
  EXPECT_TRUE(AllGroups(3, 0).empty());
  EXPECT_EQ(GroupCount(40, 3), 9880);
  EXPECT_EQ(GroupCount(40, 6), 3838380);  // counted, never made
  EXPECT_EQ(GroupCount(4, 4), 1);
  EXPECT_EQ(GroupCount(3, 4), 0);
  EXPECT_EQ(GroupCount(3, 0), 0);
}

TEST(GroupSearch, AMissingMethodSaysWhichAndWhatToDo) {
  DataFolder f;
  std::mt19937 rng(1);
  AddLeague(f, rng);
  f.Preferences(3);
  f.Close();
  SearchRequest request{Variant::Sides, f.path(), {{"SCORE", "Nowhere"}}, {}, 86, 88, {}};
  try {
    ProjectGames(request);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos) << e.what();
  }
}

TEST(GroupSearch, AStoppedSearchMarksTheGroupsItDidNotReach) {
  ProjectionTable table;  // no games: every group evaluates at once
  std::atomic<bool> stop{true};
  const auto results = EvaluateGroups(table, AllGroups(10, 2), 2, {{}, &stop});
  ASSERT_EQ(results.size(), 45u);
  for (const GroupResult& r : results) {
    EXPECT_FALSE(r.evaluated);
    EXPECT_EQ(r.members.size(), 2u);
  }
}

// Esc or Ctrl+C during the projection pass: the pass ends at the next game and the
// search stops there, with every group unevaluated and no trial counted; the whole
// search counts its groups as trials; a search too large for memory is refused before
// it starts.
TEST(GroupSearch, AStopDuringTheProjectionEndsThePassAndTheSearch) {
  DataFolder f;
  std::mt19937 rng(2);
  AddLeague(f, rng);
  std::vector<SearchMethod> methods = AddMethods(f);
  f.Preferences(3);
  f.Close();
  SearchRequest request{Variant::Sides, f.path(), methods, {}, 86, 88, {}};
  std::atomic<bool> stop{false};
  int games = 0;
  SearchStages stages;
  stages.stop = &stop;
  stages.projecting = [&](int, int week) {
    ++games;
    if (week == 3) stop.store(true);
  };
  const SearchOutcome stopped = RunSearch(request, 2, stages);
  EXPECT_TRUE(stopped.table.stopped);
  EXPECT_TRUE(stopped.table.games.empty());
  EXPECT_LT(games, 20);  // 86, weeks 1 to 3 at the most
  EXPECT_TRUE(stopped.stopped);
  EXPECT_EQ(stopped.groups, 66u);
  EXPECT_EQ(stopped.trials(), 0u);
  EXPECT_EQ(stopped.pValues.realityCheck, 1);
  auto trialsCounted = [&] {
    store::RecordStore db(f.path());
    const long n = TrialsCounted(db, store::kSidesDb, 1);
    db.CloseAll();
    return n;
  };
  EXPECT_EQ(trialsCounted(), 0);  // no group was tried

  stop.store(false);
  stages.projecting = {};
  const SearchOutcome whole = RunSearch(request, 2, stages);
  EXPECT_FALSE(whole.stopped);
  EXPECT_EQ(whole.trials(), 66u);
  EXPECT_EQ(whole.adjustedP.size(), 66u);
  EXPECT_EQ(trialsCounted(), 66);  // every group tried is a trial of the method file

  for (int i = 0; i < 40; ++i) request.methods.push_back(methods[0]);  // 52 methods
  try {
    RunSearch(request, 6, stages);
    FAIL() << "a search of 20 million groups was made";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
  }
}

int gOldHandlerCalls = 0;
extern "C" void CountInterrupt(int) { ++gOldHandlerCalls; }

TEST(GroupSearch, CtrlCSetsTheStopWhileTheGuardLivesAndThenGoesBack) {
  auto* before = std::signal(SIGINT, CountInterrupt);
  std::atomic<bool> stop{false};
  {
    StopOnInterrupt guard(stop);
    std::raise(SIGINT);
    EXPECT_TRUE(stop.load());
    EXPECT_EQ(gOldHandlerCalls, 0);
  }
  std::raise(SIGINT);
  EXPECT_EQ(gOldHandlerCalls, 1);
  std::signal(SIGINT, before);
}

}  // namespace
}  // namespace tallyhawk::handicap
