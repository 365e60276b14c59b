// The field tables of every record type, and the schema of the three database files.
#include "store/tables.h"

#include <type_traits>

#include "field_list.h"

namespace tallyhawk::store {

namespace {

using fields::Concat;
// Each F(member) names a member of whatever type the enclosing lambda has aliased as Rec.
#define F(member) TALLYHAWK_FIELD(Rec, member)

// The static_assert below holds every record type to this test.
template <class Rec>
constexpr bool kPlainRecord = std::is_trivially_copyable_v<Rec>&& std::is_standard_layout_v<Rec>;

// Built at compile time. The order of the fields here becomes the column order of CreateTable and
// the parameter order of BindRecord.
constexpr auto kGameFields = [] {
  using Rec = GameRecord;
  return Concat(F(YEAR), F(WEEK), F(SITE), F(HOME), F(VISITOR), F(HSCORE), F(VSCORE),
                F(HADJOFFENSE), F(HADJDEFFENSE), F(VADJOFFENSE), F(VADJDEFFENSE), F(HOFFPWR),
                F(HDEFFPWR), F(VOFFPWR), F(VDEFFPWR), F(SPREAD), F(PROJECTION));
}();

constexpr auto kTeamFields = [] {
  using Rec = TeamRecord;
  return Concat(F(TEAMNAME), F(OFFPWR), F(DEFFPWR));
}();

constexpr auto kScoreMethodFields = [] {
  using Rec = ScoreMethodRecord;
  return Concat(F(METHODNAME), F(OFFVSDEFF), F(GAMESTOCONSIDER), F(MAXDEVIATIONLINE),
                F(MINDEVIATIONLINE), F(MAXIMUMLINE), F(MINIMUMLINE), F(METHODWINS), F(METHODLOSSES),
                F(TOTALEVALUATED), F(WINPERCENTAGE));
}();

constexpr auto kPowerMethodFields = [] {
  using Rec = PowerMethodRecord;
  return Concat(F(METHODNAME), F(OFFVSDEFF), F(POINTSPERUNIT), F(MAXDEVIATIONLINE),
                F(MINDEVIATIONLINE), F(MAXIMUMLINE), F(MINIMUMLINE), F(NEUTRALIZEPOWER),
                F(METHODWINS), F(METHODLOSSES), F(TOTALEVALUATED), F(WINPERCENTAGE));
}();

// Both are passed to TALLYHAWK_ELEMENTS below. They are sized by GroupRecord::kSlots (11), which
// is also the length of the METHODTYPE and METHODUSED arrays.
constexpr fields::ElementNames<GroupRecord::kSlots> kMethodTypeNames("METHODTYPE");
constexpr fields::ElementNames<GroupRecord::kSlots> kMethodUsedNames("METHODUSED");

constexpr auto kGroupFields = [] {
  using Rec = GroupRecord;
  return Concat(F(DESCRIPTION), F(BEGINNINGYEAR), F(BEGINNINGWEEK), F(ENDINGWEEK), F(AVGVSCONSNS),
                F(DEVIATIONS), TALLYHAWK_ELEMENTS(Rec, METHODTYPE, kMethodTypeNames),
                TALLYHAWK_ELEMENTS(Rec, METHODUSED, kMethodUsedNames), F(WIN));
}();

constexpr auto kStandingFields = [] {
  using Rec = StandingRecord;
  return Concat(F(GROUPNAME), F(WINPERCENTAGE), F(NUMBEROFGAMES), F(REVERSE));
}();

constexpr auto kTempSortFields = [] {
  using Rec = TempSortRecord;
  return Concat(F(HOME), F(VISITOR), F(HSCORE), F(VSCORE), F(SPREAD), F(PROJECTION), F(Z),
                F(WINPERCENTAGE), F(DIFFERENCE));
}();

constexpr auto kTrialsFields = [] {
  using Rec = TrialsRecord;
  return Concat(F(EVALUATIONS));
}();

#undef F

static_assert(kPlainRecord<GameRecord> && kPlainRecord<TeamRecord> &&
                  kPlainRecord<ScoreMethodRecord> && kPlainRecord<PowerMethodRecord> &&
                  kPlainRecord<GroupRecord> && kPlainRecord<StandingRecord> &&
                  kPlainRecord<TempSortRecord> && kPlainRecord<TrialsRecord>,
              "records are copied whole with memcpy");

}  // namespace

// constinit forces these layouts to be constant-initialized, so other static initializers can use
// them without order issues. The first string is the layout name that appears in error messages,
// e.g. "Complete record".
constinit const Layout GameRecord::kLayout{"Complete record", sizeof(GameRecord), kGameFields};
constinit const Layout TeamRecord::kLayout{"Initialrating record", sizeof(TeamRecord), kTeamFields};
constinit const Layout ScoreMethodRecord::kLayout{"ScoreDesign record", sizeof(ScoreMethodRecord),
                                                  kScoreMethodFields};
constinit const Layout PowerMethodRecord::kLayout{"PowerDesign record", sizeof(PowerMethodRecord),
                                                  kPowerMethodFields};
constinit const Layout GroupRecord::kLayout{"Group record", sizeof(GroupRecord), kGroupFields};
constinit const Layout StandingRecord::kLayout{"week standings record", sizeof(StandingRecord),
                                               kStandingFields};
constinit const Layout TempSortRecord::kLayout{"TempSort record", sizeof(TempSortRecord),
                                               kTempSortFields};
constinit const Layout TrialsRecord::kLayout{"Trials record", sizeof(TrialsRecord), kTrialsFields};

// For example, k = 3 gives "WEEK3". k is not range-checked.
std::string WeekTableName(int k) { return "WEEK" + std::to_string(k); }

namespace {

// The method file of a handicap type: nfl.db2 (sides, with the team list) or nfl.db3.
void AddMethodFile(std::vector<TableDef>& out, std::string_view db) {
  // Both method files get the same tables in the same order: ScoreDesign, PowerDesign, Group,
  // WEEK1 to WEEK21, then TempSort. Every index is non-unique, since unique defaults to false.
  out.push_back({db,
                 std::string(kScoreDesignTable),
                 &ScoreMethodRecord::kLayout,
                 {{kScoreMethodByDescription, {"METHODNAME"}}}});
  out.push_back({db,
                 std::string(kPowerDesignTable),
                 &PowerMethodRecord::kLayout,
                 {{kPowerMethodByDescription, {"METHODNAME"}}}});
  out.push_back(
      {db, std::string(kGroupTable), &GroupRecord::kLayout, {{kGroupByName, {"DESCRIPTION"}}}});
  // Adds 21 standing tables, each with one index on WINPERCENTAGE and then NUMBEROFGAMES.
  for (int k = 1; k <= kWeekTableCount; ++k)
    out.push_back({db,
                   WeekTableName(k),
                   &StandingRecord::kLayout,
                   {{kGroupByPercentageAndNumber, {"WINPERCENTAGE", "NUMBEROFGAMES"}}}});
  out.push_back({db,
                 std::string(kTempSortTable),
                 &TempSortRecord::kLayout,
                 {{kSortByZandDifference, {"Z", "DIFFERENCE"}}}});
}

// Each AddMethodFile adds 3 + 21 + 1 = 25 tables. With Complete and Initialrating the schema holds
// 52 tables, in the order nfl.db1, then nfl.db2, then nfl.db3.
std::vector<TableDef> MakeSchema() {
  std::vector<TableDef> out;
  // Complete is the only table with more than one index: five, all non-unique.
  out.push_back({kGamesDb,
                 std::string(kCompleteTable),
                 &GameRecord::kLayout,
                 {{kRecordByDateAndVisitor, {"YEAR", "WEEK", "VISITOR"}},
                  {kRecordByVisitorAndDate, {"VISITOR", "YEAR", "WEEK"}},
                  {kRecordByHomeAndDate, {"HOME", "YEAR", "WEEK"}},
                  {kRecordByDateAndHome, {"YEAR", "WEEK", "HOME"}},
                  {kRecordByWeek, {"YEAR", "WEEK"}}}});
  out.push_back({kSidesDb,
                 std::string(kInitialratingTable),
                 &TeamRecord::kLayout,
                 {{kInitialPowerByName, {"TEAMNAME"}}}});
  AddMethodFile(out, kSidesDb);
  AddMethodFile(out, kTotalsDb);
  return out;
}

}  // namespace

const std::vector<TableDef>& Schema() {
  // Built on the first call, with thread-safe initialization of the function-local static. The
  // returned reference stays valid until the program ends.
  static const std::vector<TableDef> schema = MakeSchema();
  return schema;
}

}  // namespace tallyhawk::store
