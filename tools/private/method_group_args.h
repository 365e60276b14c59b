// What the method and group commands share: the method file a handicap type names,
// whole-number options, the names of methods and groups, how a record is saved and
// the add/delete/list dispatch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "arguments.h"
#include "command.h"
#include "store/record_store.h"

namespace tallyhawk::tools {

// "sides" -> nfl.db2, "totals" -> nfl.db3; anything else is a UsageError.
std::string_view MethodFileFor(std::string_view handicapType);

// The value of option `name` ("--games") as a 16-bit integer, `fallback` when it is absent;
// UsageError when it is not a whole number in range.
int16_t IntOption(const Arguments& args, std::string_view name, int16_t fallback);

// A name for a text field of `width` characters: not empty, not longer, printable.
// Returns it; throws UsageError naming `what` otherwise.
std::string CheckName(std::string_view what, const std::string& name, size_t width);

// Runs `add`, `delete` or `list` as the first argument says; UsageError for anything
// else.
struct Subcommands {
  int (*add)(ToolContext&);
  int (*del)(ToolContext&);
  int (*list)(ToolContext&);
};
int RunSubcommand(ToolContext& ctx, const Subcommands& subcommands);

}  // namespace tallyhawk::tools
