// How import files spell the franchises: full names ("St. Louis Cardinals"), ids and
// abbreviations ("CRD", "LV"), each for the seasons it was used in, read from the
// resource file franchises.toml (its head says the format). Users add spellings of
// their own in a franchises.toml in the data folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "franchises.h"

namespace tallyhawk::tools {

class FranchiseSpellings {
 public:
  // The file beside the programs, then `dataDir`/franchises.toml when it exists.
  // Throws ToolError (a file missing beside the programs, or not as the format says,
  // naming the file, the line and what is wrong).
  static FranchiseSpellings Load(const std::filesystem::path& dataDir);
  // One file's text; `source` names it in errors.
  void Add(std::string_view text, const std::string& source);

  // The franchises `text` stands for in `season` (a year): those with that exact
  // spelling then; when none, those whose name of two words or more then has `text`
  // as its place (the name less its last word). Each franchise once.
  std::vector<const Franchise*> Find(std::string_view text, int season) const;

 private:
  struct Spelling {
    std::string text;
    int first = 0, last = 9999;
    const Franchise* franchise = nullptr;
    bool Used(int season) const { return season >= first && season <= last; }
  };
  std::vector<Spelling> spellings_;
};

}  // namespace tallyhawk::tools
