// tallyhawk export games|ratings|standings: the data folder's games, or a method file's
// week standings, for other tools, as CSV with a header row (or JSON), on standard output.
//   export games [--seasons A-B] [--format csv|json]     the plain import format
//   export ratings [--seasons A-B] [--format csv|json]    each game's adjusted scores and powers
//   export standings sides|totals [--format csv|json]    each standings record with its p
#include <charconv>
#include <limits>
#include <string>
#include <vector>

#include "arguments.h"
#include "command.h"
#include "data_folder.h"
#include "domain/calendar.h"
#include "domain/game_rules.h"
#include "handicap/json_writer.h"
#include "handicap/standings_significance.h"
#include "method_group_args.h"
#include "row_values.h"
#include "store/record_store.h"

namespace tallyhawk::tools {
namespace {

// One table as rows of cells under named columns; numbers already written as text.
struct Cell {
  std::string text;
  bool number = false;  // written bare in JSON; empty means null there
};
struct Table {
  std::vector<std::string> columns;
  std::vector<std::vector<Cell>> rows;
};

std::string Shortest(double value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}
Cell Number(double value) { return {Shortest(value), true}; }
Cell Text(std::string_view text) { return {std::string(store::TrimRight(text)), false}; }

// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

void WriteCsv(const Table& t, std::ostream& out) {
  for (size_t c = 0; c < t.columns.size(); ++c) out << (c ? "," : "") << t.columns[c];
  out << '\n';
  for (const auto& row : t.rows) {
    for (size_t c = 0; c < row.size(); ++c) out << (c ? "," : "") << CsvField(row[c].text);
    out << '\n';
  }
}

void WriteJson(const Table& t, std::ostream& out) {
  handicap::JsonWriter j;
  j.BeginArray();
  for (const auto& row : t.rows) {
    j.BeginObject();
    for (size_t c = 0; c < row.size(); ++c) {
      j.Key(t.columns[c]);
      if (!row[c].number) {
        j.String(row[c].text);
      } else if (row[c].text.empty()) {
        j.Number(std::numeric_limits<double>::quiet_NaN());  // null
      } else {
        j.Number(std::stod(row[c].text));
      }
    }
    j.EndObject();
  }
  j.EndArray();
  out << j.str() << '\n';
}

// --seasons A-B as stored seasons; every season without it.
std::pair<int, int> SeasonFilter(const Arguments& args) {
  const auto text = args.Value("--seasons");
  if (!text) return {-32768, 32767};
  const size_t dash = text->find('-');
  const auto first = ParseInteger(text->substr(0, dash));
  const auto last = dash == std::string::npos ? first : ParseInteger(text->substr(dash + 1));
  if (!first || !last || *first > *last || *first < kFirstSeason || *last > kLastSeason)
    throw UsageError("--seasons '" + *text + "' is not a range of season years such as 1986-1991");
  return {domain::SeasonOfYear(*first), domain::SeasonOfYear(*last)};
}

std::vector<store::GameRecord> GamesOf(const ToolContext& ctx, std::pair<int, int> seasons) {
  RequireDataFolder(ctx.workDir);
  store::RecordStore db(ctx.workDir);
  std::vector<store::GameRecord> games;
  for (const store::GameRecord& g : ReadStoredGames(db))
    if (g.YEAR >= seasons.first && g.YEAR <= seasons.second) games.push_back(g);
  db.CloseAll();
  return games;
}

// The import's plain format: a game not yet played has empty scores, a game without
// a line an empty spread and total.
Table GamesTable(const std::vector<store::GameRecord>& games) {
  Table t{{"season", "week", "visitor", "home", "visitor_score", "home_score", "spread", "total"},
          {}};
  for (const store::GameRecord& g : games) {
    const bool played = !domain::NotYetPlayed(g.HSCORE, g.VSCORE);
    const auto line = [](double v) { return v == domain::kNoLine ? Cell{"", true} : Number(v); };
    t.rows.push_back({Number(domain::YearOfSeason(g.YEAR)), Number(g.WEEK), Text(g.VISITOR.view()),
                      Text(g.HOME.view()), played ? Number(g.VSCORE) : Cell{"", true},
                      played ? Number(g.HSCORE) : Cell{"", true}, line(g.SPREAD),
                      line(g.PROJECTION)});
  }
  return t;
}

Table RatingsTable(const std::vector<store::GameRecord>& games) {
  Table t{{"season", "week", "visitor", "home", "HADJOFFENSE", "HADJDEFFENSE", "VADJOFFENSE",
           "VADJDEFFENSE", "HOFFPWR", "HDEFFPWR", "VOFFPWR", "VDEFFPWR"},
          {}};
  for (const store::GameRecord& g : games)
    t.rows.push_back({Number(domain::YearOfSeason(g.YEAR)), Number(g.WEEK), Text(g.VISITOR.view()),
                      Text(g.HOME.view()), Number(g.HADJOFFENSE), Number(g.HADJDEFFENSE),
                      Number(g.VADJOFFENSE), Number(g.VADJDEFFENSE), Number(g.HOFFPWR),
                      Number(g.HDEFFPWR), Number(g.VOFFPWR), Number(g.VDEFFPWR)});
  return t;
}

// The week standings of a method file, week by week, strongest first, each record with
// the wins and losses of the side it takes, its exact binomial p against the break-even
// rate and that p adjusted (Holm) for the evaluations the file counts.
Table StandingsTable(const ToolContext& ctx, std::string_view methodDb) {
  RequireDataFolder(ctx.workDir);
  store::RecordStore db(ctx.workDir);
  constexpr int kFile = 1;
  const handicap::RatedStandings rated = handicap::ReadRatedStandings(db, methodDb, kFile);
  db.CloseAll();
  Table t{{"week", "group", "WINPERCENTAGE", "NUMBEROFGAMES", "REVERSE", "wins", "losses",
           "binomial_p", "adjusted_p", "evaluations"},
          {}};
  for (const handicap::RatedStanding& r : rated.records)
    t.rows.push_back({Number(r.week), Text(r.record.GROUPNAME.view()),
                      Number(r.record.WINPERCENTAGE), Number(r.record.NUMBEROFGAMES),
                      Text(r.record.REVERSE.view()), Number(r.wins),
                      Number(r.record.NUMBEROFGAMES - r.wins), Number(r.p), Number(r.adjustedP),
                      Number(static_cast<double>(rated.evaluations))});
  return t;
}

Table ExportTable(const ToolContext& ctx, const Arguments& args) {
  const std::string& what = args.positional()[0];
  if (what == "standings") {
    args.ExpectPositional(2, 2, "the handicap type of the standings: sides or totals");
    // The standings hold no season: they are built from the seasons of the runs.
    if (args.Value("--seasons"))
      throw UsageError(
          "export standings takes no --seasons: each record sums its group's week over the "
          "seasons of the runs that built it");
    return StandingsTable(ctx, MethodFileFor(args.positional()[1]));
  }
  args.ExpectPositional(1, 1, "export " + what);
  if (what != "games" && what != "ratings")
    throw UsageError("export games, ratings or standings, not '" + what + "'");
  const auto games = GamesOf(ctx, SeasonFilter(args));
  return what == "games" ? GamesTable(games) : RatingsTable(games);
}

int RunExport(ToolContext& ctx) {
  const Arguments args(ctx.args, {}, {"--seasons", "--format"});
  args.ExpectPositional(1, 2, "what to export: games, ratings or standings sides|totals");
  const std::string format = args.Value("--format").value_or("csv");
  if (format != "csv" && format != "json")
    throw UsageError("--format is csv or json, not '" + format + "'");

  const Table table = ExportTable(ctx, args);
  if (format == "json") {
    WriteJson(table, ctx.out);
  } else {
    WriteCsv(table, ctx.out);
  }
  return kExitOk;
}

}  // namespace

Command ExportCommand() {
  return {"export",
          "export games|ratings [--seasons A-B] [--format csv|json] | export standings "
          "sides|totals [--format csv|json]",
          "print the games, their ratings or the week standings as CSV or JSON",
          "Run in a data folder; writes to standard output.\n"
          "  games      season,week,visitor,home,visitor_score,home_score,spread,total: the\n"
          "             plain format `import` reads (and `import --update` takes back); a game\n"
          "             not yet played has empty scores, a game without a line empty lines\n"
          "  ratings    each game's adjusted scores and power ratings, under their field names\n"
          "  standings  sides|totals: every week standings record, week 1 to 21, strongest\n"
          "             first, with the wins and losses of the side it takes, its exact\n"
          "             one-sided binomial p against the break-even rate of -110 (11 in 21),\n"
          "             that p adjusted (Holm) for 21 tests per group evaluation counted in\n"
          "             the method file, and that count\n"
          "  --seasons A-B  only seasons A to B (years; games and ratings)\n"
          "  --format json  an array of objects\n"
          "Team and group names are written without their trailing blanks.\n",
          RunExport};
}

}  // namespace tallyhawk::tools
