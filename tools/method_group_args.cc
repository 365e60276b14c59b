/*
 * Argument helpers shared by the method and group commands: they choose the method file for a
 * handicap type, read 16-bit integer options, check names for fixed-width text fields and pick the
 * add, delete or list subcommand. Each failure throws a UsageError carrying the text shown to the
 * user.
 */
#include "method_group_args.h"

#include <charconv>
#include <limits>

#include "command.h"
#include "domain/methods.h"
#include "store/fixed_text.h"
#include "store/tables.h"

namespace tallyhawk::tools {

std::string_view MethodFileFor(std::string_view handicapType) {
  if (handicapType == "sides") return domain::MethodFile(domain::kSides);
  if (handicapType == "totals") return domain::MethodFile(domain::kTotals);
  throw UsageError("the handicap type is 'sides' or 'totals', not '" + std::string(handicapType) +
                   "'");
}

int16_t IntOption(const Arguments& args, std::string_view name, int16_t fallback) {
  std::optional<std::string> text = args.Value(name);
  if (!text) return fallback;
  int value = 0;
  // from_chars must consume every character. "12x" fails, as does "+5" because from_chars takes no
  // leading '+', and "40000" fails the int16_t range test.
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size() ||
      value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
    throw UsageError(std::string(name) + " takes a whole number from -32768 to 32767, not '" +
                     *text + "'");
  }
  return static_cast<int16_t>(value);
}

// Emptiness is tested after trimming the right, so "   " is refused. The width is tested on the
// untrimmed bytes, so trailing spaces count toward it.
std::string CheckName(std::string_view what, const std::string& name, size_t width) {
  if (store::TrimRight(name).empty()) throw UsageError(std::string(what) + " name is empty");
  if (name.size() > width) {
    throw UsageError(std::string(what) + " name '" + name + "' is longer than " +
                     std::to_string(width) + " characters");
  }
  for (unsigned char c : name) {
    if (c < 32 || c == 127) throw UsageError(std::string(what) + " name holds a control character");
  }
  return name;
}

// Subcommands receive the whole argument list with the word still first, which is why Add expects
// "add TYPE KIND NAME" as its positionals.
int RunSubcommand(ToolContext& ctx, const Subcommands& subcommands) {
  if (ctx.args.empty()) throw UsageError("say 'add', 'delete' or 'list'");
  if (ctx.args[0] == "add") return subcommands.add(ctx);
  if (ctx.args[0] == "delete") return subcommands.del(ctx);
  if (ctx.args[0] == "list") return subcommands.list(ctx);
  throw UsageError("say 'add', 'delete' or 'list', not '" + ctx.args[0] + "'");
}

}  // namespace tallyhawk::tools
