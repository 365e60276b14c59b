// What the benchmarks on the real games share: the tool's commands run in-process,
// and the sides methods and group they judge.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tallyhawk::handicap {

// Runs `tallyhawk ARGS` in `dir`; throws std::runtime_error with its message on failure.
void Tool(const std::filesystem::path& dir, std::vector<std::string> args);

// Two score and two power methods of the sides, and the group of the four.
inline constexpr const char* kFourMethods = "Four methods";
void AddFourSidesMethods(const std::filesystem::path& dir);

}  // namespace tallyhawk::handicap
