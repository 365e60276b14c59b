#include "domain/methods.h"

#include "store/fixed_text.h"

namespace tallyhawk::domain {

std::string_view MethodFile(std::string_view handicapType) {
  if (handicapType == kSides) return store::kSidesDb;
  if (handicapType == kTotals) return store::kTotalsDb;
  return {};
}

bool IsNotInUse(std::string_view methodUsed) { return store::TrimRight(methodUsed) == kNotInUse; }

std::string ScoreMethodName(const store::ScoreMethodRecord& m) {
  auto n = [](int16_t v) { return std::to_string(v); };
  return "S" + n(m.GAMESTOCONSIDER) + "-" + n(m.OFFVSDEFF) + "D" + n(m.MAXDEVIATIONLINE) + " " +
         n(m.MINDEVIATIONLINE) + "L" + n(m.MAXIMUMLINE) + " " + n(m.MINIMUMLINE);
}

}  // namespace tallyhawk::domain
