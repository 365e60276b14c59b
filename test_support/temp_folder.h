// A fresh folder under the system's temporary folder for one test (or one benchmark
// process), removed with its contents when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace tallyhawk::testing {

class TempFolder {
 public:
  TempFolder();  // throws std::runtime_error when no folder can be made
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The whole content of a file in the folder ("" when it is missing).
  std::string Read(const std::string& name) const;
  // Makes or replaces a file in the folder, byte for byte.
  void Write(const std::string& name, const std::string& content) const;

 private:
  std::filesystem::path path_;
};

}  // namespace tallyhawk::testing
