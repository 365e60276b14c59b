// Running the tool in-process on a temporary data folder, for the tool's tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dispatcher.h"
#include "test_support/games.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::testing {

struct ToolRun {
  int exitCode = 0;
  std::string out, err;
};

inline ToolRun RunTallyhawk(const std::filesystem::path& workDir, std::vector<std::string> args) {
  std::ostringstream out, err;
  ToolRun run;
  run.exitCode = tools::RunTool(args, out, err, workDir.string());
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The tool run in a data folder that another module's fixture keeps open: the folder is
// closed first, so that the tool reads every record written.
template <class Folder>
ToolRun RunTallyhawkIn(Folder& folder, std::vector<std::string> args) {
  folder.Close();
  return RunTallyhawk(folder.path(), std::move(args));
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A data folder made by 'tallyhawk init' in a fresh temporary folder.
class DataFolder {
 public:
  DataFolder() {
    const ToolRun run = RunTallyhawk(tmp_.path(), {"init", "data"});
    if (run.exitCode != 0) throw std::runtime_error("init failed: " + run.err);
  }
  std::filesystem::path path() const { return tmp_.path() / "data"; }
  ToolRun Run(std::vector<std::string> args) const { return RunTallyhawk(path(), std::move(args)); }
  // Writes `text` to a file in the data folder and imports it with `options`.
  ToolRun Import(const std::string& text, std::vector<std::string> options = {}) const {
    WriteFile(path() / "games.csv", text);
    std::vector<std::string> args{"import", "games.csv"};
    args.insert(args.end(), options.begin(), options.end());
    return Run(args);
  }

 private:
  TempFolder tmp_;
};

}  // namespace tallyhawk::testing
