// Making the database files of a new data folder from the schema (tables.h).
#pragma once

#include <string_view>

#include "store/record_store.h"

namespace tallyhawk::store {

// Creates every table that Schema() lists for `dbFile` ("nfl.db1", "nfl.db2" or
// "nfl.db3"), each with its indexes. Tables and indexes that exist already are kept,
// so running it twice changes nothing. Uses a free file number and frees it again.
// REQUIRES: some file number is free (else StoreError).
void CreateDatabaseFile(RecordStore& store, std::string_view dbFile);

}  // namespace tallyhawk::store
