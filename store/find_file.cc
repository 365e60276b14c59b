#include <algorithm>
#include <system_error>
#include <vector>

#include "ignore_case.h"
#include "store/shared_files.h"

namespace tallyhawk::store {

std::filesystem::path FindFileIgnoringCase(const std::filesystem::path& dir,
                                           std::string_view name) {
  std::filesystem::path exact = dir / std::string(name);
  std::error_code ec;
  if (std::filesystem::exists(exact, ec)) return exact;
  // Several spellings on disk: take the first in byte order, so the choice is stable.
  std::vector<std::string> matches;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (EqualIgnoringCase(entry, name)) matches.push_back(entry);
  }
  if (matches.empty()) return exact;
  return dir / *std::min_element(matches.begin(), matches.end());
}

}  // namespace tallyhawk::store
