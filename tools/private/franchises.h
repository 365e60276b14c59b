// The franchises of professional football as the system names them: one team name
// per franchise for the whole span of its games, so that a team that moved (the
// Cardinals from St. Louis to Phoenix, the Colts from Baltimore to Indianapolis)
// keeps one rating chain. The names are the clubs' nicknames of the 1986-1993 seasons;
// each starts with a letter (the team picker's letter list reaches every one) and has
// at most 17 characters. Which full names belong to one franchise follows the
// franchise ids (team_id) of the historical team list.
#pragma once

#include <span>
#include <string_view>

namespace tallyhawk::tools {

struct Franchise {
  std::string_view id;    // the franchise id, e.g. "ARI"
  std::string_view name;  // the team name stored in Initialrating, HOME and VISITOR
  bool firstSeasons;      // one of the 28 teams of the 1986-1993 seasons
  std::span<const std::string_view> fullNames;  // as the games files spell the team
  std::span<const std::string_view> otherIds;   // further ids the favourite column uses
};

// All franchises, in the order of their ids.
std::span<const Franchise> Franchises();

// By a full name ("St. Louis Cardinals"), a team name ("Cardinals"), or an id found
// in the favourite column ("ARI", "CRD"). nullptr when unknown.
const Franchise* FranchiseByFullName(std::string_view fullName);
const Franchise* FranchiseByName(std::string_view name);
const Franchise* FranchiseById(std::string_view id);

}  // namespace tallyhawk::tools
