/*
 * Splits a command line into positional arguments, flags and valued options, and throws UsageError
 * for any option outside the lists it is given.
 */
#include "arguments.h"

#include <algorithm>

#include "command.h"

namespace tallyhawk::tools {
namespace {

bool Listed(std::initializer_list<std::string_view> list, std::string_view s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

Arguments::Arguments(const std::vector<std::string>& args,
                     std::initializer_list<std::string_view> flags,
                     std::initializer_list<std::string_view> valued) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Everything after "--" is positional, even words that begin with a dash.
    if (a == "--") {
      positional_.insert(positional_.end(), args.begin() + i + 1, args.end());
      break;
    }
    if (!a.starts_with("-") || a == "-") {
      positional_.push_back(a);
      continue;
    }
    const size_t eq = a.find('=');
    const std::string name = a.substr(0, eq);
    // A flag takes no "=value", so "--flag=x" falls through to the unknown-option error unless the
    // name is also listed as valued.
    if (Listed(flags, name) && eq == std::string::npos) {
      flags_.insert(name);
    } else if (Listed(valued, name)) {
      if (eq != std::string::npos) {
        values_[name] = a.substr(eq + 1);
      } else if (i + 1 < args.size()) {
        values_[name] = args[++i];
      } else {
        throw UsageError(name + " needs a value");
      }
    } else {
      throw UsageError("unknown option " + a);
    }
  }
}

void Arguments::ExpectPositional(size_t min, size_t max, std::string_view what) const {
  if (positional_.size() < min) throw UsageError("missing " + std::string(what));
  // Names the first surplus argument: with max 1, the arguments "a b" report 'b'.
  if (positional_.size() > max) throw UsageError("unexpected argument '" + positional_[max] + "'");
}

std::optional<std::string> Arguments::Value(std::string_view name) const {
  auto it = values_.find(std::string(name));
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace tallyhawk::tools
