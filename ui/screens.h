// The numbered screens of "Sports.HLP" and the forms of "sports.api" that the
// programs show, each named once. A screen's content lives in the libraries (the
// fragments under resources/); the programs rely only on these numbers.
#pragma once

namespace tallyhawk::ui {

// ---- screens of the toolkit's own fragment ------------------------------------------
inline constexpr int kScreenUnknownChoice = 8;  // a menu choice without an operation
inline constexpr int kScreenInformation = 42;
inline constexpr int kScreenMainHelp = 49;

// ---- hcmain ---------------------------------------------------------------------------
inline constexpr int kScreenTeamReport = 3;
inline constexpr int kScreenMatchupStatistics = 5;
inline constexpr int kScreenSeasonPicker = 6;
inline constexpr int kScreenWeekPicker = 7;
inline constexpr int kScreenGamePicker = 9;
inline constexpr int kScreenGroupEditor = 11;
inline constexpr int kScreenPickList = 14;  // the method and the group picker
inline constexpr int kScreenScoreMethodEditor = 16;
inline constexpr int kScreenPowerMethodEditor = 17;
inline constexpr int kScreenProgress = 19;  // the handicappers show it too
inline constexpr int kScreenScoreEntry = 22;
inline constexpr int kScreenScheduleEntry = 26;
inline constexpr int kScreenGameEditing = 28;
inline constexpr int kScreenLineEntry = 33;
inline constexpr int kScreenPreferences = 40;
inline constexpr int kScreenRecompute = 46;
inline constexpr int kScreenNoGameThatWeek = 47;  // game editing and the game picker
inline constexpr int kScreenTeamReportHelp = 52;
inline constexpr int kScreenMatchupStatisticsHelp = 53;
inline constexpr int kScreenScoreMethodHelp = 54;
inline constexpr int kScreenGroupEditorHelp = 55;
inline constexpr int kScreenRecomputeHelp = 56;
inline constexpr int kScreenPreferencesHelp = 57;
inline constexpr int kScreenScheduleEntryHelp = 58;
inline constexpr int kScreenScoreEntryHelp = 59;
inline constexpr int kScreenLineEntryHelp = 60;
inline constexpr int kScreenRecomputeStopped = 61;
inline constexpr int kScreenNoGroups = 63;
inline constexpr int kScreenPickerHelp = 64;  // named in forms 1 and 2
inline constexpr int kScreenGamePickerHelp = 70;     // named in form 3
inline constexpr int kScreenTeamPlaysThatWeek = 71;  // schedule entry refuses a team
inline constexpr int kScreenGameEditingHelp = 72;    // named in form 12
inline constexpr int kScreenWeekRatingsStopped = 73; // score entry's weekly ratings

// ---- hcmain: methods and groups -------------------------------------------------------
inline constexpr int kScreenPickListHelp = 65;     // named in form 5
inline constexpr int kScreenPowerMethodHelp = 66;  // named in form 7
inline constexpr int kScreenNotDeleted = 67;
inline constexpr int kScreenNotSaved = 68;
inline constexpr int kScreenNoMethods = 69;

// ---- the handicappers ------------------------------------------------------------------
inline constexpr int kScreenSelectionsReport = 10;
inline constexpr int kScreenEvaluationReport = 18;
inline constexpr int kScreenZeroDefence = 44;
inline constexpr int kScreenSelectionsHelp = 50;
inline constexpr int kScreenEvaluationHelp = 51;
inline constexpr int kScreenRunFailed = 81;  // the run could not be made

// ---- backtests: what the evaluation report opens with a letter key ------------------
inline constexpr int kScreenSeasonTable = 90;  // S: the seasons at -110
inline constexpr int kScreenUnitsChart = 91;   // C: net units week by week
inline constexpr int kScreenPickDetail = 92;   // E on the selections: why each pick

// ---- hcmain: Search groups (Selections menu) ------------------------------------------
inline constexpr int kScreenSearchDialog = 140;       // form 40
inline constexpr int kScreenSearchDialogHelp = 141;   // named in form 40
inline constexpr int kScreenSearchProgress = 142;     // the rows of screen 19, and more
inline constexpr int kScreenSearchResults = 143;      // form 41
inline constexpr int kScreenSearchResultsHelp = 144;  // named in forms 41 and 42
inline constexpr int kScreenSearchSaveGroup = 145;    // form 42
inline constexpr int kScreenSearchMessage = 146;      // a group saved, a search not made
inline constexpr int kScreenMarkMethodsHelp = 147;    // named in form 43
inline constexpr int kFormSearch = 40;
inline constexpr int kFormSearchResults = 41;
inline constexpr int kFormSearchSaveGroup = 42;
inline constexpr int kFormMarkList = 43;  // the method picker marking several (in screen 14)

// ---- forms of "sports.api" --------------------------------------------------------------
inline constexpr int kFormSeasonPicker = 1;
inline constexpr int kFormWeekPicker = 2;
inline constexpr int kFormGamePicker = 3;
inline constexpr int kFormGroupEditor = 4;
inline constexpr int kFormPickList = 5;  // the method and the group picker
inline constexpr int kFormScoreMethod = 6;
inline constexpr int kFormPowerMethod = 7;
inline constexpr int kFormPreferences = 8;
inline constexpr int kFormScoreEntry = 9;
inline constexpr int kFormScheduleEntry = 10;
inline constexpr int kFormGameEditing = 12;
inline constexpr int kFormLineEntry = 15;
inline constexpr int kFormRecompute = 18;

// ---- help and messages that every program's screens share -----------------------------
// Help of the pull-downs, in the order of the menu bar (named in sports.api's menus).
inline constexpr int kScreenFileMenuHelp = 120;
inline constexpr int kScreenDataMenuHelp = 121;
inline constexpr int kScreenSelectionsMenuHelp = 122;
inline constexpr int kScreenReportsMenuHelp = 123;
inline constexpr int kScreenMethodsMenuHelp = 124;
inline constexpr int kScreenOptionsMenuHelp = 125;
inline constexpr int kScreenHandicapTypeHelp = 126;   // the Sides/Totals list
inline constexpr int kScreenSelectionModeHelp = 127;  // the Best/Manual list
inline constexpr int kScreenRecomputeDone = 129;      // how many games the recompute rated

// ---- pauses of message screens (a key ends them) ----------------------------------------
inline constexpr int kMessagePauseMs = 5000;
inline constexpr int kShortMessagePauseMs = 4000;  // game editing and the game picker
inline constexpr int kSelectionPauseMs = 1000;
// An error waits for a key: it must not close before it has been read.
inline constexpr int kUntilAKey = -1;

}  // namespace tallyhawk::ui
