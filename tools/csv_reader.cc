#include "csv_reader.h"

#include <csv.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tallyhawk::tools {
namespace {

// Collects libcsv's field and row callbacks into rows.
struct Collector {
  std::vector<CsvRow> rows;
  std::vector<std::string> fields;
  int line = 1;  // the physical line being fed

  static void OnField(void* data, size_t len, void* self) {
    static_cast<Collector*>(self)->fields.emplace_back(static_cast<const char*>(data), len);
  }
  static void OnRowEnd(int /*terminator*/, void* self) {
    auto* c = static_cast<Collector*>(self);
    // A row that ends on line L started the line breaks inside its fields earlier.
    int breaks = 0;
    for (const std::string& f : c->fields) {
      breaks += static_cast<int>(std::count(f.begin(), f.end(), '\n'));
    }
    c->rows.push_back({c->line - breaks, std::move(c->fields)});
    c->fields.clear();
  }
};

// Length of the physical line at the start of `rest`, its line break included.
size_t LineLength(std::string_view rest) {
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '\n') return i + 1;
    if (rest[i] == '\r') return (i + 1 < rest.size() && rest[i + 1] == '\n') ? i + 2 : i + 1;
  }
  return rest.size();
}

class Parser {
 public:
  Parser() {
    if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0)
      throw CsvError("cannot start the CSV reader");
  }
  ~Parser() { csv_free(&parser_); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  csv_parser* get() { return &parser_; }

 private:
  csv_parser parser_;
};

}  // namespace

std::vector<CsvRow> ParseCsv(std::string_view text, const std::string& name) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte order mark
  Parser parser;
  Collector collector;
  while (!text.empty()) {
    const size_t n = LineLength(text);
    if (csv_parse(parser.get(), text.data(), n, Collector::OnField, Collector::OnRowEnd,
                  &collector) != n) {
      throw CsvError(name + ": line " + std::to_string(collector.line) + ": " +
                     csv_strerror(csv_error(parser.get())));
    }
    text.remove_prefix(n);
    ++collector.line;
  }
  --collector.line;  // the last line fed
  if (csv_fini(parser.get(), Collector::OnField, Collector::OnRowEnd, &collector) != 0) {
    throw CsvError(name + ": line " + std::to_string(collector.line) + ": " +
                   csv_strerror(csv_error(parser.get())) + " (a quoted field is not closed)");
  }
  return std::move(collector.rows);
}

std::vector<CsvRow> ReadCsvFile(const std::filesystem::path& file) {
  if (std::filesystem::is_directory(file)) throw CsvError(file.string() + ": is a folder, not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw CsvError(file.string() + ": cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw CsvError(file.string() + ": cannot read the file");
  return ParseCsv(text.str(), file.string());
}

}  // namespace tallyhawk::tools
