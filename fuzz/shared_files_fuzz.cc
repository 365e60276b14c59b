// The preferences and hand-off readers on any bytes: each read either fails with
// SharedFileError or gives items that write back and read again unchanged; the
// hand-off's numbers either convert or fail with the run's error.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "intake.h"
#include "run_failure.h"
#include "store/shared_files.h"

namespace {

namespace fs = std::filesystem;
using namespace tallyhawk;

// The folder the files are written in, removed when the fuzzer ends (kept on the heap
// so that the removal at exit still finds its name).
const fs::path& Folder() {
  static const fs::path* dir = [] {
    std::string pattern = (fs::temp_directory_path() / "tallyhawk-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    std::atexit([] { fs::remove_all(Folder()); });
    return new fs::path(pattern);
  }();
  return *dir;
}

void Put(const char* name, const std::string& bytes) {
  std::ofstream(Folder() / name, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    store::ParseItems(bytes, "fuzz");
  } catch (const store::SharedFileError&) {
  }

  Put(store::kPreferencesFile, bytes);
  try {
    const store::Preferences p = store::ReadPreferences(Folder());
    store::WritePreferences(p, Folder());
    const store::Preferences again = store::ReadPreferences(Folder());
    if (again.maxSelections != p.maxSelections || again.minWinPercentage != p.minWinPercentage ||
        again.minGames != p.minGames || again.gamesToAverage != p.gamesToAverage)
      std::abort();  // the preferences did not survive a write
  } catch (const store::SharedFileError&) {
  }

  Put(store::kHandoffFile, bytes);
  try {
    const store::Handoff h = store::ReadHandoff(Folder());
    try {
      store::WriteHandoff(h, Folder());
      if (store::ReadHandoff(Folder()).items != h.items) std::abort();  // changed by a write
    } catch (const store::SharedFileError&) {
    }
    for (int item = 1; item <= 4; ++item) {
      try {
        handicap::HandoffNumber(h.items[size_t(item - 1)], item);
      } catch (const handicap::RunFailure&) {
      }
    }
  } catch (const store::SharedFileError&) {
  }
  return 0;
}
