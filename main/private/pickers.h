// The season, week and team pickers every data operation starts with. Each returns
// a text, empty when the user cancels (the caller then stops).
#pragma once

#include <string>
#include <vector>

#include "domain/calendar.h"
#include "domain/franchises.h"
#include "screen/toolkit.h"
#include "session.h"
#include "store/record_store.h"

namespace tallyhawk::hcmain {

// The seasons offered as a person reads them, newest first ("93" down to "86" by
// default; "2024" from 2000 on); entry 1 preselected.
std::vector<std::string> SeasonList(domain::SeasonSpan offered = domain::kDefaultSeasonsOffered);
// "1" to "22".
std::vector<std::string> WeekList();

// Screen 6 with form 1 over the season list: the season picked as stored ("124").
std::string PickSeason(screen::Toolkit& toolkit,
                       domain::SeasonSpan offered = domain::kDefaultSeasonsOffered);
// Screen 7 with form 2 over the week list.
std::string PickWeek(screen::Toolkit& toolkit);

// The start of the data operations: the season picker, then the week picker, into the
// current season and week. False when either was cancelled (the operation stops).
bool PickSeasonThenWeek(Session& session);

// The pick list of the team names beginning with one letter: its shape.
struct TeamListShape {
  int columns = 1;
  int rows = 1;
};
TeamListShape TeamListShapeFor(int names);

// The names the team picker shows: those of `season` (as stored), or today's.
struct TeamNamesShown {
  int season = domain::kDefaultSeasonsOffered.last;
  domain::TeamNaming naming = domain::TeamNaming::OfTheSeason;
};

// A letter list, then the teams of Initialrating (nfl.db2, opened on file 5) whose
// shown name begins with the letter. Returns the team's stored name without trailing
// blanks; empty when the user cancelled either list or no team begins with the letter.
std::string PickTeam(screen::Toolkit& toolkit, store::RecordStore& store,
                     TeamNamesShown shown = {});

}  // namespace tallyhawk::hcmain
