/*
 * Runs the tool's commands in-process in a data folder, turning a nonzero exit into an exception,
 * and adds four sides methods plus a group of all four.
 */
#include "real_games.h"

#include <sstream>
#include <stdexcept>

#include "dispatcher.h"

namespace tallyhawk::handicap {

void Tool(const std::filesystem::path& dir, std::vector<std::string> args) {
  std::ostringstream out, err;
  // Only the error stream reaches the exception, after the command's first word.
  if (tools::RunTool(args, out, err, dir.string()) != 0)
    throw std::runtime_error("tallyhawk " + args.front() + ": " + err.str());
}

void AddFourSidesMethods(const std::filesystem::path& dir) {
  Tool(dir, {"method", "add", "sides", "score", "Score Recent", "--games", "3"});
  Tool(dir, {"method", "add", "sides", "score", "Score Season", "--games", "16"});
  Tool(dir, {"method", "add", "sides", "power", "Power Both", "--offvsdeff", "1",
             "--points-per-unit", "10"});
  Tool(dir, {"method", "add", "sides", "power", "Power Offence", "--offvsdeff", "2",
             "--points-per-unit", "8"});
  // Each member is written kind:name, naming the four methods added just above.
  Tool(dir, {"group", "add", "sides", kFourMethods, "score:Score Recent", "score:Score Season",
             "power:Power Both", "power:Power Offence"});
}

}  // namespace tallyhawk::handicap
