// tallyhawk chart units|lines: charts of a run and of a season as SVG files.
//   chart units sides|totals RUN OPTIONS --output FILE.svg
//       cumulative net units at -110 after each week of the run (run options as for
//       `handicap`; with --held-out, of the held-out pass)
//   chart lines --season S --output FILE.svg
//       each played game of the season with a line: the home margin less the line
//       (HSCORE - VSCORE + SPREAD; above 0 the home side covered)
#include <fstream>
#include <string>

#include "arguments.h"
#include "command.h"
#include "data_folder.h"
#include "domain/betting.h"
#include "domain/calendar.h"
#include "domain/game_checks.h"
#include "domain/game_rules.h"
#include "handicap/batch_output.h"
#include "handicap/engine.h"
#include "row_values.h"
#include "run_options.h"
#include "store/record_store.h"
#include "svg_chart.h"

namespace tallyhawk::tools {
namespace {

void WriteChart(const ToolContext& ctx, const std::string& output, const BarChart& chart) {
  // A relative name such as charts/run.svg is placed under the data folder in ctx.workDir, not
  // under the process's current directory; an absolute path is used as given.
  const std::filesystem::path path = std::filesystem::path(output).is_absolute()
                                         ? std::filesystem::path(output)
                                         : ctx.workDir / output;
  // The file is opened with trunc, so an existing chart of the same name is replaced whole.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << SvgBarChart(chart);
  // Closing flushes the buffered SVG first, so the single stream check below catches a failed
  // open, a failed write and a failed final flush alike.
  file.close();
  if (!file)
    throw ToolError("cannot write " + path.string() + "; check the folder and its permissions");
  ctx.out << "Wrote " << output << ": " << chart.bars.size() << " bars.\n";
}

// A missing --output and an empty --output are both usage errors; both charts call this before any
// database or handicapper work starts.
std::string Output(const Arguments& args) {
  const auto output = args.Value("--output");
  if (!output || output->empty()) throw UsageError("--output FILE.svg names the chart's file");
  return *output;
}

// Checks the arguments, writes the run options as the handoff in the data folder, runs the
// handicapper there and charts the running total of net units over the weeks the run added.
int ChartUnits(ToolContext& ctx, const Arguments& args) {
  args.ExpectPositional(2, 2, "the handicapper: sides or totals");
  const std::string& which = args.positional()[1];
  if (which != "sides" && which != "totals")
    throw UsageError("the handicapper is \"sides\" or \"totals\", not \"" + which + "\"");
  const std::string output = Output(args);
  const auto options = ParseRunOptions(args);
  if (!options)
    throw UsageError("give the run: (--seasons A-B | --season S) (--group NAME | --best)");
  // Equal first and last weeks mean a one-week run; it is refused before the handoff is written,
  // so nothing in the folder changes.
  if (options->handoff[store::HandoffItem::FirstWeek] ==
      options->handoff[store::HandoffItem::LastWeek])
    throw UsageError("a chart of net units needs a run over a season or more, not one week");
  // The handicapper is pointed at the data folder below and reads its run from there, so the
  // handoff has to be written before RunHandicapper.
  store::WriteHandoff(options->handoff, ctx.workDir);

  handicap::RunRequest request;
  request.variant = which == "totals" ? handicap::Variant::Totals : handicap::Variant::Sides;
  request.dataDir = ctx.workDir;
  request.heldOut = options->heldOut;
  const handicap::RunState state = handicap::RunHandicapper(request);
  if (state.ended == handicap::RunEnd::Error) throw ToolError(state.error);
  // Only a run that ends with a report has weeks to chart; an error passes its own text on, and
  // any other end is named through RunEndName.
  if (state.ended != handicap::RunEnd::Report)
    throw ToolError("the run ended without a report (" +
                    std::string(handicap::RunEndName(state.ended)) +
                    "); there is nothing to chart");

  // When the run returns a held-out pass, its weeks are charted instead of the main ones.
  const auto& weeks = state.heldOut ? state.heldOut->weeks : state.weeks;
  const std::string_view selection =
      store::TrimRight(options->handoff[store::HandoffItem::SelectionMode]);
  // The selection is compared after trimming trailing blanks; the automatic mode is titled "best
  // selections", any other selection by its own text.
  BarChart chart{which + ": cumulative net units at -110, " +
                     (selection == store::kAutomatic ? std::string("best selections")
                                                     : std::string(selection)) +
                     (state.heldOut ? ", held out" : ""),
                 "net units",
                 {}};
  // Running total: a week worth +2 units followed by one worth -3 gives bars of 2 and -1.
  double units = 0;
  for (const handicap::RankedWeek& w : weeks) {
    // Weeks the run did not add get no bar and leave the total unchanged.
    if (!w.added) continue;
    units += domain::Units(w.wins, w.losses);
    chart.bars.push_back(
        {std::to_string(domain::YearOfSeason(w.season)) + " wk " + std::to_string(w.week), units});
  }
  WriteChart(ctx, output, chart);
  return kExitOk;
}

// Reads every stored game into memory and keeps the played games of one season that have a line,
// one bar each in the order the table returns them.
int ChartLines(ToolContext& ctx, const Arguments& args) {
  args.ExpectPositional(1, 1, "nothing after lines");
  const std::string output = Output(args);
  const auto text = args.Value("--season");
  const auto year = text ? ParseInteger(*text) : std::nullopt;
  if (!year || *year < kFirstSeason || *year > kLastSeason)
    throw UsageError("--season YEAR names the season, such as --season 1991");
  // Checked before the store opens, so a missing table is reported instead of being created empty.
  RequireDataFolder(ctx.workDir);
  store::RecordStore db(ctx.workDir);
  const auto games = ReadStoredGames(db);
  // The games are held in memory from here, so the tables are closed before the chart is built.
  db.CloseAll();
  BarChart chart{"Season " + std::to_string(*year) + ": home margin less the line, game by game",
                 "points",
                 {}};
  for (const store::GameRecord& g : games) {
    // Stored games carry a season code, not a year, so the year is converted with SeasonOfYear
    // before comparing.
    if (g.YEAR != domain::SeasonOfYear(*year) || domain::NotYetPlayed(g.HSCORE, g.VSCORE) ||
        g.SPREAD == domain::kNoLine)
      continue;
    // Home 24, visitor 20, spread -3 gives 24 - 20 - 3 = 1: the home side covered by one point.
    chart.bars.push_back({"wk " + std::to_string(g.WEEK) + " " + domain::Matchup(g),
                          g.HSCORE - g.VSCORE + g.SPREAD});
  }
  // A season with no bar is an error and no file is written.
  if (chart.bars.empty())
    throw ToolError("season " + std::to_string(*year) +
                    " has no played game with a line in this data folder");
  WriteChart(ctx, output, chart);
  return kExitOk;
}

int RunChart(ToolContext& ctx) {
  // --best and --held-out are flags, the rest take a value; ChartUnits then demands exactly two
  // positionals and ChartLines exactly one.
  const Arguments args(ctx.args, {"--best", "--held-out"},
                       {"--seasons", "--season", "--week", "--group", "--output"});
  args.ExpectPositional(1, 2, "the chart: units or lines");
  const std::string& what = args.positional()[0];
  if (what == "units") return ChartUnits(ctx, args);
  if (what == "lines") return ChartLines(ctx, args);
  throw UsageError("the chart is units or lines, not '" + what + "'");
}

}  // namespace

Command ChartCommand() {
  return {"chart",
          "chart units sides|totals RUN OPTIONS --output FILE.svg | chart lines --season S "
          "--output FILE.svg",
          "draw a run's net units or a season's margins against the line as SVG",
          "  units   runs the handicapper with the run options of `handicap` (it writes\n"
          "          Handicap.chn the same way) and draws the cumulative net units at -110\n"
          "          after each week of the run, one bar a week; with --held-out, those of\n"
          "          the held-out pass\n"
          "  lines   each played game of the season with a line, in date order: the home\n"
          "          margin less the line (HSCORE - VSCORE + SPREAD; above 0 the home side\n"
          "          covered, below 0 the visitor)\n"
          "  --output FILE.svg  the file written (in the data folder unless a full path)\n",
          RunChart};
}

}  // namespace tallyhawk::tools
