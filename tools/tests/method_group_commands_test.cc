// The method and group commands: what they store, and what they refuse.
#include <gtest/gtest.h>

#include "store/record_store.h"
#include "store/tables.h"
#include "tool_fixture.h"

namespace tallyhawk::testing {
namespace {

// Substring search, so messages are checked by a telling part.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// All records of one table of a method file, in insertion order.
template <class Record>
std::vector<Record> ReadAll(const DataFolder& data, std::string_view db, std::string_view table) {
  // Each call opens its own store on the folder and uses table slot 1. It walks the table from
  // `MoveFirst` until `AtEnd`, reading each record into one added to the vector; an empty table
  // gives an empty vector.
  store::RecordStore store(data.path());
  store.OpenTable(db, table, 1, Record::kLayout);
  std::vector<Record> records;
  for (store.MoveFirst(1); !store.AtEnd(1); store.MoveNext(1)) {
    store.Retrieve(1, records.emplace_back());
  }
  return records;
}

// Adds a totals score method, a totals power method and a group of the two, then reads the raw
// records back to check each option's field and the defaults of the options left out.
TEST(MethodAndGroupCommands, StoreWhatTheEditorsWouldSave) {
  DataFolder data;
  // `--games`, `--offvsdeff`, `--min-line` and `--max-deviation` land in `GAMESTOCONSIDER`,
  // `OFFVSDEFF`, `MINIMUMLINE` and `MAXDEVIATIONLINE`. `MAXIMUMLINE` and `MINDEVIATIONLINE` take
  // 99 and 0.
  ASSERT_EQ(data.Run({"method", "add", "totals", "score", "Recent", "--games", "5", "--offvsdeff",
                      "60", "--min-line", "30", "--max-deviation", "-4"})
                .exitCode,
            0);
  ASSERT_EQ(data.Run({"method", "add", "totals", "power", "Both", "--points-per-unit", "20",
                      "--neutralize", "1"})
                .exitCode,
            0);
  // Members are written as kind:name and fill the group's slots in the order given.
  const ToolRun group = data.Run({"group", "add", "totals", "Pair", "score:Recent", "power:Both",
                                  "--consensus", "--deviations", "1"});
  ASSERT_EQ(group.exitCode, 0) << group.err;
  // The totals methods and groups are kept in nfl.db3, the sides ones in nfl.db2, as the messages
  // in the later tests show.
  EXPECT_TRUE(Contains(group.out, "added group 'Pair' with 2 members in nfl.db3"));

  auto scores = ReadAll<store::ScoreMethodRecord>(data, store::kTotalsDb, store::kScoreDesignTable);
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0].METHODNAME.trimmed(), "Recent");
  EXPECT_EQ(scores[0].GAMESTOCONSIDER, 5);
  EXPECT_EQ(scores[0].OFFVSDEFF, 60);
  EXPECT_EQ(scores[0].MINIMUMLINE, 30);
  EXPECT_EQ(scores[0].MAXIMUMLINE, 99);
  EXPECT_EQ(scores[0].MAXDEVIATIONLINE, -4);
  EXPECT_EQ(scores[0].MINDEVIATIONLINE, 0);
  auto powers = ReadAll<store::PowerMethodRecord>(data, store::kTotalsDb, store::kPowerDesignTable);
  ASSERT_EQ(powers.size(), 1u);
  EXPECT_EQ(powers[0].POINTSPERUNIT, 20);
  EXPECT_EQ(powers[0].NEUTRALIZEPOWER, 1);
  // `--offvsdeff` was not given to the power method, and 1 is stored.
  EXPECT_EQ(powers[0].OFFVSDEFF, 1);

