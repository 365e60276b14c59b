#include "team_names.h"

#include "franchises.h"
#include "store/fixed_text.h"

namespace tallyhawk::tools {

TeamNames::TeamNames(std::vector<std::string> teamList) : list_(teamList.begin(), teamList.end()) {}

std::optional<std::string> TeamNames::Resolve(std::string_view nameInFile) const {
  const std::string_view name = store::TrimRight(nameInFile);
  if (InList(name)) return std::string(name);
  if (const Franchise* f = FranchiseByFullName(name)) return std::string(f->name);
  if (const Franchise* f = FranchiseByName(name)) return std::string(f->name);
  return std::nullopt;
}

bool TeamNames::InList(std::string_view teamName) const { return list_.contains(teamName); }

}  // namespace tallyhawk::tools
