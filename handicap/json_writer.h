// JsonWriter: a small writer of one JSON document into a string. Objects and arrays
// nest by Begin/End calls; commas and key quoting are its business. Texts are
// escaped (quotes, backslashes, control characters; bytes of 128 and above pass
// through as they are). Numbers are written so that they read back to the same
// double (the shortest such form); a number that is not finite is written as null.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk::handicap {

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The key of the next value; only inside an object.
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view text);
  JsonWriter& Number(double value);
  JsonWriter& Int(long long value);

  const std::string& str() const { return out_; }

 private:
  void BeforeValue();
  void AppendQuoted(std::string_view text);

  std::string out_;
  // One entry per open object or array: whether it holds a value yet.
  std::vector<bool> hasValue_;
  bool afterKey_ = false;
};

}  // namespace tallyhawk::handicap
