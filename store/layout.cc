/*
 * Finds a record field by its column name, ignoring case; the first match in stored order wins.
 */
#include "store/layout.h"

#include "ignore_case.h"

namespace tallyhawk::store {

const FieldDef* Layout::find(std::string_view fieldName) const {
  for (const FieldDef& f : fields)
    if (EqualIgnoringCase(f.name, fieldName)) return &f;
  return nullptr;
}

}  // namespace tallyhawk::store
