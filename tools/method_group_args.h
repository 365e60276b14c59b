// What the method and group commands share: the method file a handicap type names,
// the numeric options they take, and the check that the current directory is a data
// folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk::tools {

// "sides" -> nfl.db2, "totals" -> nfl.db3; anything else is a UsageError.
std::string_view MethodFileFor(std::string_view handicapType);

// Throws ToolError unless workDir holds `dbFile` (made by `tallyhawk init`).
void RequireDataFolder(const std::filesystem::path& workDir, std::string_view dbFile);

// Positional arguments and "--name VALUE" options, in any order. Flags (options
// without a value) are listed in `flags`; every other option takes a value.
struct ParsedArgs {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  // The option's value as a 16-bit integer, `fallback` when absent; UsageError when it
  // is not a whole number in range.
  int16_t Int(const std::string& name, int16_t fallback) const;
  bool Has(const std::string& name) const { return options.count(name) > 0; }
};
ParsedArgs ParseArgs(const std::vector<std::string>& args, const std::vector<std::string>& known,
                     const std::vector<std::string>& flags = {});

// A name for a text field of `width` characters: not empty, not longer, printable.
std::string CheckName(std::string_view what, const std::string& name, size_t width);

}  // namespace tallyhawk::tools
