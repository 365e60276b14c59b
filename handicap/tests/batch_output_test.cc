// The batch output: every key, numbers that read back to the same double, escaped
// texts, team names with their blanks.
#include "handicap/batch_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "handicap/json_writer.h"

namespace tallyhawk::handicap {
namespace {

TEST(JsonWriter, NestsEscapesAndRoundTripsNumbers) {
  JsonWriter j;
  j.BeginObject();
  j.Key("a\"b").String("line\none\ttab \\ \x01");
  j.Key("list").BeginArray().Number(0.1).Number(-0.0).Number(1e300).Number(1.0 / 3).Int(-7);
  j.BeginObject().EndObject().BeginArray().EndArray();
  j.EndArray();
  j.Key("inf").Number(1e308 * 10);
  j.EndObject();
  EXPECT_EQ(j.str(),
            "{\"a\\\"b\":\"line\\none\\ttab \\\\ \\u0001\","
            "\"list\":[0.1,-0,1e+300,0.3333333333333333,-7,{},[]],\"inf\":null}");
  // Confirms that the sixteen-digit text of 1/3 parses back to the same double.
  EXPECT_EQ(std::strtod("0.3333333333333333", nullptr), 1.0 / 3);
}

TEST(BatchJson, TheRunStateUnderItsOwnNames) {
  RunState st;
  st.variant = Variant::Totals;
  GameSlot slot;
  slot.HOME = "Hawks";
  slot.VISITOR = "Owls";
  slot.HSCORE = 20;
  slot.VSCORE = 17;
  slot.LINE = 44.5;
  slot.PROJECTION = 40.1;
  slot.HOMECOLOR = 2;
  slot.VISITORCOLOR = 0;
  slot.DIRECTION = kDirectionUnder;
  st.GameSlots[1] = slot;
  // Slot 2 is filled but PickCount is 1, so the expected output lists one slot only.
  st.GameSlots[2] = slot;  // beyond PickCount: not listed
  st.PickCount = 1;
  st.WeekWins = 1;
  st.WeekStraightLosses = 1;
  st.WeekResults[3] = {3, 1, 0, 2};
  st.TotalGames = 2;
  st.TotalWins = 1;
  st.CurrentSeason = 90;
  st.CurrentWeek = 3;
  st.handoff[store::HandoffItem::FirstSeason] = st.handoff[store::HandoffItem::LastSeason] = "90";
  st.handoff[store::HandoffItem::FirstWeek] = st.handoff[store::HandoffItem::LastWeek] = "3";
  // The quotes must come out escaped and the trailing blanks kept untrimmed.
  st.handoff[store::HandoffItem::SelectionMode] = "My \"best\" group      ";
  st.ended = RunEnd::Report;
  // The pick is braced with Z = 1/3 and DIFFERENCE 4.4; its explanation, and the week's wins,
  // losses and added flag, keep their defaults.
  st.weeks.push_back({90, 3, {{slot, 1.0 / 3, 4.4}}});

  // Team names come out padded to 17 characters, as FixedText<17> holds them; DIRECTION is written
  // as the number 25, kDirectionUnder.
  const std::string slotJson =
      "\"HOME\":\"Hawks            \",\"VISITOR\":\"Owls             \",\"LINE\":44.5,"
      "\"PROJECTION\":40.1,\"HSCORE\":20,\"VSCORE\":17,\"HOMECOLOR\":2,\"VISITORCOLOR\":0,"
      "\"DIRECTION\":25";
  std::string weekResults;
  // WeekResults is written for entries 0 to 21 only, though the array holds 26.
  for (int k = 0; k <= 21; ++k) {
    if (k) weekResults += ",";
    weekResults += k == 3 ? "{\"WEEKNUMBER\":3,\"WINS\":1,\"LOSSES\":0,\"GAMES\":2}"
                          : "{\"WEEKNUMBER\":0,\"WINS\":0,\"LOSSES\":0,\"GAMES\":0}";
  }
  const std::string expected =
      "{\"GameSlots\":[{" + slotJson +
      "}],\"PickCount\":1,\"WeekWins\":1,\"WeekLosses\":0,"
      "\"WeekStraightWins\":0,\"WeekStraightLosses\":1,\"WeekResults\":[" +
      weekResults +
      "],"
      "\"TotalGames\":2,\"TotalWins\":1,\"TotalLosses\":0,\"CurrentSeason\":90,\"CurrentWeek\":3,"
      "\"Handoff\":[\"90\",\"90\",\"3\",\"3\",\"\",\"\",\"My \\\"best\\\" group      "
      "\",\"\",\"\",\"\"],"
      "\"Ended\":\"report\",\"Weeks\":[{\"Season\":90,\"Week\":3,\"Picks\":[{" +
      slotJson +
      ",\"Z\":0.3333333333333333,\"DIFFERENCE\":4.4,\"Side\":\"under\",\"Result\":\"won\","
      "\"Units\":1,\"Group\":\"\",\"Members\":[]}]}]";
  // Today's keys first, unchanged; the betting figures follow them.
  const std::string json = BatchJson(st);
  // Only this prefix is compared exactly; the betting figures after it are matched by a regex that
  // allows any further digits.
  EXPECT_EQ(json.substr(0, expected.size()), expected);
  // One win and no losses at -110 give 1 unit staked at 1.1, so the ROI is 1/1.1 = 0.9090...
  EXPECT_TRUE(std::regex_match(json.substr(expected.size()),
                               std::regex(",\"Units\":1,\"ROI\":0\\.90909090909090\\d*,"
                                          "\"BreakEvenZ\":0\\.95\\d*,\"BreakEvenP\":0\\.17\\d*,"
                                          "\"Seasons\":\\[\\]\\}")))
      << json.substr(expected.size());

  // The sides have no DIRECTION; an error says what.
  st.variant = Variant::Sides;
  st.ended = RunEnd::Error;
  st.error = "no Handicap.chn";
  const std::string sides = BatchJson(st);
  // With Sides, no DIRECTION key appears anywhere, and the Error key sits between Ended and Weeks.
  EXPECT_EQ(sides.find("DIRECTION"), std::string::npos);
  EXPECT_NE(sides.find("\"Ended\":\"error\",\"Error\":\"no Handicap.chn\",\"Weeks\""),
            std::string::npos);
}

TEST(BatchJson, BettingFiguresAtMinus110AndTheSeasons) {
  RunState st;
  st.TotalWins = 20;
  st.TotalLosses = 10;
  st.seasons = {{86, 40, 16, 14}, {87, 5, 4, 0}};  // 87: a season without a loss
  const std::string json = BatchJson(st);
  // 20 wins and 10 losses give 20 - 10 x 1.1 = 9 units on 33 staked, so the ROI is 9/33 =
  // 0.2727...
  EXPECT_NE(json.find("\"Units\":9,\"ROI\":0.2727272727272727,\"BreakEvenZ\":1.56"),
            std::string::npos)
      << json;
  // Season 86 gives 16 - 14 x 1.1 = 0.6 units and an ROI of 0.6/33, staked on its wins and losses
  // rather than its 40 picks. Season 87 has no loss: 4 units on 4.4.
  EXPECT_NE(json.find("\"Seasons\":[{\"Season\":86,\"Picks\":40,\"Wins\":16,\"Losses\":14,"
                      "\"Units\":0.6,\"ROI\":0.01818181818181818},{\"Season\":87,\"Picks\":5,"
                      "\"Wins\":4,\"Losses\":0,\"Units\":4,\"ROI\":0.9090909090909091}]}"),
            std::string::npos)
      << json;
  // No graded pick: the rates are null, the units 0.
  const std::string empty = BatchJson(RunState{});
  EXPECT_NE(empty.find(
                "\"Units\":0,\"ROI\":null,\"BreakEvenZ\":null,\"BreakEvenP\":null,\"Seasons\":[]}"),
            std::string::npos)
      << empty;
}

}  // namespace
}  // namespace tallyhawk::handicap
