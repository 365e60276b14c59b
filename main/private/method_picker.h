// The method picker: a method of the handicap type's method file, by its type (the
// list "Adjusted Scores" / "Power Ratings") and then its name. Choice 505 picks one to
// edit, the group editor one for a member slot, and choice 507 (mode "DELETE") one to
// delete: a method that a group of the same method file lists is kept, and a message
// names the group.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "session.h"

namespace tallyhawk::hcmain {

inline constexpr std::string_view kDeleteMode = "DELETE";

struct PickedMethod {
  bool typeChosen = false;  // false: the type list was left (or no handicap type)
  std::string type;         // domain::kScoreMethod or domain::kPowerMethod
  std::string name;         // METHODNAME (19 characters), empty when nothing was picked
};

// The list "Adjusted Scores" / "Power Ratings" at row `top`, column `left`, entry 1
// chosen: domain::kScoreMethod or domain::kPowerMethod, empty when the list was left.
std::string_view AskMethodType(screen::Toolkit& toolkit, int top, int left);

// In every mode but "DELETE" a picked method's table stays open on file number 1 (the
// callers close it before they use that number); otherwise file number 1 is closed.
PickedMethod PickMethod(Session& session, std::string_view mode, std::string_view handicapType);

// The picker marking several methods, for a search. The type list gains a third entry,
// "Done", and says how many methods of each type are marked; a type opens the list of
// its methods to mark (MarkNames), then comes back to the type list. Done returns the
// methods marked, score methods first, each type in name order (names without trailing
// blanks); Esc in the type list returns none. File number 1 is left closed.
std::vector<PickedMethod> PickMethods(Session& session, std::string_view handicapType);

}  // namespace tallyhawk::hcmain