  auto groups = ReadAll<store::GroupRecord>(data, store::kTotalsDb, store::kGroupTable);
  ASSERT_EQ(groups.size(), 1u);
  const store::GroupRecord& g = groups[0];
  // `DESCRIPTION` is compared untrimmed, so this also checks that the name is padded with trailing
  // spaces to the field's fixed width.
  EXPECT_EQ(g.DESCRIPTION.str(), "Pair                 ");
  // `--consensus` is stored as 2 in `AVGVSCONSNS`; an omitted week range is stored as weeks 1 to
  // 22.
  EXPECT_EQ(g.AVGVSCONSNS, 2);
  EXPECT_EQ(g.DEVIATIONS, 1);
  EXPECT_EQ(g.BEGINNINGWEEK, 1);
  EXPECT_EQ(g.ENDINGWEEK, 22);
  // Slots are numbered from 1, and member kinds are stored in capitals.
  EXPECT_EQ(g.METHODTYPE[1].trimmed(), "SCORE");
  EXPECT_EQ(g.METHODUSED[1].trimmed(), "Recent");
  EXPECT_EQ(g.METHODTYPE[2].trimmed(), "POWER");
  EXPECT_EQ(g.METHODUSED[2].trimmed(), "Both");
  // The unused slots 3 to 10 hold "NOT IN USE", which bounds a group at 10 members.
  for (int slot = 3; slot <= 10; ++slot) EXPECT_EQ(g.METHODUSED[slot].trimmed(), "NOT IN USE");

  // The sides method file is untouched.
  EXPECT_TRUE(ReadAll<store::GroupRecord>(data, store::kSidesDb, store::kGroupTable).empty());
}

TEST(MethodAndGroupCommands, ASecondAddOfTheSameNameReplaces) {
  DataFolder data;
  ASSERT_EQ(data.Run({"method", "add", "sides", "power", "P", "--points-per-unit", "5"}).exitCode,
            0);
  const ToolRun again =
      data.Run({"method", "add", "sides", "power", "P", "--points-per-unit", "7"});
  EXPECT_TRUE(Contains(again.out, "replaced"));
  auto powers = ReadAll<store::PowerMethodRecord>(data, store::kSidesDb, store::kPowerDesignTable);
  ASSERT_EQ(powers.size(), 1u);
  EXPECT_EQ(powers[0].POINTSPERUNIT, 7);
  ASSERT_EQ(data.Run({"group", "add", "sides", "G", "power:P"}).exitCode, 0);
  // A second add of group "G", now with two members, replaces the first "G" rather than adding a
  // second record.
  ASSERT_EQ(data.Run({"group", "add", "sides", "G", "power:P", "power:P"}).exitCode, 0);
  auto groups = ReadAll<store::GroupRecord>(data, store::kSidesDb, store::kGroupTable);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].METHODUSED[2].trimmed(), "P");
  // Without `--average`, `--consensus` or `--deviations`, a group lists as averaging and tolerates
  // 10.
  EXPECT_EQ(data.Run({"group", "list", "sides"}).out,
            "G  averaging, tolerates 10\n  1  POWER  P\n  2  POWER  P\n");
}

