// The two small files the programs share beside the databases:
//  PREFRNCE.nfl  four integers (the preferences)
//  Handicap.chn  ten texts (one handicapping run handed from hcmain to a handicapper)
// Both are one line of comma-separated items ended by CR LF: numbers in decimal,
// texts in double quotes with their blanks. Readers also accept LF and blanks around
// items, and an unquoted item where a text is expected; a number with a fraction is
// rounded to the nearest integer, halves to even (as every text-to-integer conversion
// of the system); items past those a reader needs are not read. Writers replace the
// file atomically (temporary file, then rename) and refuse a text holding a double
// quote or a line break, which the line format cannot carry.
#pragma once

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/handoff_items.h"

namespace tallyhawk::store {

inline constexpr const char* kPreferencesFile = "PREFRNCE.nfl";
inline constexpr const char* kHandoffFile = "Handicap.chn";

// A missing, empty, short or malformed shared file. what() names the file and the
// item, e.g. "PREFRNCE.nfl: item 3 is not a number".
class SharedFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Preferences {
  int16_t maxSelections = 0;     // 1: most picks listed for one week
  int16_t minWinPercentage = 0;  // 2: automatic selection threshold
  int16_t minGames = 0;          // 3: automatic selection threshold
  int16_t gamesToAverage = 0;    // 4: N of the running average of the power ratings
};

// Reads `count` items (1..4) of the preferences in `dir`; fewer than `count` is an
// error. The totals handicapper reads 3, everything else 4.
Preferences ReadPreferences(const std::filesystem::path& dir = ".", int count = 4);
void WritePreferences(const Preferences& p, const std::filesystem::path& dir = ".");

// Replaces dir/name (whatever the case of its name on disk) with `content`: a
// temporary file in the same folder, flushed to the disk, then renamed over the old,
// so that a crash leaves the old file or the new one whole. Throws SharedFileError.
void WriteAtomically(const std::filesystem::path& dir, const char* name,
                     const std::string& content);

struct Handoff {
  std::array<std::string, kHandoffItemCount> items;  // item k is items[k-1]
  std::string& operator[](HandoffItem k) { return items.at(static_cast<size_t>(k) - 1); }
  const std::string& operator[](HandoffItem k) const {
    return items.at(static_cast<size_t>(k) - 1);
  }
};
Handoff ReadHandoff(const std::filesystem::path& dir = ".");
void WriteHandoff(const Handoff& h, const std::filesystem::path& dir = ".");

// The shared line format, for both files and for tests.
struct LineItem {
  bool quoted = false;
  std::string text;
};
// Parses one line; `fileName` only names the file in errors.
std::vector<LineItem> ParseItems(const std::string& line, const std::string& fileName);
std::string FormatNumberItem(long v);
std::string FormatTextItem(const std::string& s);

// The path of `name` in `dir`, or of an existing file whose name differs from it only
// in case; `dir / name` when neither exists.
std::filesystem::path FindFileIgnoringCase(const std::filesystem::path& dir, std::string_view name);

}  // namespace tallyhawk::store
