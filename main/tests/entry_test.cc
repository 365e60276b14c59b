// Line entry (202) and score entry (203) with the week's ratings.
#include <gtest/gtest.h>

#include "dispatch.h"
#include "domain/ratings.h"
#include "main/tests/harness.h"
#include "main/tests/weekly_script.h"
#include "test_support/games.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::hcmain {
namespace {

using screen::Key;
using tallyhawk::testing::DumpAll;
using tallyhawk::testing::Find;
using tallyhawk::testing::Game;
using tallyhawk::testing::MakeGamesTable;
using tallyhawk::testing::ReadGames;
using testing::ChooseSeasonAndWeek;
using testing::PressButton;
using testing::ScriptedSession;
using testing::TypeField;

// The last week of season 90, then season 91's first weeks and a later one.
const std::vector<store::GameRecord> kAcrossSeasons{
    Game({.season = 90, .week = 17, .home = "Lions", .visitor = "Bears"}),
    Game({.season = 91, .week = 1, .home = "Dolphins", .visitor = "Colts"}),
    Game({.season = 91, .week = 2, .home = "Packers", .visitor = "Eagles"}),
    Game({.season = 91, .week = 18, .home = "Bears", .visitor = "Lions"})};

// Queues one game's line: the spread typed into the first field, the total into the second, then
// OK to store them and move to the next game.
void EnterLine(screen::ScriptedBackend& b, const std::string& spread, const std::string& total) {
  TypeField(b, spread);
  TypeField(b, total);
  PressButton(b);  // OK, next game
}

// Starting at season 90 week 17, entry goes on into season 91 for weeks 1 and 2 but stops before
// week 18, because 18 is greater than the chosen 17; three games take three forms.
TEST(LineEntry, GoesOnIntoTheNextSeasonUntilAGreaterWeek) {
  ScriptedSession t;
  MakeGamesTable(t.data.path(), kAcrossSeasons);
  ChooseSeasonAndWeek(t.backend, 90, 17);
  EnterLine(t.backend, "-3.5", "41");
  EnterLine(t.backend, "2.3", "38.5");
  EnterLine(t.backend, "99", "99");  // no line
  // Pending 0 shows that every queued key was consumed by the three forms.
  EXPECT_EQ(Dispatch(*t.session, 202), After::MenuRedraw);
  EXPECT_EQ(t.backend.Pending(), 0u);

  const auto games = ReadGames(t.data.path());
  EXPECT_EQ(Find(games, 90, 17, "Lions").SPREAD, -3.5);
  EXPECT_EQ(Find(games, 90, 17, "Lions").PROJECTION, 41);
  // The spread is stored in single precision, so 2.3 is compared after a round trip through float.
  EXPECT_EQ(Find(games, 91, 1, "Dolphins").SPREAD, static_cast<double>(2.3f));
  EXPECT_EQ(Find(games, 91, 2, "Packers").PROJECTION, 99);
  EXPECT_EQ(Find(games, 91, 18, "Bears").SPREAD, 0) << "week 18 is greater: not offered";
  EXPECT_EQ(t.toolkit->OpenWindowCount(), 0);
  // Entry leaves no window open and file 1 closed.
  EXPECT_FALSE(t.store->IsOpen(1));
}

TEST(LineEntry, AWeekWithoutGamesEndsAtOnceAndCancelKeepsWhatWasAccepted) {
  ScriptedSession t;
  MakeGamesTable(t.data.path(), kAcrossSeasons);
  ChooseSeasonAndWeek(t.backend, 91, 3);  // only week 18 follows: no form at all
  // With no game in the chosen range no form opens, so no key is read.
  EXPECT_EQ(Dispatch(*t.session, 202), After::MenuRedraw);
  EXPECT_EQ(t.backend.Pending(), 0u);

  ChooseSeasonAndWeek(t.backend, 90, 17);
  EnterLine(t.backend, "-6", "45");
  // The Dolphins game gets -1 and 12, the total is refused, and Cancel then ends entry: neither
  // value of that game is stored, while the Lions' -6 accepted earlier stays.
  TypeField(t.backend, "-1");
  TypeField(t.backend, "12");  // a total no game has: refused with a beep
  PressButton(t.backend);
  PressButton(t.backend, 1);  // Cancel
  EXPECT_EQ(Dispatch(*t.session, 202), After::MenuRedraw);
  // Exactly one beep, for the refused total.
  EXPECT_EQ(t.backend.Beeps(), 1);
  const auto games = ReadGames(t.data.path());
  EXPECT_EQ(Find(games, 90, 17, "Lions").SPREAD, -6);
  EXPECT_EQ(Find(games, 91, 1, "Dolphins").SPREAD, 0);
  EXPECT_EQ(Find(games, 91, 1, "Dolphins").PROJECTION, 0);
}

// Seeds in week 7 of season 86, two games to score in week 8, one in week 10.
std::vector<store::GameRecord> ScoringWeeks() {
  // Equal seed powers for both teams of each week 7 game give the week 8 ratings a known starting
  // point.
  const tallyhawk::testing::Powers seed{1.0, 1.0};
  return {Game({.season = 86,
                .week = 7,
                .home = "Bears",
                .visitor = "Lions",
                .homeScore = 20,
                .visitorScore = 10,
                .homePowers = seed,
                .visitorPowers = seed}),
          Game({.season = 86,
                .week = 7,
                .home = "Colts",
                .visitor = "Dolphins",
                .homeScore = 17,
                .visitorScore = 14,
                .homePowers = seed,
                .visitorPowers = seed}),
          Game({.season = 86, .week = 8, .home = "Bears", .visitor = "Lions"}),
          Game({.season = 86, .week = 8, .home = "Colts", .visitor = "Dolphins"}),
          Game({.season = 86, .week = 10, .home = "Colts", .visitor = "Bears"})};
}

void EnterScores(screen::ScriptedBackend& b, const std::string& visitor, const std::string& home) {
  TypeField(b, visitor);
  TypeField(b, home);
  PressButton(b);  // OK, next game
}

TEST(ScoreEntry, StoresTheScoresThenTheWeeksRatingsEqualARecompute) {
  // The preferences end in 4, matching the 4 given to ComputeRatings below, so both computations
  // use the same setting.
  ScriptedSession t("10,55,3,4");
  MakeGamesTable(t.data.path(), ScoringWeeks());
  ChooseSeasonAndWeek(t.backend, 86, 8);
  EnterScores(t.backend, "24", "21");  // Dolphins at Colts (visitors in name order)
  EnterScores(t.backend, "13", "27");  // Lions at Bears
  EXPECT_EQ(Dispatch(*t.session, 203), After::MenuRedraw);
  EXPECT_EQ(t.toolkit->OpenWindowCount(), 0);
  EXPECT_FALSE(t.store->IsOpen(1));

  const auto entered = ReadGames(t.data.path());
  const store::GameRecord& g = Find(entered, 86, 8, "Colts");
  EXPECT_EQ(g.VSCORE, 24);
  EXPECT_EQ(g.HSCORE, 21);
  // A non-zero adjusted offence shows that the ratings were computed after the scores were stored.
  EXPECT_NE(g.HADJOFFENSE, 0);
  EXPECT_EQ(Find(entered, 86, 10, "Colts").HADJOFFENSE, 0) << "week 10 is not this week";
  // A recompute of the same week with the same N changes nothing.
  store::RecordStore s(t.data.path());
  s.OpenTable(store::kGamesDb, store::kCompleteTable, 1, store::GameRecord::kLayout);
  ASSERT_TRUE(domain::ComputeRatings(s, domain::RatingMode::Week, 4, 86, 8).ok());
  EXPECT_EQ(DumpAll(ReadGames(t.data.path())), DumpAll(entered));
}

TEST(ScoreEntry, CancelKeepsTheAcceptedScoresWithoutRatings) {
  ScriptedSession t;
  MakeGamesTable(t.data.path(), ScoringWeeks());
  ChooseSeasonAndWeek(t.backend, 86, 8);
  EnterScores(t.backend, "24", "21");
  // In the score form the Cancel button has index 3, where the line form uses index 1.
  PressButton(t.backend, 3);  // Cancel
  EXPECT_EQ(Dispatch(*t.session, 203), After::MenuRedraw);
  const auto games = ReadGames(t.data.path());
  EXPECT_EQ(Find(games, 86, 8, "Colts").VSCORE, 24);
  // Cancel skips the ratings step, so the stored Colts scores come with no adjusted offence.
  EXPECT_EQ(Find(games, 86, 8, "Colts").HADJOFFENSE, 0);
  // The Bears game was never reached.
  EXPECT_EQ(Find(games, 86, 8, "Bears").VSCORE, 0);
}

TEST(ScoreEntry, AnEmptyWeekOffersTheNextGameAndTouchesNothing) {
  ScriptedSession t;
  MakeGamesTable(t.data.path(), ScoringWeeks());
  const auto before = DumpAll(ReadGames(t.data.path()));
  // Week 9 has no games, so the form shows the next game, week 10's, with its stored scores.
  ChooseSeasonAndWeek(t.backend, 86, 9);
  std::string shown;
  // The action captures the screen text at the moment the form waits for its button.
  t.backend.PushAction([&] { shown = t.backend.Text(); });
  PressButton(t.backend, 2);  // OK on the stored scores of week 10's game
  EXPECT_EQ(Dispatch(*t.session, 203), After::MenuRedraw);
  EXPECT_NE(shown.find("Bears"), std::string::npos);
  EXPECT_EQ(t.backend.Pending(), 0u);
  // Pressing OK on unchanged scores must leave every record as it was.
  EXPECT_EQ(DumpAll(ReadGames(t.data.path())), before);
}

}  // namespace
}  // namespace tallyhawk::hcmain
