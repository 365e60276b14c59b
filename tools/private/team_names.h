// Turns the team names of an import file into the names the database holds.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk::tools {

class TeamNames {
 public:
  // `teamList`: the names in Initialrating (without trailing blanks).
  explicit TeamNames(std::vector<std::string> teamList);

  // A name of the team list as it is; else a franchise's full name ("St. Louis
  // Cardinals") or team name ("Cardinals") gives the franchise's team name. Empty when
  // the name is unknown.
  std::optional<std::string> Resolve(std::string_view nameInFile) const;
  bool InList(std::string_view teamName) const;

 private:
  std::set<std::string, std::less<>> list_;
};

}  // namespace tallyhawk::tools
