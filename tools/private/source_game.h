// One game as read from an import file, before it is checked against the rest of the
// file and the database and stored.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domain/game_rules.h"
#include "franchises.h"

namespace tallyhawk::tools {

// SPREAD and PROJECTION of a game without a line (the handicappers' "no line").
using domain::kNoLine;

// A calendar date, comparable by day number.
struct GameDate {
  int year = 0, month = 0, day = 0;
  int DayNumber() const;     // days since 1970-01-01
  std::string Text() const;  // "10/7/1990", as the games file writes it
};

struct SourceGame {
  int line = 0;    // where the row starts in the file
  int season = 0;  // four-digit year of the season
  int week = 0;    // 1 to 22
  std::optional<GameDate> date;
  std::string home;  // the team name as the database holds it
  std::string visitor;
  int homeScore = 0;  // 0 and 0 for a game not yet played
  int visitorScore = 0;
  double spread = kNoLine;      // SPREAD: added to the home score, home favourite negative
  double projection = kNoLine;  // PROJECTION: the total-points line
};

// A row the importer refuses, or a value it derived: "line 12: ...".
struct LineNote {
  int line = 0;
  std::string text;
  std::vector<int> otherLines = {};  // further rows the problem is about (a team twice in a week)
};

// Seasons to import, as four-digit years.
struct SeasonRange {
  int first = 0, last = 0;
  bool Contains(int season) const { return season >= first && season <= last; }
};

}  // namespace tallyhawk::tools
