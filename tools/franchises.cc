#include "franchises.h"

namespace tallyhawk::tools {
namespace {

constexpr std::string_view kARI[] = {"Arizona Cardinals", "Phoenix Cardinals",
                                     "St. Louis Cardinals"};
constexpr std::string_view kATL[] = {"Atlanta Falcons"};
constexpr std::string_view kBAL[] = {"Baltimore Ravens"};
constexpr std::string_view kBUF[] = {"Buffalo Bills"};
constexpr std::string_view kCAR[] = {"Carolina Panthers"};
constexpr std::string_view kCHI[] = {"Chicago Bears"};
constexpr std::string_view kCIN[] = {"Cincinnati Bengals"};
constexpr std::string_view kCLE[] = {"Cleveland Browns"};
constexpr std::string_view kDAL[] = {"Dallas Cowboys"};
constexpr std::string_view kDEN[] = {"Denver Broncos"};
constexpr std::string_view kDET[] = {"Detroit Lions"};
constexpr std::string_view kGB[] = {"Green Bay Packers"};
constexpr std::string_view kHOU[] = {"Houston Texans"};
constexpr std::string_view kIND[] = {"Baltimore Colts", "Indianapolis Colts"};
constexpr std::string_view kJAX[] = {"Jacksonville Jaguars"};
constexpr std::string_view kKC[] = {"Kansas City Chiefs"};
constexpr std::string_view kLAC[] = {"San Diego Chargers", "Los Angeles Chargers"};
constexpr std::string_view kLAR[] = {"Los Angeles Rams", "St. Louis Rams"};
constexpr std::string_view kMIA[] = {"Miami Dolphins"};
constexpr std::string_view kMIN[] = {"Minnesota Vikings"};
constexpr std::string_view kNE[] = {"Boston Patriots", "New England Patriots"};
constexpr std::string_view kNO[] = {"New Orleans Saints"};
constexpr std::string_view kNYG[] = {"New York Giants"};
constexpr std::string_view kNYJ[] = {"New York Jets"};
constexpr std::string_view kOAK[] = {"Oakland Raiders", "Los Angeles Raiders", "Las Vegas Raiders"};
constexpr std::string_view kPHI[] = {"Philadelphia Eagles"};
constexpr std::string_view kPIT[] = {"Pittsburgh Steelers"};
constexpr std::string_view kSEA[] = {"Seattle Seahawks"};
constexpr std::string_view kSF[] = {"San Francisco 49ers"};
constexpr std::string_view kTB[] = {"Tampa Bay Buccaneers"};
constexpr std::string_view kTEN[] = {"Houston Oilers", "Tennessee Oilers", "Tennessee Titans"};
constexpr std::string_view kWAS[] = {"Washington Redskins", "Washington Football Team",
                                     "Washington Commanders"};

// Ids besides the franchise id: the reference site's ids, the Raiders' Las Vegas ids,
// and NJY, a misspelling of NYJ that occurs in the historical games file.
constexpr std::string_view kIdsARI[] = {"CRD"};
constexpr std::string_view kIdsBAL[] = {"RAV"};
constexpr std::string_view kIdsGB[] = {"GNB"};
constexpr std::string_view kIdsHOU[] = {"HTX"};
constexpr std::string_view kIdsIND[] = {"CLT"};
constexpr std::string_view kIdsKC[] = {"KAN"};
constexpr std::string_view kIdsLAC[] = {"SDG"};
constexpr std::string_view kIdsLAR[] = {"RAM"};
constexpr std::string_view kIdsNE[] = {"NWE"};
constexpr std::string_view kIdsNO[] = {"NOR"};
constexpr std::string_view kIdsNYJ[] = {"NJY"};
constexpr std::string_view kIdsOAK[] = {"RAI", "LV", "LVR"};
constexpr std::string_view kIdsSF[] = {"SFO"};
constexpr std::string_view kIdsTB[] = {"TAM"};
constexpr std::string_view kIdsTEN[] = {"OTI"};

constexpr std::span<const std::string_view> kNone;

// One franchise a line: id, team name, one of the 28 teams of 1986-1993, full names, ids.
// clang-format off
const Franchise kFranchises[] = {
    {"ARI", "Cardinals", true, kARI, kIdsARI},
    {"ATL", "Falcons", true, kATL, kNone},
    {"BAL", "Ravens", false, kBAL, kIdsBAL},
    {"BUF", "Bills", true, kBUF, kNone},
    {"CAR", "Panthers", false, kCAR, kNone},
    {"CHI", "Bears", true, kCHI, kNone},
    {"CIN", "Bengals", true, kCIN, kNone},
    {"CLE", "Browns", true, kCLE, kNone},
    {"DAL", "Cowboys", true, kDAL, kNone},
    {"DEN", "Broncos", true, kDEN, kNone},
    {"DET", "Lions", true, kDET, kNone},
    {"GB", "Packers", true, kGB, kIdsGB},
    {"HOU", "Texans", false, kHOU, kIdsHOU},
    {"IND", "Colts", true, kIND, kIdsIND},
    {"JAX", "Jaguars", false, kJAX, kNone},
    {"KC", "Chiefs", true, kKC, kIdsKC},
    {"LAC", "Chargers", true, kLAC, kIdsLAC},
    {"LAR", "Rams", true, kLAR, kIdsLAR},
    {"MIA", "Dolphins", true, kMIA, kNone},
    {"MIN", "Vikings", true, kMIN, kNone},
    {"NE", "Patriots", true, kNE, kIdsNE},
    {"NO", "Saints", true, kNO, kIdsNO},
    {"NYG", "Giants", true, kNYG, kNone},
    {"NYJ", "Jets", true, kNYJ, kIdsNYJ},
    {"OAK", "Raiders", true, kOAK, kIdsOAK},
    {"PHI", "Eagles", true, kPHI, kNone},
    {"PIT", "Steelers", true, kPIT, kNone},
    {"SEA", "Seahawks", true, kSEA, kNone},
    {"SF", "Forty-Niners", true, kSF, kIdsSF},
    {"TB", "Buccaneers", true, kTB, kIdsTB},
    {"TEN", "Oilers", true, kTEN, kIdsTEN},
    {"WAS", "Redskins", true, kWAS, kNone},
};
// clang-format on

template <class Match>
const Franchise* FindFirst(Match match) {
  for (const Franchise& f : kFranchises) {
    if (match(f)) return &f;
  }
  return nullptr;
}

bool Contains(std::span<const std::string_view> list, std::string_view s) {
  for (std::string_view x : list) {
    if (x == s) return true;
  }
  return false;
}

}  // namespace

std::span<const Franchise> Franchises() { return kFranchises; }

const Franchise* FranchiseByFullName(std::string_view fullName) {
  return FindFirst([&](const Franchise& f) { return Contains(f.fullNames, fullName); });
}

const Franchise* FranchiseByName(std::string_view name) {
  return FindFirst([&](const Franchise& f) { return f.name == name; });
}

const Franchise* FranchiseById(std::string_view id) {
  return FindFirst([&](const Franchise& f) { return f.id == id || Contains(f.otherIds, id); });
}

}  // namespace tallyhawk::tools
