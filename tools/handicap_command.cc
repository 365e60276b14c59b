// tallyhawk handicap sides|totals: one handicapper run in batch, from the Handicap.chn
// and PREFRNCE.nfl of the data folder, with the results printed as one JSON object.
#include <string>

#include "arguments.h"
#include "command.h"
#include "handicap/batch_output.h"
#include "handicap/engine.h"

namespace tallyhawk::tools {
namespace {

int RunHandicap(ToolContext& ctx) {
  const Arguments args(ctx.args, {}, {});
  args.ExpectPositional(1, 1, "the handicapper: sides or totals");
  const std::string& which = args.positional()[0];
  if (which != "sides" && which != "totals")
    throw UsageError("the handicapper is \"sides\" or \"totals\", not \"" + which + "\"");

  handicap::RunRequest request;
  request.variant = which == "totals" ? handicap::Variant::Totals : handicap::Variant::Sides;
  request.dataDir = ctx.workDir;
  const handicap::RunState state = handicap::RunHandicapper(request);
  ctx.out << handicap::BatchJson(state) << '\n';
  if (state.ended == handicap::RunEnd::Error) {
    ctx.err << "tallyhawk handicap: " << state.error << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace

Command HandicapCommand() {
  return {"handicap", "handicap sides|totals",
          "run a handicapper pass in batch and print its results as JSON",
          "Run in a data folder. Performs the run that Handicap.chn describes (seasons, weeks,\n"
          "AUTOMATIC or a group, as hcmain writes it) with the preferences of PREFRNCE.nfl,\n"
          "exactly as hcsides1 (sides) or hctotals (totals) would: the same picks, the same\n"
          "writes to TempSort and, after a manual run over seasons 86-91, to the week standings.\n"
          "Prints one JSON object (the README lists its keys). Exit status 0 when the run ended\n"
          "with a report, without a game at the start, or on a zero defensive rating (key\n"
          "\"Ended\"); 1 when it could not run (\"Ended\": \"error\", \"Error\" says why).\n",
          RunHandicap};
}

}  // namespace tallyhawk::tools
