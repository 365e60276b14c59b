// Making the database files of a new data folder from the schema (tables.h).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/record_store.h"

namespace tallyhawk::store {

// Creates every table that Schema() lists for `dbFile` ("nfl.db1", "nfl.db2" or
// "nfl.db3"), each with its indexes. Tables and indexes that exist already are kept,
// so running it twice changes nothing. Uses a free file number and frees it again.
// REQUIRES: some file number is free (else StoreError).
void CreateDatabaseFile(RecordStore& store, std::string_view dbFile);

// What `dbFile` in `dir` lacks of the schema: "nfl.db1 has no table Complete",
// "nfl.db1: table Complete has no index RecordByWeek". Reads the file without
// changing or creating anything; a file that cannot be read gives no gaps (opening
// it in the store says what is wrong with it).
std::vector<std::string> SchemaGaps(const std::filesystem::path& dir, std::string_view dbFile);

}  // namespace tallyhawk::store
