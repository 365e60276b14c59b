// tallyhawk import FILE [--seasons FIRST-LAST] [--add-teams] [--update] [--skip-bad-rows]:
// games from CSV
// into the data folder's games table (with --update also the lines, totals and scores
// of stored games), then the ratings of the whole table.
#include "arguments.h"
#include "command.h"
#include "game_import.h"
#include "row_values.h"
#include "store/fixed_text.h"

namespace tallyhawk::tools {
namespace {

// Problems listed before "... and N more".
constexpr size_t kProblemsShown = 30;

// Splits at the first dash, so "1986-1993" gives 1986 and 1993. "1990" has no dash: substr(0,
// npos) is then the whole text and last copies first, giving 1990-1990. An unreadable part, a
// reversed range or a year outside kFirstSeason..kLastSeason is a UsageError, so ImportGames never
// sees a bad range.
SeasonRange ParseSeasons(const std::string& text) {
  const size_t dash = text.find('-');
  auto first = ParseInteger(text.substr(0, dash));
  auto last = dash == std::string::npos ? first : ParseInteger(text.substr(dash + 1));
  if (!first || !last || *first > *last || *first < kFirstSeason || *last > kLastSeason) {
    throw UsageError("--seasons '" + text + "' is not a range of season years such as 1986-1993");
  }
  return {*first, *last};
}

// The inverse of ParseSeasons for the report: {1990, 1990} prints as "1990", {1986, 1993} as
// "1986-1993".
std::string RangeText(const SeasonRange& r) {
  return r.first == r.last ? std::to_string(r.first)
                           : std::to_string(r.first) + "-" + std::to_string(r.last);
}

// Problems, one a line, the first kProblemsShown of them.
void ListProblems(const std::vector<LineNote>& problems, std::ostream& out) {
  // Both bounds sit in the condition. With 45 problems, lines for the first 30 print, then "...
  // and 15 more". With 30 or fewer there is no tail line.
  for (size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) {
    out << "  line " << problems[i].line << ": " << problems[i].text << "\n";
  }
  if (problems.size() > kProblemsShown) {
    out << "  ... and " << problems.size() - kProblemsShown << " more\n";
  }
}

// Works only from the report. The --update branch and the already-stored branch exclude each
// other, because without --update stored games are only counted, not touched.
void PrintReport(const ImportReport& r, const std::string& file, bool update, std::ostream& out) {
  out << "Imported " << r.imported << (r.imported == 1 ? " game" : " games");
  if (r.seasons) out << " of seasons " << RangeText(*r.seasons);
  out << " from " << file << " (" << FormatName(r.format) << " format).\n";
  if (update) {
    out << "Updated " << r.updated.size() << (r.updated.size() == 1 ? " game" : " games");
    // Treats alreadyStored as counting the file's stored games including those it changed. With 12
    // stored and 3 updated, this says 9 were already as the file says.
    out << "; " << r.alreadyStored - static_cast<int>(r.updated.size())
        << " stored games of the file were already as it says.\n";
    for (const std::string& u : r.updated) out << "  " << u << "\n";
  } else if (r.alreadyStored > 0) {
    out << r.alreadyStored << " games were in the database already and were left as they are.\n";
  }
  if (r.outsideSeasons > 0) out << r.outsideSeasons << " rows of other seasons were left out.\n";
  if (!r.teamsAdded.empty()) {
    out << "Added to the team list:";
    for (const std::string& t : r.teamsAdded) out << " " << t;
    out << ".\n";
  }
  if (!r.skipped.empty()) {
    out << "Rows left out (--skip-bad-rows):\n";
    ListProblems(r.skipped, out);
  }
  if (!r.corrections.empty()) {
    out << "Weeks taken from the game's date:\n";
    for (const LineNote& c : r.corrections) out << "  line " << c.line << ": " << c.text << "\n";
  }
}

// ImportGames does the reading, checking and storing. This function maps its outcome to an exit
// code. A refusal means nothing was stored. A ratings failure still exits with failure, although
// the games stay stored.
int RunImport(ToolContext& ctx) {
  // The first list holds flags without values; "--seasons" is in the second list because it takes
  // a value.
  const Arguments args(ctx.args, {"--add-teams", "--update", "--skip-bad-rows"}, {"--seasons"});
  args.ExpectPositional(1, 1, "the file to import (FILE)");
  ImportOptions options;
  // Under std::filesystem's operator/, an absolute FILE replaces workDir, and a relative one is
  // read from the working directory.
  options.file = ctx.workDir / args.positional()[0];
  options.addTeams = args.Flag("--add-teams");
  options.update = args.Flag("--update");
  options.skipBadRows = args.Flag("--skip-bad-rows");
  // Set only when given, so an absent --seasons leaves the default of ImportOptions in place.
  if (auto seasons = args.Value("--seasons")) options.seasons = ParseSeasons(*seasons);

  ImportReport report;
  // Only ImportRefused is caught here; any other exception leaves RunImport.
  try {
    report = ImportGames(ctx.workDir, options);
  } catch (const ImportRefused& e) {
    ctx.err << "tallyhawk import: " << args.positional()[0]
            << " was refused; nothing was imported:\n";
    ListProblems(e.problems(), ctx.err);
    if (!options.skipBadRows && !e.problems().empty() && e.problems().front().line > 1)
      ctx.err << "To import the good rows and list the others, add --skip-bad-rows.\n";
    return kExitFailure;
  }
  // Printed before the ratings check, so the user sees what was stored even when the ratings fail.
  PrintReport(report, args.positional()[0], options.update, ctx.out);
  if (!report.ratings.ok()) {
    ctx.err << "tallyhawk import: the games are stored, but the ratings could not be computed: "
            << report.ratings.Summary() << "\n";
    return kExitFailure;
  }
  ctx.out << "Ratings: " << report.ratings.Summary() << ".\n";
  return kExitOk;
}

}  // namespace

// Bundles the command word, the usage line, the one-line summary and the help text with RunImport
// as its runner.
Command ImportCommand() {
  return {"import", "import FILE [--seasons FIRST-LAST] [--add-teams] [--update] [--skip-bad-rows]",
          "import games from a CSV file into the data folder, then compute the ratings",
          "Run in a data folder. FILE is the historical scores file (the header of\n"
          "spreadspoke_scores.csv), nflverse's games file (games.csv: season, game_type,\n"
          "week, gameday, away_team, away_score, home_team, home_score, spread_line positive\n"
          "for a home favourite, total_line, ...) or a plain CSV with the header\n"
          "  season,week,visitor,home,visitor_score,home_score,spread,total\n"
          "Team names are the team list's, the franchises' names, or the spellings of\n"
          "franchises.toml beside the programs (full names, ids and abbreviations by season,\n"
          "and a place such as \"Las Vegas\" when one franchise alone had it that season); add\n"
          "spellings of your own in a franchises.toml in the data folder.\n"
          "A file with any bad row is refused whole, every problem listed with its line, and\n"
          "the database is left unchanged. Games already stored are not added again.\n\n"
          "  --seasons FIRST-LAST   import only these seasons (years, e.g. 1986-1993 or 1990);\n"
          "                         the historical scores file defaults to 1986-1993\n"
          "  --add-teams            add the franchises the team list lacks (the Jaguars,\n"
          "                         Panthers, Ravens and Texans of later seasons); without it\n"
          "                         their games are refused\n"
          "  --update               the weekly routine from a file: stored games the file names\n"
          "                         (same season, week, visitor and home) take its spread, total\n"
          "                         and scores (blank scores: not played yet); new games are\n"
          "                         added; every change is listed. A game's teams never change.\n"
          "  --skip-bad-rows        import the good rows and list the rows left out, each with\n"
          "                         its problem, instead of refusing the file\n",
          RunImport};
}

}  // namespace tallyhawk::tools
