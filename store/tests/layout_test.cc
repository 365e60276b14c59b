// The field tables built from the record structs, and the schema of the data files.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "store/tables.h"

namespace tallyhawk::store {
namespace {

// Joins the field names in layout order with single spaces, so one string comparison checks both
// which fields exist and the order they are stored in.
std::string Names(const Layout& layout) {
  std::string out;
  for (const FieldDef& f : layout.fields) out += (out.empty() ? "" : " ") + std::string(f.name);
  return out;
}

TEST(Layouts, FieldsInStoredOrderWithTheirKinds) {
  EXPECT_EQ(
      Names(GameRecord::kLayout),
      "YEAR WEEK SITE HOME VISITOR HSCORE VSCORE HADJOFFENSE HADJDEFFENSE VADJOFFENSE VADJDEFFENSE "
      "HOFFPWR HDEFFPWR VOFFPWR VDEFFPWR SPREAD PROJECTION");
  EXPECT_EQ(Names(PowerMethodRecord::kLayout),
            "METHODNAME OFFVSDEFF POINTSPERUNIT MAXDEVIATIONLINE MINDEVIATIONLINE MAXIMUMLINE "
            "MINIMUMLINE "
            "NEUTRALIZEPOWER METHODWINS METHODLOSSES TOTALEVALUATED WINPERCENTAGE");
  EXPECT_EQ(Names(StandingRecord::kLayout), "GROUPNAME WINPERCENTAGE NUMBEROFGAMES REVERSE");

  // Each case gives a field, its kind, its byte offset in the record struct and its width, and
  // numeric fields report width 0. An array element's offset is the array's start plus index times
  // element size: METHODTYPE10 sits 10 * 5 = 50 bytes in, and methodused3 sits 3 * 19 = 57 bytes
  // in.
  struct Expected {
    const Layout& layout;
    const char* field;
    FieldKind kind;
    size_t offset;
    size_t width;
  } cases[] = {
      {GameRecord::kLayout, "year", FieldKind::Int16, offsetof(GameRecord, YEAR), 0},
      {GameRecord::kLayout, "Visitor", FieldKind::Text, offsetof(GameRecord, VISITOR), 17},
      {GameRecord::kLayout, "SPREAD", FieldKind::Float64, offsetof(GameRecord, SPREAD), 0},
      {ScoreMethodRecord::kLayout, "WINPERCENTAGE", FieldKind::Int32,
       offsetof(ScoreMethodRecord, WINPERCENTAGE), 0},
      {GroupRecord::kLayout, "DESCRIPTION", FieldKind::Text, offsetof(GroupRecord, DESCRIPTION),
       21},
      {GroupRecord::kLayout, "METHODTYPE10", FieldKind::Text,
       offsetof(GroupRecord, METHODTYPE) + 10 * 5, 5},
      {GroupRecord::kLayout, "methodused3", FieldKind::Text,
       offsetof(GroupRecord, METHODUSED) + 3 * 19, 19},
      {GroupRecord::kLayout, "WIN", FieldKind::Bytes, offsetof(GroupRecord, WIN), 30},
      {TempSortRecord::kLayout, "difference", FieldKind::Float64,
       offsetof(TempSortRecord, DIFFERENCE), 0},
  };
  // Several cases spell the name in another case (year, Visitor, methodused3), so passing here
  // also shows that find matches names whatever their case.
  for (const Expected& e : cases) {
    const FieldDef* f = e.layout.find(e.field);
    ASSERT_NE(f, nullptr) << e.field;
    EXPECT_EQ(f->kind, e.kind) << e.field;
    EXPECT_EQ(f->offset, e.offset) << e.field;
    EXPECT_EQ(f->width, e.width) << e.field;
  }
  // A name the layout lacks gives nullptr, not an error.
  EXPECT_EQ(GameRecord::kLayout.find("COACH"), nullptr);
}

TEST(Layouts, GroupHasOneColumnPerArrayElement) {
  std::string names = Names(GroupRecord::kLayout);
  // Each element of the two 11-element arrays becomes its own column, which gives 6 + 11 + 11 + 1
  // = 29 fields.
  EXPECT_EQ(GroupRecord::kLayout.fields.size(), 6u + 11 + 11 + 1);
  // Adjacent names check numeric order: METHODTYPE2 follows METHODTYPE1, and METHODTYPE10 ends
  // that run instead of sorting as text after METHODTYPE1.
  EXPECT_NE(names.find("DEVIATIONS METHODTYPE0 METHODTYPE1 METHODTYPE2"), std::string::npos)
      << names;
  EXPECT_NE(names.find("METHODTYPE10 METHODUSED0"), std::string::npos) << names;
  EXPECT_NE(names.find("METHODUSED9 METHODUSED10 WIN"), std::string::npos) << names;
}

TEST(Schema, EveryTableAndIndexOfTheThreeFiles) {
  std::map<std::string, std::set<std::string>> tables;  // file -> tables
  for (const TableDef& t : Schema()) {
    // insert reports false for a name already seen in the same file, so a table listed twice fails
    // here.
    EXPECT_TRUE(tables[std::string(t.db)].insert(t.table).second)
        << "twice: " << t.db << " " << t.table;
    // The Complete table carries five indexes and every other table exactly one. None may be
    // unique, and each field an index names must exist in its table's layout.
    ASSERT_EQ(t.indexes.size(), t.table == kCompleteTable ? 5u : 1u) << t.table;
    for (const IndexDef& i : t.indexes) {
      EXPECT_FALSE(i.unique) << i.name;
      for (std::string_view f : i.fields)
        EXPECT_NE(t.layout->find(f), nullptr) << t.table << " " << i.name << " " << f;
    }
  }
  EXPECT_EQ(tables["nfl.db1"], std::set<std::string>{"Complete"});
  std::set<std::string> methodFile{"ScoreDesign", "PowerDesign", "Group", "TempSort"};
  // The method file holds the four design and sort tables plus one table per week, WEEK1 to
  // WEEK21, and nfl.db2 holds the same set plus Initialrating.
  for (int k = 1; k <= 21; ++k) methodFile.insert("WEEK" + std::to_string(k));
  EXPECT_EQ(tables["nfl.db3"], methodFile);
  methodFile.insert("Initialrating");
  EXPECT_EQ(tables["nfl.db2"], methodFile);
  EXPECT_EQ(tables.size(), 3u);
}

}  // namespace
}  // namespace tallyhawk::store
