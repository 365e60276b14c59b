// PREFRNCE.nfl and Handicap.chn: exact bytes written, what readers accept, and the
// error each kind of bad file gives.
#include "store/shared_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "test_support/temp_folder.h"

namespace tallyhawk::store {
namespace {

using tallyhawk::testing::TempFolder;

// Returns the message of the SharedFileError the call throws, or "no error" if it returns; any
// other exception escapes and fails the test.
std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const SharedFileError& e) {
    return e.what();
  }
  return "no error";
}

TEST(Preferences, WrittenAsOneLineOfIntegersAndReadBack) {
  TempFolder folder;
  WritePreferences({99, 52, 5, 6}, folder.path());
  // The line has no blanks around the commas and ends in CR LF.
  EXPECT_EQ(folder.Read("PREFRNCE.nfl"), "99,52,5,6\r\n");
  // Both ends of the int16_t range are written and read back unchanged.
  WritePreferences({-32768, 0, 32767, 1}, folder.path());
  EXPECT_EQ(folder.Read("PREFRNCE.nfl"), "-32768,0,32767,1\r\n");
  Preferences p = ReadPreferences(folder.path());
  EXPECT_EQ(p.maxSelections, -32768);
  EXPECT_EQ(p.minWinPercentage, 0);
  EXPECT_EQ(p.minGames, 32767);
  EXPECT_EQ(p.gamesToAverage, 1);
  // Replaced atomically: no temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(Preferences, ReadersAcceptLineFeedsBlanksAndFractions) {
  struct Case {
    const char* content;
    Preferences expected;
  } cases[] = {
      {"10,52,5,6\n", {10, 52, 5, 6}},
      {" 10 , 52,\t5 ,6 \r\n", {10, 52, 5, 6}},
      {"10,52,5,6", {10, 52, 5, 6}},
      {"+10,-52,5,6\r\n\r\n", {10, -52, 5, 6}},
      // A fraction rounds to the nearest integer, halves to even, as every conversion here.
      {"5.5,4.5,-2.5,1e1\r\n", {6, 4, -2, 10}},
      {"10,52,5,6,7\r\n", {10, 52, 5, 6}},  // items past the fourth are not read
  };
  // Each case gets a fresh folder, so no file from an earlier case is read.
  for (const Case& c : cases) {
    TempFolder folder;
    folder.Write("PREFRNCE.nfl", c.content);
    Preferences p = ReadPreferences(folder.path());
    EXPECT_EQ(p.maxSelections, c.expected.maxSelections) << c.content;
    EXPECT_EQ(p.minWinPercentage, c.expected.minWinPercentage) << c.content;
    EXPECT_EQ(p.minGames, c.expected.minGames) << c.content;
    EXPECT_EQ(p.gamesToAverage, c.expected.gamesToAverage) << c.content;
  }
}

