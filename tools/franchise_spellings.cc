/*
 * Builds a book of franchise spellings from TOML: the file shipped in the resource folder, which
 * must exist, then a franchises.toml in the data folder when one exists, its names appended after
 * the shipped ones. Each top-level key must be a franchise id holding a names array, each name a
 * plain text or a text with a first and an optional last season. Find matches a team's text for
 * one season, preferring exact spellings and otherwise spellings whose text without its last word
 * equals it.
 */
#include "franchise_spellings.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <toml++/toml.h>

#include "command.h"
#include "screen/process.h"
#include "store/fixed_text.h"

namespace tallyhawk::tools {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFileName = "franchises.toml";

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ToolError("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string At(const std::string& source, const toml::source_region& where) {
  return source + ", line " + std::to_string(where.begin.line);
}

// A missing node, a non-integer or a year outside 1900 to 2100 inclusive is an error naming the
// line.
int SeasonOf(const toml::node* node, const std::string& where) {
  const auto year = node ? node->value<int64_t>() : std::nullopt;
  if (!year || *year < 1900 || *year > 2100)
    throw ToolError(where + ": a season is a year such as 1986");
  return static_cast<int>(*year);
}

}  // namespace

FranchiseSpellings FranchiseSpellings::Load(const fs::path& dataDir) {
  FranchiseSpellings book;
  const fs::path shipped = screen::ResourceDir() / kFileName;
  if (!fs::exists(shipped))
    throw ToolError(shipped.string() +
                    " is missing; it ships with the programs' resource files (reinstall them)");
  book.Add(ReadWhole(shipped), shipped.string());
  const fs::path own = dataDir / kFileName;
  if (fs::exists(own)) book.Add(ReadWhole(own), own.string());
  return book;
}

void FranchiseSpellings::Add(std::string_view text, const std::string& source) {
  toml::table file;
  try {
    file = toml::parse(text, source);
  } catch (const toml::parse_error& e) {
    throw ToolError(At(source, e.source()) + ": " + std::string(e.description()));
  }
  for (const auto& [id, entry] : file) {
    // Errors about an entry name the line where its table starts.
    const std::string where = At(source, entry.source());
    const Franchise* franchise = FranchiseById(id.str());
    if (!franchise)
      throw ToolError(where + ": [" + std::string(id.str()) +
                      "] is not a franchise id (ARI, ATL, ... WAS)");
    const toml::array* names = entry.is_table() ? (*entry.as_table())["names"].as_array() : nullptr;
    if (!names) throw ToolError(where + ": [" + std::string(id.str()) + "] needs names = [ ... ]");
    for (const toml::node& name : *names) {
      const std::string at = At(source, name.source());
      Spelling s;
      s.franchise = franchise;
      if (auto plain = name.value<std::string>()) {
        s.text = *plain;
      } else if (const toml::array* dated = name.as_array();
                 dated && dated->size() >= 2 && dated->size() <= 3 && dated->get(0)->is_string()) {
        s.text = *dated->get(0)->value<std::string>();
        s.first = SeasonOf(dated->get(1), at);
        if (dated->size() == 3) s.last = SeasonOf(dated->get(2), at);
      } else {
        throw ToolError(at + ": a name is \"TEXT\", [\"TEXT\", FIRST] or [\"TEXT\", FIRST, LAST]");
      }
      // Trailing blanks are trimmed before the check, so a name of blanks only counts as empty and
      // is refused.
      s.text = std::string(store::TrimRight(s.text));
      if (s.text.empty() || s.first > s.last)
        throw ToolError(at + ": a name needs a text and its first season no later than its last");
      spellings_.push_back(std::move(s));
    }
  }
}

std::vector<const Franchise*> FranchiseSpellings::Find(std::string_view text, int season) const {
  text = store::TrimRight(text);
  std::vector<const Franchise*> exact, place;
  // Adds a franchise to a list only once, however many of its spellings match.
  auto note = [](std::vector<const Franchise*>& list, const Franchise* f) {
    if (std::find(list.begin(), list.end(), f) == list.end()) list.push_back(f);
  };
  for (const Spelling& s : spellings_) {
    // Spellings not in use in the given season are skipped.
    if (!s.Used(season)) continue;
    if (s.text == text) note(exact, s.franchise);
    // The spelling "Big City Hawks" place-matches the text "Big City"; a one-word spelling never
    // place-matches.
    const size_t lastWord = s.text.rfind(' ');
    if (lastWord != std::string::npos && std::string_view(s.text).substr(0, lastWord) == text)
      note(place, s.franchise);
  }
  // Any exact match wins over every place match; several franchises can come back, and an empty
  // list means none matched.
  return exact.empty() ? place : exact;
}

}  // namespace tallyhawk::tools