// Argument errors exit with 2; errors found against the stored methods exit with 1. No case may
// store a group in either method file.
TEST(MethodAndGroupCommands, Refusals) {
  DataFolder data;
  // Only a sides power method "P" exists, so "score:P" in sides and "power:P" in totals fail on
  // lookup with exit 1.
  ASSERT_EQ(data.Run({"method", "add", "sides", "power", "P"}).exitCode, 0);
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* says;
  } cases[] = {
      {{"method", "add", "both", "power", "X"}, 2, "'sides' or 'totals'"},
      {{"method", "add", "sides", "rating", "X"}, 2, "'score' or 'power'"},
      {{"method", "add", "sides", "score", "A name of twenty chars"}, 2, "longer than 19"},
      {{"method", "add", "sides", "score", "X", "--games", "many"}, 2, "whole number"},
      {{"method", "add", "sides", "power", "X", "--games", "3"}, 2, "belongs to score methods"},
      {{"method", "remove", "sides"}, 2, "'add', 'delete' or 'list'"},
      {{"method", "add", "sides", "power", "Default"}, 1, "\"Default\" stands for a new"},
      {{"group", "add", "sides", "G"}, 2, "missing"},
      {{"group", "add", "sides", "Default", "power:P"}, 2, "placeholder"},
      {{"group", "add", "sides", "G", "P"}, 2, "score:NAME or power:NAME"},
      {{"group", "add", "sides", "G", "power:P", "--average", "--consensus"}, 2, "exclude"},
      {{"group", "add", "sides", "G", "power:P", "power:P", "power:P", "power:P", "power:P",
        "power:P", "power:P", "power:P", "power:P", "power:P", "power:P"},
       2,
       "unexpected argument"},
      {{"group", "add", "sides", "G", "score:P"}, 1, "no SCORE method 'P' in nfl.db2"},
      {{"group", "add", "totals", "G", "power:P"}, 1, "no POWER method 'P' in nfl.db3"},
  };
  for (const Case& c : cases) {
    std::string line;
    // Joins the arguments with spaces, so a failing case is traced by its command line.
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const ToolRun run = data.Run(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(Contains(run.err, c.says)) << run.err;
  }
  EXPECT_TRUE(ReadAll<store::GroupRecord>(data, store::kSidesDb, store::kGroupTable).empty());
  EXPECT_TRUE(ReadAll<store::GroupRecord>(data, store::kTotalsDb, store::kGroupTable).empty());

  // A folder that `tallyhawk init` did not prepare is refused, and the message points to that
  // command.
  TempFolder notAFolder;
  const ToolRun run = RunTallyhawk(notAFolder.path(), {"method", "add", "sides", "power", "X"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Contains(run.err, "tallyhawk init")) << run.err;
}

// Sides: a score and a power method "P" (the group "G" lists "P") and a power method
// "Q"; totals: a power method "Q" that the group "H" lists. "G" stands at 52 percent in
// WEEK5 of the sides.
void AddMethodsAndGroups(const DataFolder& data) {
  // A failing setup command throws with its error text, so a broken fixture shows as an exception
  // rather than as wrong counts in the tests that use it.
  for (std::vector<std::string> args : {
           std::vector<std::string>{"method", "add", "sides", "power", "P"},
           {"method", "add", "sides", "score", "P"},
           {"method", "add", "sides", "power", "Q"},
           {"group", "add", "sides", "G", "power:P"},
           {"group", "add", "sides", "Low", "power:P"},
           {"method", "add", "totals", "power", "Q"},
           {"group", "add", "totals", "H", "power:Q"},
       }) {
    const ToolRun run = data.Run(args);
    if (run.exitCode != 0) throw std::runtime_error(run.err);
  }
  // Standings rows are written straight into the sides file: "G" at 52 in WEEK5 and "Low" at 51 in
  // WEEK6. The delete test expects the delete of "G" to be refused with the WEEK5 figure, and the
  // delete of "Low" to succeed.
  store::RecordStore store(data.path());
  for (auto [week, group, percentage] : {std::tuple{5, "G", 52}, std::tuple{6, "Low", 51}}) {
    // Slot 1 is closed after each insert so the next week's table can be opened in it.
    store.OpenTable(store::kSidesDb, store::WeekTableName(week), 1, store::StandingRecord::kLayout);
    store::StandingRecord s;
    s.GROUPNAME = group;
    s.WINPERCENTAGE = static_cast<int16_t>(percentage);
    store.Insert(1, s);
    store.CloseTable(1);
  }
}

// Picks the record type by table name; any table other than the group or power design table is
// read as score methods.
size_t Count(const DataFolder& data, std::string_view db, std::string_view table) {
  if (table == store::kGroupTable) return ReadAll<store::GroupRecord>(data, db, table).size();
  if (table == store::kPowerDesignTable)
    return ReadAll<store::PowerMethodRecord>(data, db, table).size();
  return ReadAll<store::ScoreMethodRecord>(data, db, table).size();
}

// Each case states the exit code, a part of the message (standard output on success, standard
// error otherwise) and the table that must lose exactly one record on success and none on a
// refusal.
TEST(MethodAndGroupCommands, DeleteRefusesWithTheReasonAndChangesNothing) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* says;  // on standard error, or standard output when deleted
    const char* db;
    std::string_view table;  // the table that loses a record when deleted
  } cases[] = {
      {{"method", "delete", "sides", "P"},
       1,
       "say which with --score or --power",
       "nfl.db2",
       store::kPowerDesignTable},
      {{"method", "delete", "sides", "P", "--power"},
       1,
       "member 1 of the group \"G\"",
       "nfl.db2",
       store::kPowerDesignTable},
      // The group lists a "P" of either kind: the score method "P" stays too.
      {{"method", "delete", "sides", "P", "--score"},
       1,
       "of the group \"G\"",
       "nfl.db2",
       store::kScoreDesignTable},
      {{"method", "delete", "sides", "P", "--score", "--power"},
       2,
       "exclude",
       "nfl.db2",
       store::kScoreDesignTable},
      {{"method", "delete", "sides", "Nothing"},
       1,
       "no method 'Nothing' in nfl.db2",
       "nfl.db2",
       store::kScoreDesignTable},
      {{"method", "delete", "totals", "Q"},
       1,
       "of the group \"H\"",
       "nfl.db3",
       store::kPowerDesignTable},
      // The totals group "H" lists a "Q" of its own method file only.
      {{"method", "delete", "sides", "Q"},
       0,
       "deleted power method 'Q' from nfl.db2",
       "nfl.db2",
       store::kPowerDesignTable},
      {{"group", "delete", "sides", "Default"}, 1, "never deleted", "nfl.db2", store::kGroupTable},
      {{"group", "delete", "sides", "G"},
       1,
       "52 percent in the week 5 standings (WEEK5)",
       "nfl.db2",
       store::kGroupTable},
      {{"group", "delete", "sides", "Nothing"},
       1,
       "no group 'Nothing'",
       "nfl.db2",
       store::kGroupTable},
      {{"group", "delete", "sides", "Low"},
       0,
       "deleted group 'Low' from nfl.db2",
       "nfl.db2",
       store::kGroupTable},
      {{"group", "delete", "totals", "H"},
       0,
       "deleted group 'H' from nfl.db3",
       "nfl.db3",
       store::kGroupTable},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    // Each case gets a fresh folder, so a delete that succeeds cannot change the cases after it.
    DataFolder data;
    AddMethodsAndGroups(data);
    const size_t before = Count(data, c.db, c.table);
    const ToolRun run = data.Run(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(Contains(c.exitCode == 0 ? run.out : run.err, c.says)) << run.out << run.err;
    EXPECT_EQ(Count(data, c.db, c.table), c.exitCode == 0 ? before - 1 : before);
  }
}