// A file whose name differs only in case is read, and the write replaces it under that same name
// rather than adding a second file.
TEST(Preferences, FoundAndReplacedWhateverTheCaseOfItsName) {
  TempFolder folder;
  folder.Write("Prefrnce.nfl", "1,2,3,4\r\n");
  EXPECT_EQ(ReadPreferences(folder.path()).gamesToAverage, 4);
  WritePreferences({5, 6, 7, 8}, folder.path());
  EXPECT_EQ(folder.Read("Prefrnce.nfl"), "5,6,7,8\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "PREFRNCE.nfl"));
}

TEST(Preferences, TheTotalsHandicapperReadsThreeItems) {
  TempFolder folder;
  folder.Write("PREFRNCE.nfl", "99,52,5\r\n");
  // The second argument is how many items are needed; the same three-item file fails when four are
  // asked for, and the message gives both counts.
  EXPECT_EQ(ReadPreferences(folder.path(), 3).minGames, 5);
  EXPECT_EQ(ErrorOf([&] { ReadPreferences(folder.path(), 4); }),
            "PREFRNCE.nfl: item 4 is missing (the file has 3 items; it needs 4)");
}

TEST(Preferences, EachKindOfBadFileNamesTheFileAndTheItem) {
  struct Case {
    const char* content;  // nullptr: no file
    const char* error;
  } cases[] = {
      {nullptr, "PREFRNCE.nfl: missing in "},
      {"", "PREFRNCE.nfl: is empty"},
      {"  \r\n", "PREFRNCE.nfl: is empty"},
      {"99,52\r\n", "PREFRNCE.nfl: item 3 is missing (the file has 2 items; it needs 4)"},
      {"99,52,x,6\r\n", "PREFRNCE.nfl: item 3 is not a number"},
      {"99,52,,6\r\n", "PREFRNCE.nfl: item 3 is not a number"},
      {"99,52,5 6,6\r\n", "PREFRNCE.nfl: item 3 is not a number"},
      {"\"99\",52,5,6\r\n", "PREFRNCE.nfl: item 1 is not a number"},
      {"0x10,52,5,6\r\n", "PREFRNCE.nfl: item 1 is not a number"},
      {"inf,52,5,6\r\n", "PREFRNCE.nfl: item 1 is not a number"},
      {"99,52,5,40000\r\n", "PREFRNCE.nfl: item 4 is out of range"},
      {"99,-32769,5,6\r\n", "PREFRNCE.nfl: item 2 is out of range"},
      {"99,52,5,32767.5\r\n", "PREFRNCE.nfl: item 4 is out of range"},
      {"99,52,5,6\r\n1,2,3,4\r\n", "PREFRNCE.nfl: has more than one line"},
      {"99,\"52,5,6\r\n", "PREFRNCE.nfl: item 2 has no closing quote"},
  };
  // rfind(prefix, 0) == 0 means the message starts with the expected text, so details after it,
  // such as the folder of a missing file, are not compared. 32767.5 fails because it rounds to
  // even, 32768, one past the int16_t maximum.
  for (const Case& c : cases) {
    TempFolder folder;
    if (c.content) folder.Write("PREFRNCE.nfl", c.content);
    std::string error = ErrorOf([&] { ReadPreferences(folder.path()); });
    EXPECT_EQ(error.rfind(c.error, 0), 0u)
        << (c.content ? c.content : "(missing)") << " gave: " << error;
  }
}

// Ten items, as the reader requires, several of them empty.
Handoff SelectionsOfOneWeek() {
  Handoff h;
  h.items = {"91", "91", "5", "5", "", "", "AUTOMATIC", "", "", "WEEK"};
  return h;
}

TEST(Handoff, WrittenAsTenQuotedTexts) {
  TempFolder folder;
  WriteHandoff(SelectionsOfOneWeek(), folder.path());
  // Every item is quoted, empty ones included, and the line ends in CR LF.
  EXPECT_EQ(folder.Read("Handicap.chn"),
            "\"91\",\"91\",\"5\",\"5\",\"\",\"\",\"AUTOMATIC\",\"\",\"\",\"WEEK\"\r\n");
}

TEST(Handoff, TeamAndGroupNamesKeepTheirTrailingBlanks) {
  TempFolder folder;
  Handoff h = SelectionsOfOneWeek();
  // Items are indexed by HandoffItem. SelectionMode is the seventh item, the one that holds
  // AUTOMATIC in SelectionsOfOneWeek.
  h[store::HandoffItem::MatchupVisitor] = "Packers          ";  // 17 characters
  h[store::HandoffItem::MatchupHome] = "Bears            ";
  h[store::HandoffItem::SelectionMode] =
      "My group, the best   ";  // 21, with a comma inside the quotes
  h[store::HandoffItem::MethodType] = "SCORE";
  h[store::HandoffItem::MethodName] = "S 50 10 7 -7 14 -14";
  WriteHandoff(h, folder.path());
  EXPECT_NE(folder.Read("Handicap.chn").find(",\"Packers          \",\"Bears            \","),
            std::string::npos);
  Handoff back = ReadHandoff(folder.path());
  // The blanks inside the quotes and the comma inside the group name all survive the round trip.
  EXPECT_EQ(back.items, h.items);
}

TEST(Handoff, ReadersAcceptLineFeedsAndBlanksAroundItems) {
  TempFolder folder;
  // Blanks outside the quotes are dropped and blanks inside are kept, an unquoted item is read as
  // it stands, and a lone LF ends the line.
  folder.Write("Handicap.chn",
               " \"86\" ,91,\"1\",\"21\",\"\",\"\", \"Group A  \" ,\"\",\"\",\"ALL\"\n");
  Handoff h = ReadHandoff(folder.path());
  EXPECT_EQ(h[store::HandoffItem::FirstSeason], "86");
  EXPECT_EQ(h[store::HandoffItem::LastSeason], "91");  // unquoted
  EXPECT_EQ(h[store::HandoffItem::SelectionMode], "Group A  ");
  EXPECT_EQ(h[store::HandoffItem::Scope], "ALL");
}

TEST(Handoff, BadFilesAndUnwritableTexts) {
  {
    TempFolder folder;
    // With no file, the message starts with the missing-file text and also says which program
    // writes the file.
    EXPECT_EQ(ErrorOf([&] { ReadHandoff(folder.path()); }).rfind("Handicap.chn: missing in ", 0),
              0u);
    EXPECT_NE(ErrorOf([&] {
                ReadHandoff(folder.path());
              }).find("it is written by hcmain when a handicapping run starts"),
              std::string::npos);
  }
  struct Case {
    const char* content;
    const char* error;
  } cases[] = {
      {"\"91\",\"91\",\"5\"\r\n",
       "Handicap.chn: item 4 is missing (the file has 3 items; it needs 10)"},
      {"\"91\"x,\"91\"\r\n", "Handicap.chn: item 1 has characters after its closing quote"},
      {"\"91\",9\"1\r\n", "Handicap.chn: item 2 has a stray double quote"},
  };
  // Three items fail the count of ten. Text after a closing quote and a quote inside an unquoted
  // item each give their own message.
  for (const Case& c : cases) {
    TempFolder folder;
    folder.Write("Handicap.chn", c.content);
    EXPECT_EQ(ErrorOf([&] { ReadHandoff(folder.path()); }), c.error) << c.content;
  }
  // A text that the line format cannot carry is refused, and the old file is kept.
  TempFolder folder;
  WriteHandoff(SelectionsOfOneWeek(), folder.path());
  Handoff bad = SelectionsOfOneWeek();
  // The quoted line cannot carry a double quote inside a text, so the write throws naming item 7
  // and the file already written stays as it was.
  bad[HandoffItem::SelectionMode] = "The \"best\"";
  EXPECT_EQ(ErrorOf([&] {
              WriteHandoff(bad, folder.path());
            }).rfind("Handicap.chn: item 7 cannot be written", 0),
            0u);
  EXPECT_EQ(ReadHandoff(folder.path()).items, SelectionsOfOneWeek().items);
}

// Something else in the file's place: a folder, a pipe with no writer, an endless
// device, a huge file. Each is refused at once with the file's name.
TEST(SharedFiles, OnlyRegularFilesOfALineAreReadAndABomIsSkipped) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* says;
  };
  const Case cases[] = {
      {"folder", [](const auto& p) { std::filesystem::create_directory(p); }, "is a folder"},
      {"pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "is not a regular file"},
      {"device", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "is not a regular file"},
      {"huge", [](const auto& p) { std::ofstream(p) << std::string(100000, '9'); }, "is too large"},
  };
  // Each case is made under both file names, each in a fresh folder, and the matching reader must
  // refuse it.
  for (const Case& c : cases) {
    for (const char* name : {kPreferencesFile, kHandoffFile}) {
      TempFolder folder;
      c.make(folder.path() / name);
      const std::string error = std::string(name) == kPreferencesFile
                                    ? ErrorOf([&] { ReadPreferences(folder.path()); })
                                    : ErrorOf([&] { ReadHandoff(folder.path()); });
      // The message must start with the file's name and a colon and contain the case's reason; the
      // rest is not compared.
      EXPECT_EQ(error.rfind(std::string(name) + ": ", 0), 0u) << c.what << ": " << error;
      EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
  }
  // Both readers skip a byte order mark at the start of the file.
  TempFolder folder;
  folder.Write("Handicap.chn",
               "\xEF\xBB\xBF\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\",\"10\"\r\n");
  EXPECT_EQ(ReadHandoff(folder.path()).items[0], "1") << "an editor's byte order mark is skipped";
  folder.Write("PREFRNCE.nfl",
               "\xEF\xBB\xBF"
               "99,52,5,6\r\n");
  EXPECT_EQ(ReadPreferences(folder.path()).maxSelections, 99);
}

// The exact name wins when it exists; otherwise a name differing only in case is returned. With
// neither, or in a missing folder, the result is the folder joined with the asked-for name.
TEST(FindFileIgnoringCase, PrefersTheExactNameThenAnyCase) {
  TempFolder folder;
  EXPECT_EQ(FindFileIgnoringCase(folder.path(), "nfl.db1"), folder.path() / "nfl.db1");
  folder.Write("NFL.db1", "");
  EXPECT_EQ(FindFileIgnoringCase(folder.path(), "nfl.db1"), folder.path() / "NFL.db1");
  folder.Write("nfl.db1", "");
  EXPECT_EQ(FindFileIgnoringCase(folder.path(), "nfl.db1"), folder.path() / "nfl.db1");
  EXPECT_EQ(FindFileIgnoringCase(folder.path() / "missing", "x"), folder.path() / "missing" / "x");
}

}  // namespace
}  // namespace tallyhawk::store
