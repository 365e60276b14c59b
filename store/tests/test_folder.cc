/*
 * Makes a uniquely named empty folder under the system temporary directory for one test and
 * removes it, with everything in it, when the object is destroyed; mkdtemp fills in the XXXXXX in
 * place, and Read and Write move whole files in binary mode.
 */
#include "test_folder.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tallyhawk::store::testing {

TestFolder::TestFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "tallyhawk-store-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TestFolder::~TestFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TestFolder::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void TestFolder::Write(const std::string& name, const std::string& content) const {
  std::ofstream(path_ / name, std::ios::binary) << content;
}

}  // namespace tallyhawk::store::testing
