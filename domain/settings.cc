/*
 * Reads and writes a data folder's TOML settings file. ReadSettings finds the file regardless of
 * case and parses it, getting an empty table when the file is absent. It then checks each optional
 * key, keeping the Settings defaults for absent ones and throwing SettingsError with file and line
 * for bad ones. WriteSettings parses the existing file again so unrelated tables and keys survive,
 * overwrites the known keys, and replaces the file as a whole. Seasons are full years in the file
 * and offsets from 1900 in memory.
 */
#include "domain/settings.h"

#include <toml++/toml.h>

#include <fstream>
#include <sstream>

#include "store/shared_files.h"

namespace tallyhawk::domain {
namespace {

namespace fs = std::filesystem;

// File years and stored seasons differ by this: 1986 in the file is 86 in a SeasonSpan, 2024 is
// 124.
constexpr int kYearBase = 1900;

std::string Where(const fs::path& file, const toml::source_region& at) {
  return file.string() + ", line " + std::to_string(at.begin.line);
}

// The file as a table; an empty table when there is no file.
toml::table ReadTable(const fs::path& file) {
  // No file means no keys, so every lookup below finds nothing and each default holds.
  if (!fs::exists(file)) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SettingsError("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  try {
    // The path given as source name lets each parse error's region name the file.
    return toml::parse(text.str(), file.string());
  } catch (const toml::parse_error& e) {
    throw SettingsError(Where(file, e.source()) + ": " + std::string(e.description()));
  }
}

std::optional<SeasonSpan> ReadSpan(const toml::table& file, const fs::path& path,
                                   std::string_view key) {
  const toml::node* node = file.at_path(std::string("seasons.") + std::string(key)).node();
  if (!node) return std::nullopt;
  const toml::array* pair = node->as_array();
  // Anything but a two-element array whose elements read as integers leaves first or last empty,
  // which the check below reports.
  const auto first = pair && pair->size() == 2 ? pair->get(0)->value<int64_t>() : std::nullopt;
  const auto last = pair && pair->size() == 2 ? pair->get(1)->value<int64_t>() : std::nullopt;
  const std::string where = Where(path, node->source()) + ": seasons." + std::string(key);
  if (!first || !last) throw SettingsError(where + " is two years, such as [1986, 1993]");
  // [1986, 1993] becomes {86, 93}, which SpanProblem then checks against kSeasonsPossible.
  const SeasonSpan span{int(*first) - kYearBase, int(*last) - kYearBase};
  if (std::string problem = SpanProblem(span); !problem.empty())
    throw SettingsError(where + ": " + problem);
  return span;
}

toml::array Years(SeasonSpan span) {
  return toml::array{span.first + kYearBase, span.last + kYearBase};
}

}  // namespace

std::string SpanProblem(SeasonSpan span) {
  // The range is checked before the order, so [2200, 1990] is reported as out of range.
  if (!kSeasonsPossible.Contains(span.first) || !kSeasonsPossible.Contains(span.last))
    return "seasons are years from " + std::to_string(kSeasonsPossible.first + kYearBase) + " to " +
           std::to_string(kSeasonsPossible.last + kYearBase);
  if (span.first > span.last) return "the first season is after the last";
  return {};
}

Settings ReadSettings(const fs::path& dataDir) {
  const fs::path path = store::FindFileIgnoringCase(dataDir, kSettingsFile);
  const toml::table file = ReadTable(path);
  Settings s;
  if (auto span = ReadSpan(file, path, "offered")) s.calendar.offered = *span;
  if (auto span = ReadSpan(file, path, "runs")) s.calendar.runs = *span;
  if (const toml::node* names = file.at_path("teams.names").node()) {
    const auto text = names->value<std::string>();
    // A non-string value gives an empty optional, matches neither word and throws below.
    if (text == "season") {
      s.teamNaming = TeamNaming::OfTheSeason;
    } else if (text == "today") {
      s.teamNaming = TeamNaming::Today;
    } else {
      throw SettingsError(Where(path, names->source()) +
                          ": teams.names is \"season\" or \"today\"");
    }
  }
  if (const toml::node* level = file.at_path("automatic.max_adjusted_p").node()) {
    const std::optional<double> p = level->value<double>();
    // Written negated so that NaN, for which every comparison is false, is rejected too.
    if (!p || !(*p > 0 && *p <= 1))
      throw SettingsError(Where(path, level->source()) +
                          ": automatic.max_adjusted_p is a probability above 0 and at most 1, "
                          "such as 0.05 (remove it to try every standings record)");
    s.maxAdjustedP = *p;
  }
  if (const toml::node* heldOut = file.at_path("automatic.held_out").node()) {
    // value_exact accepts only a TOML boolean: 1 or "true" throw.
    const std::optional<bool> on = heldOut->value_exact<bool>();
    if (!on)
      throw SettingsError(Where(path, heldOut->source()) +
                          ": automatic.held_out is true or false (remove it for false)");
    s.heldOut = *on;
  }
  return s;
}

void WriteSettings(const Settings& settings, const fs::path& dataDir) {
  // A malformed existing file throws here instead of being overwritten.
  toml::table file = ReadTable(store::FindFileIgnoringCase(dataDir, kSettingsFile));
  // A non-table value under these keys is replaced, so the as_table() dereferences below find a
  // table.
  if (!file["seasons"].is_table()) file.insert_or_assign("seasons", toml::table{});
  if (!file["teams"].is_table()) file.insert_or_assign("teams", toml::table{});
  toml::table& seasons = *file["seasons"].as_table();
  seasons.insert_or_assign("offered", Years(settings.calendar.offered));
  seasons.insert_or_assign("runs", Years(settings.calendar.runs));
  file["teams"].as_table()->insert_or_assign(
      "names", settings.teamNaming == TeamNaming::Today ? "today" : "season");
  // Off is the key's absence, so a folder that never set them keeps no [automatic].
  if (!file["automatic"].is_table()) file.insert_or_assign("automatic", toml::table{});
  toml::table& automatic = *file["automatic"].as_table();
  if (settings.maxAdjustedP) {
    automatic.insert_or_assign("max_adjusted_p", *settings.maxAdjustedP);
  } else {
    automatic.erase("max_adjusted_p");
  }
  if (settings.heldOut) {
    automatic.insert_or_assign("held_out", true);
  } else {
    automatic.erase("held_out");
  }
  // With both automatic keys off the table would be empty; erasing it keeps the file as a folder
  // that never set them.
  if (automatic.empty()) file.erase("automatic");
  std::ostringstream text;
  text << "# Settings of this data folder beside PREFRNCE.nfl (see docs/seasons.md).\n"
       // Six significant digits: 0.05 is written 0.05, not 0.050000000000000003.
       << toml::toml_formatter(file, toml::toml_formatter::default_flags |
                                         toml::format_flags::relaxed_float_precision)
       << "\n";
  // The whole text replaces the file in one step rather than being written in place.
  store::WriteAtomically(dataDir, kSettingsFile, text.str());
}

}  // namespace tallyhawk::domain
