// Text shown to the user with its control characters escaped. Whatever a CSV file or
// a database holds reaches the terminal as plain characters: no text can move the
// cursor, clear the screen, set the window title or write the clipboard. Every
// message and list of the tool goes through it (the dispatcher wraps the tool's
// output streams in a PrintableBuf).
#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace tallyhawk::tools {

// `text` with each control character (C0 but the line break, DEL, C1) and each byte
// that is not part of valid UTF-8 written as \xNN. Valid UTF-8 text stays as it is
// (so does a backslash: the batch run's JSON passes through unchanged).
std::string Printable(std::string_view text);

// A stream buffer that writes what it is given to `target` through Printable, a
// line at a time (and whatever is left at a flush or at its end).
class PrintableBuf : public std::streambuf {
 public:
  explicit PrintableBuf(std::ostream& target) : target_(target) {}
  ~PrintableBuf() override { sync(); }
  PrintableBuf(const PrintableBuf&) = delete;
  PrintableBuf& operator=(const PrintableBuf&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  void WriteLines();
  std::ostream& target_;
  std::string pending_;
};

}  // namespace tallyhawk::tools
