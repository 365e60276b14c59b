// The operations of the menu that plug into the dispatch, one file each under
// operations/. Each works on the session's run values and returns to the menu
// redraw.
#pragma once

#include "session.h"

namespace tallyhawk::hcmain {

void ScheduleEntry(Session& session);      // 201
void LineEntry(Session& session);          // 202
void ScoreEntry(Session& session);         // 203
void GameEditing(Session& session);        // 205
void SearchGroups(Session& session);       // 304
void TeamReport(Session& session);         // 401
void MatchupStatistics(Session& session);  // 402
void EditGroup(Session& session);          // 501
void NewGroup(Session& session);           // 502
void DeleteGroup(Session& session);        // 503
void EditMethod(Session& session);         // 505
void NewMethod(Session& session);          // 506
void DeleteMethod(Session& session);       // 507

}  // namespace tallyhawk::hcmain
