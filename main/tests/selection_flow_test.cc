// The selection flow: the hand-off file each selection choice writes and the
// handicapper it hands over to.
#include "selection_flow.h"

#include <gtest/gtest.h>

#include "dispatch.h"
#include "domain/methods.h"
#include "main/tests/harness.h"
#include "store/tables.h"

namespace tallyhawk::hcmain {
namespace {

using screen::Key;
using testing::ScriptedSession;

// Keys for the lists and pickers of the flow.
void Pick(screen::ScriptedBackend& b, int downs) {
  // Each Down moves one entry down and Enter picks the current one, so Pick(b, 0) takes the first
  // entry and Pick(b, 1) the second.
  for (int i = 0; i < downs; ++i) b.PushKey(Key::Down);
  b.PushKey(Key::Enter);
}
// Sides is the first entry of the type list and Totals the second; Best and Manual are the first
// and second entries of the mode list.
void Sides(screen::ScriptedBackend& b) { Pick(b, 0); }
void Totals(screen::ScriptedBackend& b) { Pick(b, 1); }
// The pause before the Best/Manual list keeps the keys typed meanwhile: they go to
// the list, as typed ahead.
void Best(screen::ScriptedBackend& b) { Pick(b, 0); }
void Manual(screen::ScriptedBackend& b) { Pick(b, 1); }
// Seasons are listed newest first, starting from 93: season 91 takes two Downs and season 88 takes
// five.
void Season(screen::ScriptedBackend& b, int season) { Pick(b, 93 - season); }
// Weeks are listed from week 1: week 5 takes four Downs and week 22 takes twenty-one.
void Week(screen::ScriptedBackend& b, int week) { Pick(b, week - 1); }

const std::string kBlank17(17, ' ');

// One case: the menu choice to dispatch, the keys queued before it, the exact text expected in the
// hand-off file, and the one program expected to be executed.
struct FlowCase {
  const char* name;
  int choice;
  std::function<void(screen::ScriptedBackend&)> keys;
  const char* handoff;
  const char* program;
};

class SelectionFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(SelectionFlow, WritesTheHandoffAndTransfersControl) {
  const FlowCase& c = GetParam();
  ScriptedSession t;
  testing::AddGroups(t.data.path(), store::kSidesDb, {"Alpha", "Beta"});
  testing::AddGroups(t.data.path(), store::kTotalsDb, {"Over Group"});
  // The table is opened on handle 3 only so the test can check that the flow closes it before the
  // transfer.
  t.store->OpenTable(store::kGamesDb, store::kCompleteTable, 3, store::GameRecord::kLayout);
  c.keys(t.backend);
  EXPECT_EQ(Dispatch(*t.session, c.choice), After::Transferred);
  EXPECT_FALSE(t.store->IsOpen(3)) << "every database is closed before the transfer";
  EXPECT_EQ(t.backend.Pending(), 0u) << "every key was used";
  // The hand-off is one line of ten quoted fields joined by commas and ending in CR LF.
  EXPECT_EQ(t.data.ReadFile("Handicap.chn"), c.handoff);
  EXPECT_EQ(t.process.execs, std::vector<std::string>{c.program});
  EXPECT_TRUE(t.backend.Suspended()) << "the terminal is left clean for the handicapper";
}

INSTANTIATE_TEST_SUITE_P(
    Choices, SelectionFlow,
    ::testing::Values(
        FlowCase{"WeekBestSides", 301,
                 [](auto& b) {
                   // Choice 301 asks both season and week, so fields 1 to 4 become 91, 91, 5, 5;
                   // Best writes AUTOMATIC into field 7, and the last field is WEEK.
                   Sides(b);
                   Best(b);
                   Season(b, 91);
                   Week(b, 5);
                 },
                 "\"91\",\"91\",\"5\",\"5\",\"\",\"\",\"AUTOMATIC\",\"\",\"\",\"WEEK\"\r\n",
                 "hcsides1"},
        FlowCase{"SeasonBestTotals", 302,
                 [](auto& b) {
                   // Choice 302 asks only the season, so its weeks run from 1 to 21; Totals hands
                   // over to hctotals instead of hcsides1.
                   Totals(b);
                   Best(b);
                   Season(b, 88);
                 },
                 "\"88\",\"88\",\"1\",\"21\",\"\",\"\",\"AUTOMATIC\",\"\",\"\",\"WEEK\"\r\n",
                 "hctotals"},
        FlowCase{"AllSeasonsAskNoSeason", 303,
                 [](auto& b) {
                   // Choice 303 asks for neither, so the run covers seasons 86 to 91 and weeks 1
                   // to 21.
                   Sides(b);
                   Best(b);
                 },
                 "\"86\",\"91\",\"1\",\"21\",\"\",\"\",\"AUTOMATIC\",\"\",\"\",\"WEEK\"\r\n",
                 "hcsides1"},
        FlowCase{"WeekManualKeepsTheGroupNamesBlanks", 301,
                 [](auto& b) {
                   Sides(b);
                   Manual(b);
                   // With Manual, the second group, Beta, is picked, and its name goes into field
                   // 7 with its trailing blanks kept.
                   Pick(b, 1);
                   Season(b, 93);
                   // Season 93 needs no Down, and week 22 takes twenty-one Downs.
                   Week(b, 22);
                 },
                 "\"93\",\"93\",\"22\",\"22\",\"\",\"\",\"Beta                 "
                 "\",\"\",\"\",\"WEEK\"\r\n",
                 "hcsides1"},
        FlowCase{
            "EvaluationOfATotalsGroup", 600,
            [](auto& b) {
              // Choice 600 asks for a type and then a group, with no mode, season or week; the run
              // covers every season and week and its last field is ALL.
              Totals(b);
              Pick(b, 0);
            },
            "\"86\",\"91\",\"1\",\"21\",\"\",\"\",\"Over Group           \",\"\",\"\",\"ALL\"\r\n",
            "hctotals"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SelectionFlowValues, MatchupAndMethodRunValuesGoIntoItems5To9) {
  ScriptedSession t;
  RunValues& v = t.session->values;
  // The padded matchup names fill fields 5 and 6 as stored, and the last method's type and
  // description fill fields 8 and 9.
  v.matchupVisitor = "Lions" + std::string(12, ' ');
  v.matchupHome = "Vikings" + std::string(10, ' ');
  v.lastMethodType = "POWER";
  v.lastMethodDescription = "Home power";
  Sides(t.backend);
  Best(t.backend);
  Season(t.backend, 90);
  Week(t.backend, 3);
  EXPECT_EQ(Dispatch(*t.session, 301), After::Transferred);
  EXPECT_EQ(t.data.ReadFile("Handicap.chn"),
            "\"90\",\"90\",\"3\",\"3\",\"Lions            \",\"Vikings          \",\"AUTOMATIC\","
            "\"POWER\",\"Home power\",\"WEEK\"\r\n");
}

TEST(SelectionFlowValues, EvaluationRewritesTheFirstThreePreferences) {
  // The session starts with preferences "10,55,3,7"; the evaluation sets the first three to 99, 52
  // and 5 and leaves the fourth as it was.
  ScriptedSession t("10,55,3,7");
  testing::AddGroups(t.data.path(), store::kSidesDb, {"Alpha"});
  Sides(t.backend);
  Pick(t.backend, 0);
  EXPECT_EQ(Dispatch(*t.session, 600), After::Transferred);
  EXPECT_EQ(t.data.ReadFile("PREFRNCE.nfl"), "99,52,5,7\r\n");
}

TEST(SelectionFlowValues, ASecondRunOffersTheListsAgainAndKeepsTheSeason) {
  ScriptedSession t;
  Sides(t.backend);
  Best(t.backend);
  Season(t.backend, 91);
  Week(t.backend, 5);
  // The first run hands over; the second run starts from the type list again.
  Dispatch(*t.session, 301);
  // Totals this time; the week picker is cancelled: the run stops.
  Totals(t.backend);
  Best(t.backend);
  Season(t.backend, 91);
  // Esc on the week picker stops the run before anything is written, yet the type just chosen and
  // season 91 stay in the run values while the week stays empty.
  t.backend.PushKey(Key::Esc);
  EXPECT_EQ(Dispatch(*t.session, 301), After::MenuRedraw);
  EXPECT_EQ(t.session->values.handicapType, domain::kTotals);
  EXPECT_EQ(t.session->values.currentSeason, "91");
  EXPECT_EQ(t.session->values.currentWeek, "");
  EXPECT_EQ(t.process.execs.size(), 1u) << "only the first run handed over";
}

struct StopCase {
  const char* name;
  int choice;
  std::function<void(screen::ScriptedBackend&)> keys;
};

class SelectionFlowStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(SelectionFlowStops, WritesNothingAndStaysInHcmain) {
  const StopCase& c = GetParam();
  ScriptedSession t;
  testing::AddGroups(t.data.path(), store::kSidesDb, {"Alpha"});
  c.keys(t.backend);
  EXPECT_EQ(Dispatch(*t.session, c.choice), After::MenuRedraw);
  EXPECT_EQ(t.backend.Pending(), 0u);
  EXPECT_FALSE(t.data.Exists("Handicap.chn"));
  EXPECT_TRUE(t.process.execs.empty());
  // The preferences file still holds the content a default session starts with, so a cancelled
  // evaluation rewrites nothing.
  EXPECT_EQ(t.data.ReadFile("PREFRNCE.nfl"), "10,55,3,7\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cancels, SelectionFlowStops,
    ::testing::Values(StopCase{"SeasonCancelled", 301,
                               [](auto& b) {
                                 Sides(b);
                                 Best(b);
                                 // Esc on the season picker.
                                 b.PushKey(Key::Esc);
                               }},
                      StopCase{"WeekCancelled", 301,
                               [](auto& b) {
                                 Sides(b);
                                 Best(b);
                                 Season(b, 91);
                                 b.PushKey(Key::Esc);
                               }},
                      StopCase{"SeasonOfSeasonRunCancelled", 302,
                               [](auto& b) {
                                 Sides(b);
                                 Best(b);
                                 // Choice 302's only picker, the season, is cancelled.
                                 b.PushKey(Key::Esc);
                               }},
                      StopCase{"GroupOfManualCancelled", 303,
                               [](auto& b) {
                                 Sides(b);
                                 Manual(b);
                                 // Esc on the group list that Manual opens.
                                 b.PushKey(Key::Esc);
                               }},
                      StopCase{"GroupOfEvaluationCancelled", 600,
                               [](auto& b) {
                                 Sides(b);
                                 // Esc on the evaluation's group list, right after the type was
                                 // chosen.
                                 b.PushKey(Key::Esc);
                               }},
                      // No handicap type chosen yet: the group picker has no method file.
                      StopCase{"EvaluationWithoutType", 600, [](auto& b) { b.PushKey(Key::Esc); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SelectionFlowValues, CancellingTheFirstTypeListStopsButALaterOneKeepsThePreviousType) {
  ScriptedSession t;
  // With no type chosen before, Esc on the type list ends the run without asking anything more.
  t.backend.PushKey(Key::Esc);  // no type was ever chosen: nothing more is asked
  EXPECT_EQ(Dispatch(*t.session, 303), After::MenuRedraw);
  EXPECT_EQ(t.backend.Pending(), 0u);
  EXPECT_FALSE(t.data.Exists("Handicap.chn"));

  Totals(t.backend);
  Best(t.backend);
  Dispatch(*t.session, 303);
  // This time Esc keeps the Totals chosen by the previous run; choice 303 then needs only the mode
  // before it hands over.
  t.backend.PushKey(Key::Esc);  // keeps Totals
  Best(t.backend);
  EXPECT_EQ(Dispatch(*t.session, 303), After::Transferred);
  // Both runs that handed over used Totals.
  EXPECT_EQ(t.process.execs, (std::vector<std::string>{"hctotals", "hctotals"}));
}

TEST(SelectionFlowValues, EscOnTheModeListEndsTheFlowUntilAModeWasChosen) {
  ScriptedSession t;
  // As after every return from a handicapper: no mode chosen yet. Esc ends the flow
  // before the pickers, so no handicapper starts with an empty group.
  Sides(t.backend);
  // No mode has been chosen yet, so Esc on the mode list ends the flow.
  t.backend.PushKey(Key::Esc);
  EXPECT_EQ(Dispatch(*t.session, 301), After::MenuRedraw);
  EXPECT_EQ(t.backend.Pending(), 0u) << "neither season nor week was asked";
  EXPECT_FALSE(t.data.Exists("Handicap.chn"));

  // A mode chosen earlier stands when the list is cancelled, and the run goes on.
  Sides(t.backend);
  Best(t.backend);
  t.backend.PushKey(Key::Esc);  // season picker: stop, the mode is kept
  Dispatch(*t.session, 301);
  Sides(t.backend);
  // Best was chosen by the previous dispatch, so Esc here keeps it, and season and week are still
  // asked.
  t.backend.PushKey(Key::Esc);
  Season(t.backend, 91);
  Week(t.backend, 5);
  EXPECT_EQ(Dispatch(*t.session, 301), After::Transferred);
  EXPECT_EQ(t.data.ReadFile("Handicap.chn"),
            "\"91\",\"91\",\"5\",\"5\",\"\",\"\",\"AUTOMATIC\",\"\",\"\",\"WEEK\"\r\n");
}

TEST(SelectionFlowValues, KeysTypedDuringThePauseReachTheModeList) {
  ScriptedSession t;
  testing::AddGroups(t.data.path(), store::kSidesDb, {"Alpha", "Beta"});
  // Typed at once, before the one-second pause could end: Enter on Sides, Down and
  // Enter for Manual Selections, then the group, season and week.
  Sides(t.backend);
  Manual(t.backend);
  Pick(t.backend, 1);
  Season(t.backend, 90);
  Week(t.backend, 2);
  EXPECT_EQ(Dispatch(*t.session, 301), After::Transferred);
  EXPECT_EQ(t.backend.Pending(), 0u);
  EXPECT_NE(t.data.ReadFile("Handicap.chn").find("\"Beta "), std::string::npos);
}

TEST(SelectionFlowValues, F1InTheFlowsListsShowsTheirHelp) {
  ScriptedSession t;
  testing::AddGroups(t.data.path(), store::kSidesDb, {"Alpha"});
  // F1 opens a list's help, the action checks its title while the help is up, and Esc closes only
  // the help, so the same list takes the next keys.
  auto helpShown = [&t](const char* title) {
    t.backend.PushKey(Key::F1);
    t.backend.PushAction([&t, title] {
      EXPECT_NE(t.backend.Text().find(title), std::string::npos) << title << "\n"
                                                                 << t.backend.Text();
    });
    t.backend.PushKey(Key::Esc);  // closes the help; the list stays
  };
  helpShown("Help: Sides or Totals");
  Sides(t.backend);
  helpShown("Help: Best or Manual");
  Manual(t.backend);
  helpShown("Help: Choosing a method or a group");
  // This Esc cancels the group list itself and ends the run.
  t.backend.PushKey(Key::Esc);
  EXPECT_EQ(Dispatch(*t.session, 303), After::MenuRedraw);
  EXPECT_EQ(t.backend.Pending(), 0u);
  // No beep: F1 was accepted in each of the three lists.
  EXPECT_EQ(t.backend.Beeps(), 0);
}

TEST(SelectionFlowValues, AnEmptyMethodFileSaysSoAndStops) {
  ScriptedSession t;
  // The sides group file has no groups, so choice 600 shows a message, the space ends it, and
  // nothing is executed.
  testing::AddGroups(t.data.path(), store::kSidesDb, {});
  Sides(t.backend);
  t.backend.PushChar(' ');  // ends the message's pause
  EXPECT_EQ(Dispatch(*t.session, 600), After::MenuRedraw);
  EXPECT_TRUE(t.process.execs.empty());
}

TEST(SelectionFlowValues, AFailedTransferThrowsToTheErrorTrap) {
  ScriptedSession t;
  // The exec is made to fail; Dispatch lets TransferError out instead of returning a result.
  t.process.execFails = true;
  Sides(t.backend);
  Best(t.backend);
  EXPECT_THROW(Dispatch(*t.session, 303), screen::TransferError);
  // The terminal was suspended once, before the failed exec.
  EXPECT_EQ(t.backend.Suspends(), 1) << "the terminal was released before the exec";
}

}  // namespace
}  // namespace tallyhawk::hcmain
