// The franchises of professional football as the system names them: one team name
// per franchise for the whole span of its games, so that a team that moved (the
// Cardinals from St. Louis to Phoenix, the Colts from Baltimore to Indianapolis) or
// was renamed (the Oilers became the Titans) keeps one rating chain. The names are the
// clubs' nicknames of the 1986-1993 seasons; each starts with a letter (the team
// picker's letter list reaches every one) and has at most 17 characters. How import
// files spell each franchise is kept apart, in a resource file (franchise_spellings.h);
// the name a franchise is shown under in a season is the domain's (domain/franchises.h).
#pragma once

#include <span>
#include <string_view>

namespace tallyhawk::tools {

struct Franchise {
  std::string_view id;    // the franchise id, e.g. "ARI"
  std::string_view name;  // the team name stored in Initialrating, HOME and VISITOR
  bool firstSeasons;      // one of the 28 teams of the 1986-1993 seasons
};

// All franchises, in the order of their ids.
std::span<const Franchise> Franchises();

// By a team name ("Cardinals") or a franchise id ("ARI"). nullptr when unknown.
const Franchise* FranchiseByName(std::string_view name);
const Franchise* FranchiseById(std::string_view id);

}  // namespace tallyhawk::tools
