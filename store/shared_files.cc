// PREFRNCE.nfl and Handicap.chn: one line of comma-separated items, ended by CR LF.
#include "store/shared_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace tallyhawk::store {

namespace {

constexpr const char* kLineEnd = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs are removed; CR and LF stay.
std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

// Every message starts with the file name, e.g. "PREFRNCE.nfl: is empty".
[[noreturn]] void Fail(const std::string& fileName, const std::string& what) {
  throw SharedFileError(fileName + ": " + what);
}

// Items are numbered from 1, as the user counts them.
std::string ItemName(size_t k) { return "item " + std::to_string(k); }

// The largest file read: the line is a few dozen characters.
constexpr off_t kMaxFileSize = 64 * 1024;

// The whole of a regular file; a folder, a device or a pipe in its place is an error
// (reading one could block for ever or never end), and so is an oversized file.
std::string ReadRegularFile(const std::filesystem::path& path, const char* name) {
  // O_NONBLOCK: opening a pipe must not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) Fail(name, std::string("cannot be read: ") + std::strerror(errno));
  struct stat st {};
  std::string text;
  const char* fault = nullptr;
  // The type and size are checked before any read, so a folder or device is never read from.
  if (::fstat(fd, &st) != 0)
    fault = std::strerror(errno);
  else if (!S_ISREG(st.st_mode))
    fault = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
  else if (st.st_size > kMaxFileSize)
    fault = "is too large for one line of items";
  char buf[4096];
  // EINTR retries the read; 0 ends the file; any other error stops the loop with its strerror
  // text.
  while (!fault) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fault = std::strerror(errno);
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
    // Checked again while reading because the file may have grown since fstat.
    if (text.size() > static_cast<size_t>(kMaxFileSize))
      fault = "is too large for one line of items";
  }
  ::close(fd);
  if (fault) {
    // Faults starting with "is " are already phrased as reasons; strerror texts get "cannot be
    // read: " in front, e.g. "PREFRNCE.nfl: is a folder, not a file (./PREFRNCE.nfl)".
    const bool reason = std::strncmp(fault, "is ", 3) == 0;
    Fail(name, (reason ? std::string(fault) : std::string("cannot be read: ") + fault) + " (" +
                   path.string() + ")");
  }
  return text;
}

// The file's one line without its line end (and without a UTF-8 byte order mark, which
// some editors write). Missing, unreadable, empty and several-line files are errors;
// `missingHint` tells the user where the file comes from.
std::string ReadLine(const std::filesystem::path& dir, const char* name,
                     const std::string& missingHint) {
  std::filesystem::path path = FindFileIgnoringCase(dir, name);
  std::error_code ec;
  // A dangling symbolic link fails exists() but passes is_symlink(), so it is reported by the open
  // in ReadRegularFile rather than as missing.
  if (!std::filesystem::exists(path, ec) && !std::filesystem::is_symlink(path, ec))
    Fail(name, "missing in " + dir.string() + " (" + missingHint + ")");
  std::string text = ReadRegularFile(path, name);
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (Trim(text).empty()) Fail(name, "is empty");
  // A CR or LF left inside the text separates two lines.
  if (text.find_first_of("\r\n") != std::string::npos)
    Fail(name, "has more than one line (it holds one line of comma-separated items)");
  return text;
}

void RequireItems(const std::vector<LineItem>& items, size_t count, const char* name) {
  // With 3 items and count 4 the message reads "item 4 is missing (the file has 3 items; it needs
  // 4)".
  if (items.size() < count)
    Fail(name, ItemName(items.size() + 1) + " is missing (the file has " +
                   std::to_string(items.size()) + " items; it needs " + std::to_string(count) +
                   ")");
}

// A decimal number: sign, digits with an optional fraction, optional exponent.
bool IsDecimalNumber(const std::string& s) {
  // "5.", ".5" and "1e3" pass; ".", "1e" and "" fail because the mantissa or exponent has no
  // digit.
  size_t i = 0, digits = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

// A 16-bit integer item. A fraction is rounded to the nearest integer, halves to even,
// as every conversion of a text to an integer in this system.
int16_t Int16Item(const std::vector<LineItem>& items, size_t k, const char* name) {
  const LineItem& item = items[k - 1];
  // A quoted item is refused even when it holds digits.
  if (item.quoted || !IsDecimalNumber(item.text)) Fail(name, ItemName(k) + " is not a number");
  // Under the default rounding mode nearbyint rounds halves to even: "2.5" gives 2, "3.5" gives 4.
  double v = std::nearbyint(std::strtod(item.text.c_str(), nullptr));
  // A huge exponent such as "1e9" falls outside the range here and is refused.
  if (!(v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max()))
    Fail(name,
         ItemName(k) + " is out of range (" + item.text + "; it must lie in -32768 to 32767)");
  return static_cast<int16_t>(v);
}

}  // namespace

namespace {

// What a failed write means to the user, and what to do about it.
std::string WriteProblem(int err) {
  const std::string reason = std::strerror(err);
  switch (err) {
    case ENOSPC:
    case EDQUOT:
      return "the disk is full (" + reason + "); free some space and try again";
    case EIO:
      return "the disk reported an I/O error (" + reason + ")";
    case EACCES:
    case EPERM:
    case EROFS:
      return reason + "; check that the data folder is writable";
    default:
      return reason;
  }
}

}  // namespace

