// StoreModelRun: a RecordStore on the TempSort table driven by a sequence of
// operations (seeks, moves, inserts, updates, deletes, batches committed or rolled
// back) that a caller chooses (a seeded random generator in the unit test, the
// fuzzer's bytes in the fuzz target), each checked against a plain model: a vector
// of records in insertion order, sorted on demand for each index. Two file numbers
// work on the same table, so each also sees the other's changes.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace tallyhawk::testing {

class StoreModelRun {
 public:
  // A store on an empty data folder at `folder`.
  explicit StoreModelRun(const std::filesystem::path& folder);
  ~StoreModelRun();
  StoreModelRun(const StoreModelRun&) = delete;
  StoreModelRun& operator=(const StoreModelRun&) = delete;

  // One operation; `choose(n)` picks a number below n for each decision. Returns ""
  // when the store agrees with the model afterwards, else what disagrees.
  std::string Step(const std::function<unsigned(unsigned)>& choose);
  // Closes the store and reads the table back from the file: "" when it holds what
  // the model holds, in insertion order and by index, else what differs.
  std::string ReadBack();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tallyhawk::testing
