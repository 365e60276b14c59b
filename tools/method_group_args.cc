#include "tools/method_group_args.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "store/shared_files.h"
#include "store/tables.h"
#include "tools/command.h"

namespace tallyhawk::tools {

std::string_view MethodFileFor(std::string_view handicapType) {
  if (handicapType == "sides") return store::kSidesDb;
  if (handicapType == "totals") return store::kTotalsDb;
  throw UsageError("the handicap type is 'sides' or 'totals', not '" + std::string(handicapType) +
                   "'");
}

void RequireDataFolder(const std::filesystem::path& workDir, std::string_view dbFile) {
  if (!std::filesystem::exists(store::FindFileIgnoringCase(workDir, dbFile))) {
    throw ToolError("there is no " + std::string(dbFile) +
                    " here: run this command in a data folder made with 'tallyhawk init DIR'");
  }
}

int16_t ParsedArgs::Int(const std::string& name, int16_t fallback) const {
  auto it = options.find(name);
  if (it == options.end()) return fallback;
  const std::string& text = it->second;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() ||
      value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
    throw UsageError("--" + name + " takes a whole number from -32768 to 32767, not '" + text + "'");
  }
  return static_cast<int16_t>(value);
}

ParsedArgs ParseArgs(const std::vector<std::string>& args, const std::vector<std::string>& known,
                     const std::vector<std::string>& flags) {
  ParsedArgs parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) != 0) {
      parsed.positional.push_back(a);
      continue;
    }
    std::string name = a.substr(2);
    bool isFlag = std::find(flags.begin(), flags.end(), name) != flags.end();
    if (!isFlag && std::find(known.begin(), known.end(), name) == known.end()) {
      throw UsageError("unknown option '" + a + "'");
    }
    if (isFlag) {
      parsed.options[name] = "";
    } else if (i + 1 >= args.size()) {
      throw UsageError("option '" + a + "' needs a value");
    } else {
      parsed.options[name] = args[++i];
    }
  }
  return parsed;
}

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

}  // namespace tallyhawk::tools
