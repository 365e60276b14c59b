// tallyhawk recompute: the ratings of every game from season 86, week 8 on, with the
// averaging count of PREFRNCE.nfl (menu choice 509 without its dialog).
#include "arguments.h"
#include "command.h"
#include "data_folder.h"
#include "domain/ratings.h"
#include "store/record_store.h"

namespace tallyhawk::tools {
namespace {

// Takes no options and no positional arguments, and checks the data folder and reads the averaging
// count before the record store is opened, so a bad folder fails before any table is touched.
int RunRecompute(ToolContext& ctx) {
  const Arguments args(ctx.args, {}, {});
  args.ExpectPositional(0, 0, "");
  RequireDataFolder(ctx.workDir);
  const int n = GamesToAverage(ctx.workDir);
  store::RecordStore store(ctx.workDir);
  const domain::RatingOutcome out =
      domain::ComputeRatings(store, domain::RatingMode::Recompute, n, domain::kRecomputeFirstSeason,
                             domain::kRecomputeFirstWeek);
  // ComputeRatings may stop part-way; gamesUpdated then counts the games already written, and the
  // message tells the user that those games keep their new ratings while the later ones are
  // unchanged.
  if (!out.ok()) {
    ctx.err << "tallyhawk recompute: stopped after " << out.gamesUpdated
            << " games: " << out.message
            << "\nThe games before it keep their new ratings; the rest are as they were.\n";
    return kExitFailure;
  }
  // The start season and week printed here are the same constants passed to ComputeRatings.
  ctx.out << "Recomputed the ratings of " << out.gamesUpdated << " games from season "
          << domain::kRecomputeFirstSeason << ", week " << domain::kRecomputeFirstWeek
          << " (averaging " << n << " games).\n";
  return kExitOk;
}

}  // namespace

Command RecomputeCommand() {
  // The usage text is only the command name because RunRecompute accepts no arguments.
  return {"recompute", "recompute", "recompute every game's adjusted scores and power ratings",
          "Run in a data folder. Recomputes every game from season 86, week 8 to the end of the\n"
          "games table with the number of games to average of PREFRNCE.nfl (its fourth number),\n"
          "as the main program's recompute does. Prints how many games were updated, or the game\n"
          "it stopped at and why (exit status 1).\n",
          RunRecompute};
}

}  // namespace tallyhawk::tools
