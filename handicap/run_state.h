// The state of one handicapper run: what the game loop fills and the reports and the
// batch output read. The names are the run state's own names.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/calendar.h"
#include "domain/franchises.h"
#include "store/fixed_text.h"
#include "store/shared_files.h"

namespace tallyhawk::handicap {

enum class Variant { Sides, Totals };

// Colour codes of a pick.
inline constexpr int kColourWon = 2;
inline constexpr int kColourLost = 12;
inline constexpr int kColourNotPlayed = 14;
inline constexpr int kColourNoPick = 15;
// DIRECTION markers of the totals (code-page-437 arrows).
inline constexpr char kDirectionOver = 24;
inline constexpr char kDirectionUnder = 25;
// A projection or line of 99 means none ("NO BET").
inline constexpr double kNoProjection = 99;

struct GameSlot {
  store::FixedText<17> HOME;
  store::FixedText<17> VISITOR;
  double HSCORE = 0, VSCORE = 0, LINE = 0, PROJECTION = 0;
  int HOMECOLOR = 0, VISITORCOLOR = 0;
  char DIRECTION = ' ';  // totals only
};

struct WeekResult {
  double WEEKNUMBER = 0, WINS = 0, LOSSES = 0, GAMES = 0;
};

// One season's share of the weeks added to WeekResults: its listed picks and their
// wins and losses against the line (pushes and games not yet played are neither).
struct SeasonResult {
  int season = 0;
  double picks = 0, wins = 0, losses = 0;
};

// How one member of the picking group saw the game: its projection (before its
// limits were applied) and its vote against the pick made: "for", "against", "none"
// (a projection on the line) or "filtered" (rejected by its limits: no opinion).
struct MemberVote {
  std::string method;  // without trailing blanks
  double projection = 0;
  std::string_view vote;
};

// Why a pick was made: the group that made it, its members' votes and the tally.
struct PickExplanation {
  std::string group;  // the DESCRIPTION, without trailing blanks
  std::vector<MemberVote> members;
  int DissentCount = 0, BelowCount = 0, AboveCount = 0;
  int DEVIATIONS = 0;  // the most dissent the group tolerates
};

// A listed pick of one ranked week, as the batch output reports it.
struct RankedPick {
  GameSlot slot;
  double Z = 0, DIFFERENCE = 0;
  PickExplanation why;
};
struct RankedWeek {
  int season = 0, week = 0;
  std::vector<RankedPick> picks;
  // The week's picks won and lost against the line, and whether the week was added to
  // WeekResults (the week in progress when a run ends is ranked but not added).
  double wins = 0, losses = 0;
  bool added = false;
};

enum class RunEnd { Report, NoGame, ZeroDefence, Error };

// A second automatic pass of a multi-season run whose week standings, for each season,
// were built only from the other seasons of the run: results out of sample.
struct HeldOutResults {
  double TotalGames = 0, TotalWins = 0, TotalLosses = 0;
  std::vector<SeasonResult> seasons;
  std::vector<RankedWeek> weeks;
};

// A week number for which automatic selection found no group in the week standings
// at or above the preferences' minimums, and how many groups stood there at all.
struct WeekWithoutGroup {
  int week = 0;
  int groupsStanding = 0;
};

inline constexpr int kMaxSlots = 190;
inline constexpr int kMaxMembers = 10;

struct RunState {
  Variant variant = Variant::Sides;
  store::Handoff handoff;  // the ten items, as the run changes them
  store::Preferences preferences;
  // The data folder's settings: the seasons multi-season runs cover, and how the
  // reports show the teams (the engine itself uses the stored names).
  domain::Calendar calendar;
  domain::TeamNaming teamNaming = domain::TeamNaming::OfTheSeason;
  // Automatic selection tries only standings records whose adjusted p is at most this
  // (the settings' level); nothing: every record, as always.
  std::optional<double> maxAdjustedP;

  std::array<GameSlot, kMaxSlots + 1> GameSlots{};  // 1..190
  int PickCount = 0;
  std::array<double, kMaxMembers + 1> MemberProjections{};  // 1..10
  std::array<WeekResult, 26> WeekResults{};                 // 0..25, weeks 1..21 used
  double TotalGames = 0, TotalWins = 0, TotalLosses = 0;
  double WeekWins = 0, WeekLosses = 0, WeekStraightWins = 0, WeekStraightLosses = 0;
  int WeekGames = 0;
  int CurrentSeason = 0, CurrentWeek = 0, LastSeason = 0, LastWeek = 0;
  std::string AutoSelect;  // "Y" in automatic selection

  RunEnd ended = RunEnd::Report;
  std::string error;              // what stopped the run (Error); in the totals, may say why NoGame
  std::vector<RankedWeek> weeks;  // every ranked week, for the batch output
  std::vector<SeasonResult> seasons;      // the weeks added to WeekResults, season by season
  std::optional<HeldOutResults> heldOut;  // a held-out run only
  std::vector<WeekWithoutGroup> weeksWithoutGroup;  // automatic selection: the report says why

  // Item 4 equals item 3 as text: a single-week run, shown with the selections report.
  bool SingleWeek() const {
    return handoff[store::HandoffItem::LastWeek] == handoff[store::HandoffItem::FirstWeek];
  }
};

// Critical values of Student's t, one-tailed, 0.10 level: entry k for k degrees of
// freedom (1..29), entry 30 the limit.
extern const std::array<double, 31> StudentT90;

}  // namespace tallyhawk::handicap
