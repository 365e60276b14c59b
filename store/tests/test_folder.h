// A fresh, empty data folder for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace tallyhawk::store::testing {

class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // The whole content of a file in the folder.
  std::string Read(const std::string& name) const;
  void Write(const std::string& name, const std::string& content) const;

 private:
  std::filesystem::path path_;
};

}  // namespace tallyhawk::store::testing
