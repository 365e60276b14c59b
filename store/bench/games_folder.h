// Data folders holding the historical games, made once per benchmark process in the
// system's temporary folder and removed at its end.
#pragma once

#include <filesystem>

namespace tallyhawk::bench {

// Every season the games file holds with sound rows (1966-2024: the 2025 rows
// include games whose team names are cut short, which the importer refuses), with
// the later franchises added to the team list.
const std::filesystem::path& AllSeasonsFolder();
// Seasons 1986-1993 only: the seasons the programs offer.
const std::filesystem::path& FirstSeasonsFolder();

}  // namespace tallyhawk::bench