TEST(MethodAndGroupCommands, ListShowsParametersAndMembers) {
  DataFolder data;
  AddMethodsAndGroups(data);
  ASSERT_EQ(data.Run({"method", "add", "sides", "score", "Recent", "--games", "5", "--offvsdeff",
                      "60", "--min-line", "-7", "--max-deviation", "-4"})
                .exitCode,
            0);
  EXPECT_EQ(data.Run({"method", "list", "sides"}).out,
            "score  P  --offvsdeff 1 --games 3 --max-deviation 0 --min-deviation 0 --max-line 99 "
            "--min-line -99\n"
            "score  Recent  --offvsdeff 60 --games 5 --max-deviation -4 --min-deviation 0 "
            "--max-line 99 --min-line -7\n"
            "power  P  --offvsdeff 1 --points-per-unit 10 --neutralize 0 --max-deviation 0 "
            "--min-deviation 0 --max-line 99 --min-line -99\n"
            "power  Q  --offvsdeff 1 --points-per-unit 10 --neutralize 0 --max-deviation 0 "
            "--min-deviation 0 --max-line 99 --min-line -99\n");
  // `--json` prints a one-line array with snake_case keys and a "kind" field in place of the text
  // column.
  EXPECT_EQ(data.Run({"method", "list", "totals", "--json"}).out,
            "[{\"kind\":\"power\",\"name\":\"Q\",\"offvsdeff\":1,\"points_per_unit\":10,"
            "\"neutralize\":0,\"max_deviation\":0,\"min_deviation\":0,\"max_line\":99,"
            "\"min_line\":-99}]\n");

  ASSERT_EQ(data.Run({"group", "add", "sides", "Pair", "score:Recent", "power:Q", "--consensus",
                      "--deviations", "1"})
                .exitCode,
            0);
  // Groups are listed in the order they were added, each followed by its members with slot, type
  // and method name.
  EXPECT_EQ(data.Run({"group", "list", "sides"}).out,
            "G  averaging, tolerates 10\n  1  POWER  P\n"
            "Low  averaging, tolerates 10\n  1  POWER  P\n"
            "Pair  consensus, tolerates 1\n  1  SCORE  Recent\n  2  POWER  Q\n");
  EXPECT_EQ(data.Run({"group", "list", "totals", "--json"}).out,
            "[{\"name\":\"H\",\"combination\":\"averaging\",\"deviations\":10,"
            "\"members\":[{\"slot\":1,\"type\":\"POWER\",\"method\":\"Q\"}]}]\n");
}

}  // namespace
}  // namespace tallyhawk::testing
