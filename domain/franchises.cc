#include "domain/franchises.h"

#include <algorithm>

#include "store/fixed_text.h"

namespace tallyhawk::domain {
namespace {

// A name a franchise took, from a season on (stored seasons: 2020 is 120).
struct Rename {
  std::string_view team;  // as stored
  int fromSeason;
  std::string_view shown;
};

// In order of season within a franchise; the last of a franchise is today's name.
constexpr Rename kRenames[] = {
    {"Oilers", 99, "Titans"},
    {"Redskins", 120, "Washington"},
    {"Redskins", 122, "Commanders"},
};

}  // namespace

std::string ShownTeamName(std::string_view team, int season, TeamNaming naming) {
  const std::string_view name = store::TrimRight(team);
  std::string_view shown = name;
  for (const Rename& r : kRenames) {
    if (r.team == name && (naming == TeamNaming::Today || season >= r.fromSeason)) shown = r.shown;
  }
  std::string out(shown);
  out.resize(std::max(out.size(), team.size()), ' ');
  return out;
}

}  // namespace tallyhawk::domain
