// The resource-library loader on any text: both libraries either load or fail with
// ResourceError (never a crash, a hang or another exception).
#include <cstdint>
#include <string_view>

#include "resource_library.h"
#include "screen/toolkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tallyhawk::screen;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    ParseScreenLibrary(text, "fuzz.hlp");
  } catch (const ResourceError&) {
  }
  try {
    ParseMenuFormLibrary(text, "fuzz.api");
  } catch (const ResourceError&) {
  }
  return 0;
}
