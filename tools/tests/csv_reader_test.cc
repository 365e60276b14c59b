/*
 * Tests ParseCsv and ReadCsvFile by the rows they return and the errors they throw. Each CsvRow
 * carries its fields and the line its record starts on. The two helpers split those into parallel
 * vectors, so a whole result compares in one EXPECT_EQ. A table of cases covers line ends, blank
 * lines, quoting and a leading byte order mark. A second test checks that each CsvError message
 * begins with the file name and the line.
 */
#include "csv_reader.h"

#include <gtest/gtest.h>

#include <functional>

namespace tallyhawk::tools {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Collects each row's starting line in row order, so line numbers are compared apart from the
// fields.
std::vector<int> LinesOf(const std::vector<CsvRow>& rows) {
  std::vector<int> lines;
  for (const CsvRow& r : rows) lines.push_back(r.line);
  return lines;
}
Rows FieldsOf(const std::vector<CsvRow>& rows) {
  Rows out;
  for (const CsvRow& r : rows) out.push_back(r.fields);
  return out;
}

TEST(CsvReader, RowsAndTheirLinesWhateverTheLineEnds) {
  struct Case {
    const char* what;
    std::string text;
    Rows rows;
    std::vector<int> lines;
  };
  const Case kCases[] = {
      {"LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
      {"CR LF, no final break", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
      {"lone CR (the team list)",
       "a,b\r1,2\r3,4\r",
       {{"a", "b"}, {"1", "2"}, {"3", "4"}},
       {1, 2, 3}},
      {"blank lines skipped", "a\n\n\nb\n", {{"a"}, {"b"}}, {1, 4}},
      {"quoted comma, quote and line break",
       "x,\"1, \"\"2\"\"\nthree\"\ny,z\n",
       {{"x", "1, \"2\"\nthree"}, {"y", "z"}},
       {1, 3}},
      {"blanks around unquoted fields, empty fields", " a , ,\"  b \"\n", {{"a", "", "  b "}}, {1}},
      {"byte order mark", "\xEF\xBB\xBFh1,h2\n", {{"h1", "h2"}}, {1}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const auto rows = ParseCsv(c.text, "t.csv");
    EXPECT_EQ(FieldsOf(rows), c.rows);
    EXPECT_EQ(LinesOf(rows), c.lines);
  }
}

// Each fault names the file and the line, and says what is wrong in words a user can
// act on (never libcsv's own "error parsing data while strict checking enabled").
TEST(CsvReader, MalformedFilesNameTheLineAndTheFault) {
  // Runs a read and returns the CsvError message, or "accepted" when nothing is thrown, so each
  // check compares one string. Other exceptions pass through and fail the test.
  auto errorOf = [](const std::function<void()>& read) -> std::string {
    try {
      read();
    } catch (const CsvError& e) {
      return e.what();
    }
    return "accepted";
  };
  EXPECT_EQ(errorOf([] { ParseCsv("a,b\n1,\"2\n3,4\n", "t.csv"); }),
            "t.csv: line 3: a quoted field is not closed (its closing double quote is missing)");
  const std::string stray = errorOf([] { ParseCsv("a,b\n1,\"b\"c\n", "t.csv"); });
  // Only the start of this message is fixed: rfind(prefix, 0) returns 0 exactly when the message
  // begins with the prefix.
  EXPECT_EQ(stray.rfind("t.csv: line 2: a double quote inside a field", 0), 0u) << stray;
  EXPECT_EQ(errorOf([] { ReadCsvFile("/nonexistent/games.csv"); }),
            "/nonexistent/games.csv: cannot open the file: No such file or directory");
  EXPECT_EQ(errorOf([] { ReadCsvFile("/"); }), "/: is a folder, not a file");
}

}  // namespace
}  // namespace tallyhawk::tools
