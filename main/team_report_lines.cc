/*
 * Builds the team report's lines from one stored game: each field is padded to a fixed width, and
 * the scores, opponent and line are taken from the team's own side, home or visitor.
 */
#include "team_report_lines.h"

#include "domain/calendar.h"
#include "domain/franchises.h"
#include "domain/game_rules.h"
#include "screen/format.h"

namespace tallyhawk::hcmain {

namespace {

// Pads on the left only; a text already at or beyond `width` comes back unchanged, not cut.
std::string RightAligned(std::string text, size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

std::string LineFromTeamsSide(double spreadOfTeam) {
  std::string text = RightAligned(screen::SignedForm(spreadOfTeam), 7);
  // A whole number has no point in its sixth place: "     -3" becomes "   -3.0".
  if (text.size() == 7 && text[5] != '.') text = "  " + text.substr(text.size() - 3) + ".0";
  return text;
}

TeamReportLine LineOfGame(const store::GameRecord& g, Venue venue, domain::TeamNaming naming) {
  const bool home = venue == Venue::Home;
  const domain::Side team = home ? domain::Side::Home : domain::Side::Visitor;
  TeamReportLine line;
  line.season = screen::SignedForm(domain::SeasonNumberShown(g.YEAR));
  line.week = RightAligned(std::to_string(g.WEEK), 3);
  line.venue = home ? "H" : "A";
  line.opponent = domain::ShownTeamName(home ? g.VISITOR.view() : g.HOME.view(), g.YEAR, naming);
  line.opponentScore = RightAligned(std::to_string(home ? g.VSCORE : g.HSCORE), 4);
  line.ownScore = RightAligned(std::to_string(home ? g.HSCORE : g.VSCORE), 4);
  // SPREAD is stored from the home side, so a road team's line is its negation: -3 becomes "
  // 3.0".
  line.line = LineFromTeamsSide(home ? g.SPREAD : -g.SPREAD);
  // The mark needs domain::Cover to name this team's side.
  line.covered = domain::Cover(g.HSCORE, g.VSCORE, g.SPREAD) == team ? "$$$" : "   ";
  return line;
}

}  // namespace tallyhawk::hcmain
