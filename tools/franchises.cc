/*
 * Holds a fixed table of franchises, each with an id, a team name and a flag, and looks them up by
 * a linear scan. Franchises exposes the whole static array as a span, so the span and any pointer
 * a lookup returns stay valid for the program's life. Both lookups share FindFirst, which returns
 * the first matching entry or null when none matches.
 */
#include "franchises.h"

namespace tallyhawk::tools {
namespace {

// One franchise a line: id, team name, one of the 28 teams of 1986-1993.
// clang-format off
const Franchise kFranchises[] = {
    {"ARI", "Cardinals", true},   {"ATL", "Falcons", true},    {"BAL", "Ravens", false},
    {"BUF", "Bills", true},       {"CAR", "Panthers", false},  {"CHI", "Bears", true},
    {"CIN", "Bengals", true},     {"CLE", "Browns", true},     {"DAL", "Cowboys", true},
    {"DEN", "Broncos", true},     {"DET", "Lions", true},      {"GB", "Packers", true},
    {"HOU", "Texans", false},     {"IND", "Colts", true},      {"JAX", "Jaguars", false},
    {"KC", "Chiefs", true},       {"LAC", "Chargers", true},   {"LAR", "Rams", true},
    {"MIA", "Dolphins", true},    {"MIN", "Vikings", true},    {"NE", "Patriots", true},
    {"NO", "Saints", true},       {"NYG", "Giants", true},     {"NYJ", "Jets", true},
    {"OAK", "Raiders", true},     {"PHI", "Eagles", true},     {"PIT", "Steelers", true},
    {"SEA", "Seahawks", true},    {"SF", "Forty-Niners", true}, {"TB", "Buccaneers", true},
    {"TEN", "Oilers", true},      {"WAS", "Redskins", true},
};
// clang-format on

template <class Match>
const Franchise* FindFirst(Match match) {
  // Entries are visited in table order and the scan stops at the first match; &f points into the
  // static array itself, because f is a reference and not a copy.
  for (const Franchise& f : kFranchises) {
    if (match(f)) return &f;
  }
  return nullptr;
}

}  // namespace

std::span<const Franchise> Franchises() { return kFranchises; }

const Franchise* FranchiseByName(std::string_view name) {
  // The name must match exactly, so "Forty-Niners" is found but any other spelling of that team
  // returns null.
  return FindFirst([&](const Franchise& f) { return f.name == name; });
}

const Franchise* FranchiseById(std::string_view id) {
  return FindFirst([&](const Franchise& f) { return f.id == id; });
}

}  // namespace tallyhawk::tools
