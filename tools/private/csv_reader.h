// Reading a CSV file into rows of texts with their line numbers, through libcsv.
// Lines may end in LF, CR LF or a lone CR; quoted fields may hold commas, quotes and
// line breaks; blanks around unquoted fields are dropped; empty lines are skipped.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tallyhawk::tools {

struct CsvRow {
  int line = 0;  // the line the row starts on, from 1
  std::vector<std::string> fields;
};

// The file cannot be read or is not well-formed CSV. what() names the file and line.
class CsvError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Calls `onRow` with each row of the file, the header row included, as it is read:
// the file is never held whole in memory. A physical line longer than
// kMaxLineLength is an error (no games file has one; /dev/zero would).
inline constexpr size_t kMaxLineLength = 1 << 20;
void ReadCsvFile(const std::filesystem::path& file, const std::function<void(CsvRow&)>& onRow);
// Every row of the file, the header row included.
std::vector<CsvRow> ReadCsvFile(const std::filesystem::path& file);
// The same for text already in memory; `name` only names it in errors.
std::vector<CsvRow> ParseCsv(std::string_view text, const std::string& name);

}  // namespace tallyhawk::tools
