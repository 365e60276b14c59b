// The record store driven by the fuzzer's bytes: each byte chooses the next decision
// of a sequence of operations (seeks, moves, inserts, updates, deletes, batches on two
// file numbers), each step checked against the plain model of
// test_support/store_model.h, and the file read back at the end.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "test_support/store_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  constexpr size_t kMaxSteps = 300;
  std::string pattern = (fs::temp_directory_path() / "tallyhawk-store-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  {
    tallyhawk::testing::StoreModelRun run(pattern);
    size_t at = 0;
    const auto choose = [&](unsigned n) { return at < size ? unsigned(data[at++]) % n : 0u; };
    for (size_t step = 0; step < kMaxSteps && at < size; ++step) {
      const std::string disagreement = run.Step(choose);
      if (!disagreement.empty()) {
        std::fprintf(stderr, "%s\n", disagreement.c_str());
        std::abort();
      }
    }
    const std::string readBack = run.ReadBack();
    if (!readBack.empty()) {
      std::fprintf(stderr, "%s\n", readBack.c_str());
      std::abort();
    }
  }
  fs::remove_all(pattern);
  return 0;
}