void WriteAtomically(const std::filesystem::path& dir, const char* name,
                     const std::string& content) {
  std::filesystem::path target = FindFileIgnoringCase(dir, name);
  // The temporary name is the on-disk name with a dot in front, e.g. ".PREFRNCE.nfl.XXXXXX"; being
  // in the same folder keeps the rename on one file system.
  std::string tmpName(1, '.');
  tmpName.append(target.filename().string()).append(".XXXXXX");
  std::string tmp = (dir / tmpName).string();
  // mkostemp fills in the Xs inside tmp itself, which is why the string's own buffer is passed.
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) Fail(name, "cannot be written in " + dir.string() + ": " + WriteProblem(errno));
  auto failAndClean = [&](const char* step) {
    // errno is saved first because close and unlink may change it.
    int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    Fail(name, std::string("cannot be written (") + step + "): " + WriteProblem(err));
  };
  for (size_t done = 0; done < content.size();) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failAndClean("write");
    done += static_cast<size_t>(n);
  }
  // mkostemp creates the file readable by its owner only; 0644 gives it the usual permissions
  // before it takes the target's place.
  if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) failAndClean("sync");
  // close may report a delayed write error; the descriptor is gone afterwards, so failAndClean
  // cannot be used.
  if (::close(fd) != 0) {
    ::unlink(tmp.c_str());
    Fail(name, std::string("cannot be written (close): ") + WriteProblem(errno));
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    Fail(name, std::string("cannot be replaced: ") + WriteProblem(err));
  }
  // The rename itself must reach the disk too.
  int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

std::vector<LineItem> ParseItems(const std::string& line, const std::string& fileName) {
  std::vector<LineItem> items;
  // A blank line yields no items, so RequireItems reports item 1 as missing.
  if (Trim(line).empty()) return items;
  size_t i = 0;
  for (size_t k = 1;; ++k) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    LineItem item;
    // The text between the quotes is kept exactly, blanks included; the format has no escape for a
    // quote inside a text.
    if (i < line.size() && line[i] == '"') {
      size_t close = line.find('"', i + 1);
      if (close == std::string::npos) Fail(fileName, ItemName(k) + " has no closing quote");
      item.quoted = true;
      item.text = line.substr(i + 1, close - i - 1);
      i = close + 1;
      while (i < line.size() && IsBlank(line[i])) ++i;
      // After the closing quote only blanks may come before the comma or the end of the line.
      if (i < line.size() && line[i] != ',')
        Fail(fileName, ItemName(k) + " has characters after its closing quote");
    } else {
      // An unquoted item runs to the next comma and is trimmed; "1,,3" gives "1", "" and "3".
      size_t comma = std::min(line.find(',', i), line.size());
      item.text = Trim(std::string_view(line).substr(i, comma - i));
      if (item.text.find('"') != std::string::npos)
        Fail(fileName, ItemName(k) + " has a stray double quote");
      i = comma;
    }
    items.push_back(std::move(item));
    if (i >= line.size()) return items;
    // After a trailing comma the next pass adds an empty item, so "1,2," yields three items.
    ++i;  // the comma
  }
}

std::string FormatNumberItem(long v) { return std::to_string(v); }

std::string FormatTextItem(const std::string& s) {
  if (s.find_first_of("\"\r\n") != std::string::npos)
    throw SharedFileError(
        "the text \"" + s +
        "\" cannot be written as an item: it holds a double quote or a line break");
  std::string item(1, '"');
  item.append(s).push_back('"');
  return item;
}

Preferences ReadPreferences(const std::filesystem::path& dir, int count) {
  if (count < 1 || count > 4) throw std::invalid_argument("ReadPreferences: count must be 1 to 4");
  std::string line = ReadLine(dir, kPreferencesFile, "every data folder holds one");
  std::vector<LineItem> items = ParseItems(line, kPreferencesFile);
  RequireItems(items, static_cast<size_t>(count), kPreferencesFile);
  // Item k goes to targets[k-1], in the order WritePreferences writes them; fields past `count`
  // keep their default 0.
  int16_t* targets[4];
  Preferences p;
  targets[0] = &p.maxSelections;
  targets[1] = &p.minWinPercentage;
  targets[2] = &p.minGames;
  targets[3] = &p.gamesToAverage;
  for (int k = 1; k <= count; ++k)
    *targets[k - 1] = Int16Item(items, static_cast<size_t>(k), kPreferencesFile);
  return p;
}

void WritePreferences(const Preferences& p, const std::filesystem::path& dir) {
  std::string line = FormatNumberItem(p.maxSelections) + "," +
                     FormatNumberItem(p.minWinPercentage) + "," + FormatNumberItem(p.minGames) +
                     "," + FormatNumberItem(p.gamesToAverage) + kLineEnd;
  WriteAtomically(dir, kPreferencesFile, line);
}

Handoff ReadHandoff(const std::filesystem::path& dir) {
  std::string line =
      ReadLine(dir, kHandoffFile, "it is written by hcmain when a handicapping run starts");
  std::vector<LineItem> items = ParseItems(line, kHandoffFile);
  Handoff h;
  // Extra items are ignored, and quoted and unquoted items are both taken as text.
  RequireItems(items, h.items.size(), kHandoffFile);
  for (size_t k = 0; k < h.items.size(); ++k) h.items[k] = items[k].text;
  return h;
}

void WriteHandoff(const Handoff& h, const std::filesystem::path& dir) {
  std::string line;
  for (size_t k = 0; k < h.items.size(); ++k) {
    // Checked here so that the error names the item; FormatTextItem would refuse the text without
    // saying which item it was.
    if (h.items[k].find_first_of("\"\r\n") != std::string::npos)
      Fail(kHandoffFile,
           ItemName(k + 1) + " cannot be written: it holds a double quote or a line break");
    if (k) line += ',';
    line += FormatTextItem(h.items[k]);
  }
  WriteAtomically(dir, kHandoffFile, line + kLineEnd);
}

}  // namespace tallyhawk::store
