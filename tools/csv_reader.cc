#include "csv_reader.h"

#include <csv.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tallyhawk::tools {
namespace {

// Hands libcsv's fields and rows on as rows with their line numbers.
struct Collector {
  const std::function<void(CsvRow&)>* onRow;
  CsvRow row;
  int line = 1;  // the physical line being fed

  static void OnField(void* data, size_t len, void* self) {
    static_cast<Collector*>(self)->row.fields.emplace_back(static_cast<const char*>(data), len);
  }
  static void OnRowEnd(int /*terminator*/, void* self) {
    auto* c = static_cast<Collector*>(self);
    // A row that ends on line L started the line breaks inside its fields earlier.
    int breaks = 0;
    for (const std::string& f : c->row.fields) {
      breaks += static_cast<int>(std::count(f.begin(), f.end(), '\n'));
    }
    c->row.line = c->line - breaks;
    (*c->onRow)(c->row);
    c->row = CsvRow{};
  }
};

// Length of the complete physical line at the start of `rest`, its line break
// included; 0 when the line's end has not arrived yet (a CR at the very end may be
// the first half of a CR LF).
size_t CompleteLineLength(std::string_view rest) {
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '\n') return i + 1;
    if (rest[i] == '\r') {
      if (i + 1 == rest.size()) return 0;
      return rest[i + 1] == '\n' ? i + 2 : i + 1;
    }
  }
  return 0;
}

// libcsv's error in words a user can act on.
std::string ParseErrorText(int error) {
  switch (error) {
    case CSV_EPARSE:
      return "a double quote inside a field that does not start with one, or text after a "
             "field's closing quote; a field that holds a double quote must be quoted whole, "
             "with the quote doubled (\"a \"\"b\"\" c\")";
    case CSV_ETOOBIG:
      return "a field is too large";
    case CSV_ENOMEM:
      return "out of memory";
    default:
      return csv_strerror(error);
  }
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

// Parses text fed to it in pieces of any size, a physical line at a time.
class CsvStream {
 public:
  CsvStream(std::string name, const std::function<void(CsvRow&)>& onRow) : name_(std::move(name)) {
    collector_.onRow = &onRow;
  }

  void Feed(std::string_view text) {
    if (first_) {
      carry_.append(text);
      if (carry_.size() < 3 && std::string_view("\xEF\xBB\xBF").starts_with(carry_)) return;
      if (carry_.starts_with("\xEF\xBB\xBF")) carry_.erase(0, 3);  // a UTF-8 byte order mark
      first_ = false;
    } else {
      carry_.append(text);
    }
    std::string_view rest(carry_);
    while (size_t n = CompleteLineLength(rest)) {
      ParseLine(rest.substr(0, n));
      rest.remove_prefix(n);
    }
    if (rest.size() > kMaxLineLength)
      throw CsvError(name_ + ": line " + std::to_string(collector_.line) + " is longer than " +
                     std::to_string(kMaxLineLength) + " characters; this is not a games file");
    carry_.erase(0, carry_.size() - rest.size());
  }

  void Finish() {
    if (!carry_.empty()) ParseLine(carry_);
    --collector_.line;  // the last line fed
    if (csv_fini(parser_.get(), Collector::OnField, Collector::OnRowEnd, &collector_) != 0) {
      throw CsvError(name_ + ": line " + std::to_string(collector_.line) +
                     ": a quoted field is not closed (its closing double quote is missing)");
    }
  }

 private:
  void ParseLine(std::string_view line) {
    if (csv_parse(parser_.get(), line.data(), line.size(), Collector::OnField, Collector::OnRowEnd,
                  &collector_) != line.size()) {
      throw CsvError(name_ + ": line " + std::to_string(collector_.line) + ": " +
                     ParseErrorText(csv_error(parser_.get())));
    }
    ++collector_.line;
  }

  std::string name_;
  Parser parser_;
  Collector collector_;
  std::string carry_;  // the start of a line whose end has not been fed yet
  bool first_ = true;
};

}  // namespace

std::vector<CsvRow> ParseCsv(std::string_view text, const std::string& name) {
  std::vector<CsvRow> rows;
  const std::function<void(CsvRow&)> keep = [&](CsvRow& row) { rows.push_back(std::move(row)); };
  CsvStream stream(name, keep);
  stream.Feed(text);
  stream.Finish();
  return rows;
}

void ReadCsvFile(const std::filesystem::path& file, const std::function<void(CsvRow&)>& onRow) {
  if (std::filesystem::is_directory(file))
    throw CsvError(file.string() + ": is a folder, not a file");
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw CsvError(file.string() + ": cannot open the file: " + std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  CsvStream stream(file.string(), onRow);
  std::string buffer(1 << 16, '\0');
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw CsvError(file.string() + ": cannot read the file: " + std::strerror(errno));
    if (n == 0) break;
    stream.Feed(std::string_view(buffer.data(), static_cast<size_t>(n)));
  }
  stream.Finish();
}

std::vector<CsvRow> ReadCsvFile(const std::filesystem::path& file) {
  std::vector<CsvRow> rows;
  ReadCsvFile(file, [&](CsvRow& row) { rows.push_back(std::move(row)); });
  return rows;
}

}  // namespace tallyhawk::tools
