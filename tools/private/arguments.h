// The arguments of one command: positional values, flags (--force) and options with a
// value (--seasons 1986-1993 or --seasons=1986-1993). Anything else is a UsageError.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk::tools {

class Arguments {
 public:
  Arguments(const std::vector<std::string>& args, std::initializer_list<std::string_view> flags,
            std::initializer_list<std::string_view> valued);

  const std::vector<std::string>& positional() const { return positional_; }
  // Throws UsageError unless there are between `min` and `max` positional values.
  void ExpectPositional(size_t min, size_t max, std::string_view what) const;
  bool Flag(std::string_view name) const { return flags_.contains(std::string(name)); }
  std::optional<std::string> Value(std::string_view name) const;

 private:
  std::vector<std::string> positional_;
  std::set<std::string> flags_;
  std::map<std::string, std::string> values_;
};

}  // namespace tallyhawk::tools
