// BASIC's number formats: PRINT USING and STR$.
#include "screen/format.h"

#include <cmath>
#include <cstdio>

namespace tallyhawk::screen {
namespace {

// The decimal expansion of |value| (exact to 40 digits past those the pattern
// shows, far beyond a double's precision), rounded half away from zero to
// `decimals` places, as "digits[.digits]" without sign.
std::string RoundedMagnitude(double value, int decimals) {
  const int precision = decimals + 40;
  std::string s(static_cast<size_t>(320 + precision), '\0');
  const int n = std::snprintf(s.data(), s.size(), "%.*f", precision, std::fabs(value));
  s.resize(static_cast<size_t>(n));
  const size_t point = s.find('.');
  std::string intPart = s.substr(0, point);
  std::string frac = s.substr(point + 1);
  const bool roundUp = frac[static_cast<size_t>(decimals)] >= '5';
  std::string digits = intPart + frac.substr(0, static_cast<size_t>(decimals));
  if (roundUp) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
    if (i < 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[static_cast<size_t>(i)];
  }
  const size_t intLen = digits.size() - static_cast<size_t>(decimals);
  std::string out = digits.substr(0, intLen);
  if (decimals > 0) {
    out += '.';
    out.append(digits, intLen);
  }
  return out;
}

}  // namespace

std::string FormatUsing(std::string_view pattern, double value) {
  const size_t point = pattern.find('.');
  const int intPositions =
      static_cast<int>(point == std::string_view::npos ? pattern.size() : point);
  const int decimals =
      point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
  if (!std::isfinite(value)) return std::string(1, '%').append(pattern.size(), '?');

  std::string magnitude = RoundedMagnitude(value, decimals);
  // ".5" when the pattern has no digit position before the point.
  if (intPositions == 0 && magnitude.rfind("0.", 0) == 0) magnitude.erase(0, 1);
  std::string number = value < 0 ? "-" : "";
  number.append(magnitude);
  const size_t width = pattern.size();
  // Too wide for the pattern: "%" and the whole number.
  std::string out(number.size() > width ? "%" : std::string(width - number.size(), ' '));
  out.append(number);
  return out;
}

std::string SignedForm(double value) {
  char buf[64];
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", value);
  } else {
    std::snprintf(buf, sizeof buf, "%.16g", value);
  }
  std::string s = buf;
  if (s == "-0") s = "0";
  if (s[0] != '-') s.insert(s.begin(), ' ');
  return s;
}

std::vector<std::string> WrapLines(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  if (width == 0) return lines;
  while (!text.empty()) {
    std::string_view line = text.substr(0, text.find('\n'));
    if (line.size() > width) {
      line = text.substr(0, width);
      // Break at the last blank when the cut would split a word.
      if (text[width] != ' ' && text[width] != '\n')
        if (size_t blank = line.rfind(' '); blank != std::string_view::npos && blank > 0)
          line = line.substr(0, blank);
    }
    text.remove_prefix(line.size());
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    lines.emplace_back(line);
    // The line end or the blank the line was broken at.
    if (!text.empty() && (text.front() == '\n' || text.front() == ' ')) text.remove_prefix(1);
  }
  return lines;
}

}  // namespace tallyhawk::screen
