// Turns the team names of an import file into the names the database holds.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "franchise_spellings.h"

namespace tallyhawk::tools {

class TeamNames {
 public:
  // `teamList`: the names in Initialrating (without trailing blanks).
  TeamNames(std::vector<std::string> teamList, FranchiseSpellings spellings);

  // The team name the database holds, or (team empty) why there is none.
  struct Match {
    std::string team;
    std::string problem;  // "is not a team the importer knows; ..."
  };
  // A name of the team list as it is; else a franchise's team name ("Cardinals");
  // else a spelling of franchises.toml used in `season` (a year): a full name ("St.
  // Louis Cardinals"), an id ("CRD") or a place that only one franchise had then.
  Match Resolve(std::string_view nameInFile, int season) const;
  bool InList(std::string_view teamName) const;

 private:
  std::set<std::string, std::less<>> list_;
  FranchiseSpellings spellings_;
};

}  // namespace tallyhawk::tools
