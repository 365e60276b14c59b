/*
 * Maps a team name read from an import file to a known team name for a season, or else to an error
 * text saying why it cannot.
 */
#include "team_names.h"

#include "franchises.h"
#include "store/fixed_text.h"

namespace tallyhawk::tools {

TeamNames::TeamNames(std::vector<std::string> teamList, FranchiseSpellings spellings)
    : list_(teamList.begin(), teamList.end()), spellings_(std::move(spellings)) {}

// Tries the team list, then a franchise's own name, then the season's spellings. A single hit
// returns the name with an empty error. Several hits yield, for example, "could be the A, the B or
// the C in 1987".
TeamNames::Match TeamNames::Resolve(std::string_view nameInFile, int season) const {
  const std::string_view name = store::TrimRight(nameInFile);
  if (InList(name)) return {std::string(name), {}};
  if (const Franchise* f = FranchiseByName(name)) return {std::string(f->name), {}};
  const auto found = spellings_.Find(name, season);
  if (found.size() == 1) return {std::string(found.front()->name), {}};
  if (found.empty()) {
    return {{},
            "is not a team the importer knows in " + std::to_string(season) +
                " (add the spelling to franchises.toml in the data folder)"};
  }
  std::string which;
  for (size_t i = 0; i < found.size(); ++i)
    which += (i == 0                  ? "the "
              : i + 1 == found.size() ? " or the "
                                      : ", the ") +
             std::string(found[i]->name);
  return {{}, "could be " + which + " in " + std::to_string(season) + "; write the full name"};
}

bool TeamNames::InList(std::string_view teamName) const { return list_.contains(teamName); }

}  // namespace tallyhawk::tools
