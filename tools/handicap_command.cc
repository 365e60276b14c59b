// tallyhawk handicap sides|totals [run options]: one handicapper run in batch, with the
// results printed as one JSON object. With run options the tool first writes the
// Handicap.chn that hcmain would write for that run; without, it runs the one there.
#include <string>

#include "arguments.h"
#include "command.h"
#include "handicap/batch_output.h"
#include "handicap/engine.h"
#include "run_options.h"
#include "store/shared_files.h"

namespace tallyhawk::tools {
namespace {

int RunHandicap(ToolContext& ctx) {
  // --best and --held-out are plain flags; the other four options take a value.
  const Arguments args(ctx.args, {"--best", "--held-out"},
                       {"--seasons", "--season", "--week", "--group"});
  // Only the handicapper is positional; every run setting comes from the named options.
  args.ExpectPositional(1, 1, "the handicapper: sides or totals");
  const std::string& which = args.positional()[0];
  if (which != "sides" && which != "totals")
    throw UsageError("the handicapper is \"sides\" or \"totals\", not \"" + which + "\"");

  handicap::RunRequest request;
  // Anything other than "totals" at this point can only be "sides", since every other word was
  // refused above.
  request.variant = which == "totals" ? handicap::Variant::Totals : handicap::Variant::Sides;
  request.dataDir = ctx.workDir;
  // ParseRunOptions yields nothing when no run options were given; the request then keeps its
  // defaults, and the Handicap.chn already in the folder is left as it is.
  if (const auto options = ParseRunOptions(args)) {
    // The handoff is written before RunHandicapper runs, so the run reads the file just written.
    store::WriteHandoff(options->handoff, ctx.workDir);
    request.heldOut = options->heldOut;
    request.runSeasons = options->runSeasons;
  }
  const handicap::RunState state = handicap::RunHandicapper(request);
  // The JSON is printed even when the run failed, so a caller always receives an object; the exit
  // status reports the failure separately.
  ctx.out << handicap::BatchJson(state) << '\n';
  // Only an Error ending exits with failure; a report, a missing start game or a zero defensive
  // rating all exit 0.
  if (state.ended == handicap::RunEnd::Error) {
    ctx.err << "tallyhawk handicap: " << state.error << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace

Command HandicapCommand() {
  return {"handicap",
          "handicap sides|totals [(--seasons A-B | --season S [--week W]) (--group NAME | --best) "
          "[--held-out]]",
          "run a handicapper pass in batch and print its results as JSON",
          "Run in a data folder. Performs one run exactly as hcsides1 (sides) or hctotals\n"
          "(totals) would, with the preferences of PREFRNCE.nfl: the same picks, the same\n"
          "writes to TempSort and, after a manual run over the seasons of runs (1986-1991,\n"
          "or as settings.toml in the data folder says: docs/seasons.md), to the week\n"
          "standings.\n"
          "Without options it runs the Handicap.chn of the folder as hcmain last wrote it.\n"
          "With them it first writes Handicap.chn as hcmain would for that run:\n"
          "  --seasons A-B   seasons A to B (years), weeks 1-21 of each\n"
          "  --season S      one season, weeks 1-21; with --week W, only week W\n"
          "  --group NAME    every game picked by that group (manual selection)\n"
          "  --best          each game picked by the best qualifying group of its week\n"
          "                  standings (automatic selection)\n"
          "  --held-out      with --seasons A-B --best: also picks every season with week\n"
          "                  standings built from the other seasons only (key \"HeldOut\")\n"
          "Prints one JSON object (docs/backtests.md lists its keys). Exit status 0 when the\n"
          "run ended with a report, without a game at the start, or on a zero defensive\n"
          "rating (key \"Ended\"); 1 when it could not run (\"Ended\": \"error\", \"Error\" says\n"
          "why).\n",
          RunHandicap};
}

}  // namespace tallyhawk::tools
