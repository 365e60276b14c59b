// The screens of "Sports.HLP" and the forms of "sports.api" that hcmain shows.
#pragma once

namespace tallyhawk::hcmain {

// Screens of the toolkit's own fragment.
inline constexpr int kScreenUnknownChoice = 8;
inline constexpr int kScreenInformation = 42;
inline constexpr int kScreenMainHelp = 49;

// Screens of hcmain's fragment.
inline constexpr int kScreenSeasonPicker = 6;
inline constexpr int kScreenWeekPicker = 7;
inline constexpr int kScreenProgress = 19;  // the handicappers show it too
inline constexpr int kScreenPreferences = 40;
inline constexpr int kScreenRecompute = 46;
inline constexpr int kScreenRecomputeHelp = 56;
inline constexpr int kScreenPreferencesHelp = 57;
inline constexpr int kScreenRecomputeStopped = 61;
inline constexpr int kScreenNoGroups = 63;
inline constexpr int kScreenPickerHelp = 64;  // named in forms 1 and 2

// Forms.
inline constexpr int kFormSeasonPicker = 1;
inline constexpr int kFormWeekPicker = 2;
inline constexpr int kFormPreferences = 8;
inline constexpr int kFormRecompute = 18;

// Pauses of message screens.
inline constexpr int kMessagePauseMs = 5000;
inline constexpr int kSelectionPauseMs = 1000;

}  // namespace tallyhawk::hcmain
