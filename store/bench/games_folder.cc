/*
 * Builds benchmark data folders by running the tallyhawk tool in process. init makes a named
 * folder inside one shared temporary folder, then import loads the games file into it with the
 * given options. Each folder is made on the first call of its function and kept for the rest of
 * the process. The shared temporary folder is also made on first use and is removed, with
 * everything in it, when the process ends.
 */
#include "games_folder.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dispatcher.h"

namespace tallyhawk::bench {
namespace {

namespace fs = std::filesystem;

const std::string kGamesFile = std::string(TALLYHAWK_SHARED_DATA) + "/spreadspoke_scores.csv";

// A temporary folder removed when the process ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "tallyhawk-bench-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so pattern becomes the path of the folder it
    // made.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    // Removal errors are swallowed through ec, so this destructor never throws at exit.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void Tool(const fs::path& workDir, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  // Any nonzero exit becomes an exception carrying the tool's error output.
  if (tools::RunTool(args, out, err, workDir.string()) != 0) {
    throw std::runtime_error("tallyhawk " + args.front() + " failed: " + err.str());
  }
}

fs::path MakeFolder(const ScratchFolder& scratch, const std::string& name,
                    const std::vector<std::string>& importOptions) {
  Tool(scratch.path(), {"init", name});
  std::vector<std::string> args{"import", kGamesFile};
  args.insert(args.end(), importOptions.begin(), importOptions.end());
  Tool(scratch.path() / name, args);
  return scratch.path() / name;
}

const ScratchFolder& Scratch() {
  static const ScratchFolder scratch;
  return scratch;
}

}  // namespace

const fs::path& AllSeasonsFolder() {
  static const fs::path dir =
      MakeFolder(Scratch(), "all", {"--seasons", "1966-2024", "--add-teams"});
  return dir;
}

const fs::path& FirstSeasonsFolder() {
  static const fs::path dir = MakeFolder(Scratch(), "first", {"--seasons", "1986-1993"});
  return dir;
}

}  // namespace tallyhawk::bench
