// The record layouts of every table, and the names of the database files, tables
// and indexes. These names are the only table and index names that ever reach SQL.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/fixed_text.h"
#include "store/layout.h"

namespace tallyhawk::store {

// ---- database files -------------------------------------------------------------
inline constexpr std::string_view kGamesDb = "nfl.db1";          // Complete
inline constexpr std::string_view kSidesDb = "nfl.db2";          // Initialrating + sides methods
inline constexpr std::string_view kTotalsDb = "nfl.db3";         // totals methods

// ---- tables ---------------------------------------------------------------------
inline constexpr std::string_view kCompleteTable = "Complete";
inline constexpr std::string_view kInitialratingTable = "Initialrating";
inline constexpr std::string_view kScoreDesignTable = "ScoreDesign";
inline constexpr std::string_view kPowerDesignTable = "PowerDesign";
inline constexpr std::string_view kGroupTable = "Group";
inline constexpr std::string_view kTempSortTable = "TempSort";
inline constexpr std::string_view kTrialsTable = "Trials";
inline constexpr int kWeekTableCount = 21;
// "WEEK1" ... "WEEK21": the week standings table of week number k.
std::string WeekTableName(int k);

// ---- indexes --------------------------------------------------------------------
inline constexpr std::string_view kRecordByDateAndVisitor = "RecordByDateAndVisitor";  // YEAR, WEEK, VISITOR
inline constexpr std::string_view kRecordByVisitorAndDate = "RecordByVisitorAndDate";  // VISITOR, YEAR, WEEK
inline constexpr std::string_view kRecordByHomeAndDate = "RecordByHomeAndDate";        // HOME, YEAR, WEEK
inline constexpr std::string_view kRecordByDateAndHome = "RecordByDateAndHome";        // YEAR, WEEK, HOME
inline constexpr std::string_view kRecordByWeek = "RecordByWeek";                      // YEAR, WEEK
inline constexpr std::string_view kInitialPowerByName = "InitialPowerByName";          // TEAMNAME
inline constexpr std::string_view kScoreMethodByDescription = "ScoreMethodByDescription";
inline constexpr std::string_view kPowerMethodByDescription = "PowerMethodByDescription";
inline constexpr std::string_view kGroupByName = "GroupByName";                        // DESCRIPTION
inline constexpr std::string_view kGroupByPercentageAndNumber = "GroupByPercentageAndNumber";
inline constexpr std::string_view kSortByZandDifference = "SortByZandDifference";      // Z, DIFFERENCE

// ---- record layouts ---------------------------------------------------------------
// Field names are the column names. Texts are blank-padded to their width.

// "Complete" in nfl.db1: one game.
struct GameRecord {
  int16_t YEAR = 0;  // two-digit season
  int16_t WEEK = 0;
  FixedText<1> SITE;
  FixedText<17> HOME;
  FixedText<17> VISITOR;
  int16_t HSCORE = 0;
  int16_t VSCORE = 0;
  double HADJOFFENSE = 0, HADJDEFFENSE = 0, VADJOFFENSE = 0, VADJDEFFENSE = 0;
  double HOFFPWR = 0, HDEFFPWR = 0, VOFFPWR = 0, VDEFFPWR = 0;
  double SPREAD = 0;      // added to the home score; home favourite negative
  double PROJECTION = 0;  // posted total-points line
  static const Layout kLayout;
};

// "Initialrating" in nfl.db2: the team list.
struct TeamRecord {
  FixedText<17> TEAMNAME;
  double OFFPWR = 0, DEFFPWR = 0;
  static const Layout kLayout;
};

// "ScoreDesign": a score method.
struct ScoreMethodRecord {
  FixedText<19> METHODNAME;
  int16_t OFFVSDEFF = 0, GAMESTOCONSIDER = 0, MAXDEVIATIONLINE = 0, MINDEVIATIONLINE = 0,
          MAXIMUMLINE = 0, MINIMUMLINE = 0, METHODWINS = 0, METHODLOSSES = 0, TOTALEVALUATED = 0;
  int32_t WINPERCENTAGE = 0;
  static const Layout kLayout;
};

// "PowerDesign": a power method.
struct PowerMethodRecord {
  FixedText<19> METHODNAME;
  int16_t OFFVSDEFF = 0, POINTSPERUNIT = 0, MAXDEVIATIONLINE = 0, MINDEVIATIONLINE = 0,
          MAXIMUMLINE = 0, MINIMUMLINE = 0, NEUTRALIZEPOWER = 0, METHODWINS = 0, METHODLOSSES = 0,
          TOTALEVALUATED = 0;
  int32_t WINPERCENTAGE = 0;
  static const Layout kLayout;
};

// "Group": up to ten methods that vote. Slots 1 to 10 are the members; 0 is unused.
struct GroupRecord {
  static constexpr int kSlots = 11;
  FixedText<21> DESCRIPTION;
  int16_t BEGINNINGYEAR = 0, BEGINNINGWEEK = 0, ENDINGWEEK = 0, AVGVSCONSNS = 0, DEVIATIONS = 0;
  FixedText<5> METHODTYPE[kSlots];
  FixedText<19> METHODUSED[kSlots];
  std::array<uint8_t, 30> WIN{};
  static const Layout kLayout;
};

// "WEEK1" ... "WEEK21": one group's standing for a week number.
struct StandingRecord {
  FixedText<21> GROUPNAME;
  int16_t WINPERCENTAGE = 0;
  int16_t NUMBEROFGAMES = 0;
  FixedText<1> REVERSE;
  static const Layout kLayout;
};

// "TempSort": one pick of the week being ranked.
struct TempSortRecord {
  FixedText<17> HOME;
  FixedText<17> VISITOR;
  double HSCORE = 0, VSCORE = 0, SPREAD = 0, PROJECTION = 0, Z = 0, WINPERCENTAGE = 0,
         DIFFERENCE = 0;
  static const Layout kLayout;
};

// "Trials" of a method file: one record counting the evaluations of groups tried for
// its week standings (each tested a group in all 21 week numbers). Not part of the
// schema a folder is made with: made by the first evaluation counted, so that a
// method file without it is as complete as ever and has none counted.
struct TrialsRecord {
  int32_t EVALUATIONS = 0;
  static const Layout kLayout;
};

// ---- the schema a data folder is made with --------------------------------------
struct IndexDef {
  std::string_view name;
  std::vector<std::string_view> fields;
  bool unique = false;
};
struct TableDef {
  std::string_view db;
  std::string table;
  const Layout* layout;
  std::vector<IndexDef> indexes;
};
// Every table of nfl.db1, nfl.db2 and nfl.db3 with its indexes (WEEK1..WEEK21 included).
const std::vector<TableDef>& Schema();

}  // namespace tallyhawk::store
