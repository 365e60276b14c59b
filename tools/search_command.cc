// `tallyhawk search sides|totals`: every group of K members from a set of methods,
// evaluated over the seasons of one run, ranked by units, with what a search costs in
// honesty: the trial-adjusted p of each listed group, the held-out result of
// searching and then betting the winner, and the Reality Check and SPA p-values of
// the best group against not betting.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "arguments.h"
#include "command.h"
#include "data_folder.h"
#include "domain/betting.h"
#include "domain/calendar.h"
#include "domain/methods.h"
#include "domain/settings.h"
#include "handicap/group_search.h"
#include "handicap/json_writer.h"
#include "handicap/search_summary.h"
#include "method_group_args.h"
#include "row_values.h"
#include "run_options.h"
#include "store/record_store.h"
#include "store/tables.h"

namespace tallyhawk::tools {
namespace {

// The store's table slot for the method tables. AllMethods and MethodExists both use it, and
// AllMethods closes the table after each read so the slot can be opened again.
constexpr int kFile = 1;

// "score:NAME" or "power:NAME", as `group add` takes a member.
handicap::SearchMethod ParseMethod(const std::string& text) {
  // Text without a colon gets an empty kind and is refused. Otherwise "power:NAME" gives
  // kPowerMethod with NAME, checked by CheckName against a width of 19.
  const size_t colon = text.find(':');
  const std::string kind = colon == std::string::npos ? "" : text.substr(0, colon);
  if (kind != "score" && kind != "power")
    throw UsageError("a method is score:NAME or power:NAME, not '" + text + "'");
  return {std::string(kind == "score" ? domain::kScoreMethod : domain::kPowerMethod),
          CheckName("the method", text.substr(colon + 1), 19)};
}

// Every method of the method file, score methods first, each in name order.
std::vector<handicap::SearchMethod> AllMethods(store::RecordStore& store, std::string_view db) {
  std::vector<handicap::SearchMethod> methods;
  // The record is taken by value and used as a scratch buffer for Retrieve. Record::kLayout gives
  // OpenTable the field layout, and names come out in the order of t.index.
  auto read = [&]<class Record>(std::string_view kind, Record m) {
    const domain::MethodTable t = domain::MethodTableOf(kind);
    store.OpenTable(db, t.table, kFile, Record::kLayout);
    store.SetIndex(kFile, t.index);
    for (store.MoveFirst(kFile); !store.AtEnd(kFile); store.MoveNext(kFile)) {
      store.Retrieve(kFile, m);
      methods.push_back({std::string(kind), std::string(m.METHODNAME.trimmed())});
    }
    store.CloseTable(kFile);
  };
  read(domain::kScoreMethod, store::ScoreMethodRecord{});
  read(domain::kPowerMethod, store::PowerMethodRecord{});
  return methods;
}

// --seasons A-B in years; without it, the seasons multi-season runs cover in this data
// folder (its settings file, 1986-1991 by default).
domain::SeasonSpan Seasons(const Arguments& a, const std::filesystem::path& dataDir) {
  // --seasons takes precedence over the settings file. A SettingsError becomes a ToolError that
  // says how to fix the file or get around it.
  if (const auto text = a.Value("--seasons")) return ParseSeasonSpan(*text);
  try {
    return domain::ReadSettings(dataDir).calendar.runs;
  } catch (const domain::SettingsError& e) {
    throw ToolError(std::string(e.what()) +
                    ". Save the seasons in hcmain's Preferences dialog, correct the file as "
                    "docs/seasons.md shows, or give --seasons FIRST-LAST.");
  }
}

handicap::SearchRule Rule(const Arguments& a) {
  handicap::SearchRule rule;
  const std::string text = a.Value("--rule").value_or("average");
  if (text != "average" && text != "consensus")
    throw UsageError("--rule is average or consensus, not '" + text + "'");
  // AVGVSCONSNS is 1 for average and 2 for consensus. DEVIATIONS defaults to 10.
  rule.AVGVSCONSNS = text == "consensus" ? 2 : 1;
  rule.DEVIATIONS = IntOption(a, "--deviations", 10);
  return rule;
}

// Where the progress line goes: standard error as it is, or nowhere.
std::ostream& Progress(ToolContext& ctx) {
  // A stream with a null buffer has badbit set, so writes to it are discarded. It is static so the
  // returned reference stays valid.
  static std::ostream nowhere(nullptr);
  return ctx.progress ? *ctx.progress : nowhere;
}

std::string Members(const handicap::ProjectionTable& table, const std::vector<int>& members) {
  std::string out;
  // Joins the labels of the member indices into "A + B + C".
  for (int m : members) out += (out.empty() ? "" : " + ") + table.methodLabels[m];
  return out;
}

std::string Fixed(double value, int decimals) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(decimals) << value;
  return s.str();
}

std::string Percent(std::optional<double> fraction) {
  // 0.0512 gives "5.1%"; no value gives "-".
  return fraction ? Fixed(100 * *fraction, 1) + "%" : "-";
}

void JsonMembers(handicap::JsonWriter& j, const handicap::ProjectionTable& table,
                 const std::vector<int>& members) {
  j.Key("Members").BeginArray();
  for (int m : members) j.String(table.methodLabels[m]);
  j.EndArray();
}

int RunSearch(ToolContext& ctx) {
  const Arguments a(ctx.args, {"--methods", "--all-methods", "--json"},
                    {"--size", "--rule", "--deviations", "--seasons", "--top", "--threads"});
  // The first positional argument is sides or totals and the rest are method names; --methods is a
  // flag, and the names follow as positionals.
  a.ExpectPositional(1, 1000, "the handicapper (sides or totals) and the methods");
  const std::string& which = a.positional()[0];
  const std::string_view db = MethodFileFor(which);
  const bool all = a.Flag("--all-methods");
  // Exactly one of --all-methods and --methods is required.
  if (all == a.Flag("--methods"))
    throw UsageError("give the methods: --methods score:NAME power:NAME ... or --all-methods");
  if (all && a.positional().size() > 1) throw UsageError("--all-methods takes no method names");
  const auto size = a.Value("--size");
  if (!size) throw UsageError("give the members of a group: --size K");
  const auto K = ParseInteger(*size);
  if (!K || *K < 1 || *K > 10)
    throw UsageError("--size takes 1 to 10 members, not '" + *size + "'");
  const int top = IntOption(a, "--top", 20);
  // hardware_concurrency may return 0, so the default is at least 1, and any value given is
  // clamped to 1..64.
  const int threads = std::clamp(
      static_cast<int>(IntOption(
          a, "--threads", static_cast<int16_t>(std::max(1u, std::thread::hardware_concurrency())))),
      1, 64);
  RequireDataFolder(ctx.workDir);
  const auto [firstSeason, lastSeason] = Seasons(a, ctx.workDir);

  handicap::SearchRequest request;
  request.variant = which == "totals" ? handicap::Variant::Totals : handicap::Variant::Sides;
  request.dataDir = ctx.workDir;
  request.rule = Rule(a);
  request.firstSeason = firstSeason;
  request.lastSeason = lastSeason;
  {
    store::RecordStore store(ctx.workDir);
    if (all) {
      request.methods = AllMethods(store, db);
    } else {
      for (size_t i = 1; i < a.positional().size(); ++i) {
        handicap::SearchMethod m = ParseMethod(a.positional()[i]);
        // Each named method must exist in the chosen method file.
        if (!domain::MethodExists(store, kFile, db, m.kind, m.name))
          throw ToolError("there is no " +
                          std::string(m.kind == domain::kScoreMethod ? "score" : "power") +
                          " method '" + m.name + "' in " + std::string(db) +
                          " ('tallyhawk method list " + which + "' lists them)");
        // Duplicates are matched on kind and name, so one name may appear once as a score method
        // and once as a power method.
        if (std::ranges::any_of(request.methods, [&](const auto& o) {
              return o.kind == m.kind && o.name == m.name;
            }))
          throw UsageError("the method '" + a.positional()[i] + "' is listed twice");
        request.methods.push_back(std::move(m));
      }
    }
    store.CloseAll();
  }
  const int methodCount = static_cast<int>(request.methods.size());
  // Fewer methods than K would leave no group to form.
  if (methodCount < *K)
    throw UsageError("groups of " + std::to_string(*K) + " need at least " + std::to_string(*K) +
                     " methods; " + std::to_string(methodCount) + " given");

  // Progress goes to standard error, on one line, written again only when it changes.
  std::atomic<bool> stop{false};
  handicap::StopOnInterrupt interrupt(stop);
  handicap::SearchStages stages;
  stages.threads = threads;
  stages.stop = &stop;
  // Starts at a week no call reports, so the first call prints. std::exchange returns the previous
  // week, and a repeated week prints nothing.
  std::pair<int, int> shownWeek{-1, -1};
  stages.projecting = [&](int season, int week) {
    if (std::exchange(shownWeek, {season, week}) == std::pair{season, week}) return;
    Progress(ctx) << "\rprojecting season " << domain::YearOfSeason(season) << ", week " << week
                  << "   " << std::flush;
  };
  // 101 is no percentage a call can reach, so the first call prints. After that the line is
  // rewritten only when the whole percentage changes, and max(total, 1) keeps a zero total from
  // dividing by zero.
  size_t shownPercent = 101;
  stages.evaluating = [&](size_t done, size_t total) {
    const size_t percent = done * 100 / std::max<size_t>(total, 1);
    if (std::exchange(shownPercent, percent) == percent) return;
    Progress(ctx) << "\revaluated " << done << " of " << total << " groups          " << std::flush;
  };
  stages.testing = [&](size_t groups) {
    Progress(ctx) << "\rbootstrapping the p-values of " << groups << " groups          "
                  << std::flush;
  };
  handicap::SearchOutcome search;
  try {
    search = handicap::RunSearch(request, *K, stages);
  } catch (const std::runtime_error& e) {
    // Blanks the progress line before the error is thrown, so the error message does not share a
    // line with it.
    Progress(ctx) << "\r" << std::string(60, ' ') << "\r" << std::flush;
    throw ToolError(e.what());
  }
  Progress(ctx) << "\r" << std::string(60, ' ') << "\r" << std::flush;
  const handicap::ProjectionTable& table = search.table;
  const std::vector<handicap::GroupResult>& results = search.results;
  const std::vector<size_t>& order = search.order;
  const std::vector<double>& adjusted = search.adjustedP;
  const std::vector<handicap::HeldOutSeason>& heldOut = search.heldOut;
  const handicap::SearchPValues& p = search.pValues;
  const double heldWins = search.heldWins, heldLosses = search.heldLosses;
  const size_t trials = search.trials();
  // A stopped search still reports what it covered, but both output paths then exit with failure
  // status.
  if (search.stopped)
    ctx.err << "tallyhawk search: stopped after " << trials << " of " << search.groups
            << " groups; the figures below cover those\n";
  // A negative --top lists nothing, and the list never runs past the ranked order.
  const size_t listed = std::min<size_t>(order.size(), static_cast<size_t>(std::max(top, 0)));

  if (a.Flag("--json")) {
    handicap::JsonWriter j;
    j.BeginObject().Key("Trials").Int(static_cast<long long>(trials)).Key("Groups").BeginArray();
    for (size_t r = 0; r < listed; ++r) {
      // order maps ranks to indices in results, while adjusted is indexed by rank r itself.
      const handicap::GroupResult& g = results[order[r]];
      const domain::BettingFigures f = domain::Betting(g.TotalWins, g.TotalLosses);
      j.BeginObject();
      JsonMembers(j, table, g.members);
      j.Key("Wins").Number(g.TotalWins).Key("Losses").Number(g.TotalLosses);
      // ROI is null without a graded pick.
      j.Key("Units").Number(f.units).Key("ROI").Number(f.roi.value_or(NAN));
      j.Key("AdjustedP").Number(adjusted[r]);
      j.EndObject();
    }
    j.EndArray().Key("HeldOut").BeginObject().Key("Seasons").BeginArray();
    for (const auto& s : heldOut) {
      j.BeginObject().Key("Season").Int(domain::YearOfSeason(s.season));
      // s.group indexes results directly, not through order.
      JsonMembers(j, table, results[s.group].members);
      j.Key("Wins").Number(s.wins).Key("Losses").Number(s.losses);
      j.Key("Units").Number(domain::Units(s.wins, s.losses)).EndObject();
    }
    j.EndArray().Key("Wins").Number(heldWins).Key("Losses").Number(heldLosses);
    j.Key("Units").Number(domain::Units(heldWins, heldLosses));
    j.Key("ROI").Number(domain::ReturnOnRisk(heldWins, heldLosses).value_or(NAN)).EndObject();
    j.Key("RealityCheckP").Number(p.realityCheck).Key("SpaP").Number(p.spa).EndObject();
    ctx.out << j.str() << "\n";
    return search.stopped ? kExitFailure : kExitOk;
  }

  // The heading records the trial count, group size, seasons, handicapper and rule, with "group"
  // singular for one trial.
  ctx.out << trials << (trials == 1 ? " group of " : " groups of ") << *K << " from " << methodCount
          << " methods, seasons " << domain::YearOfSeason(firstSeason) << "-"
          << domain::YearOfSeason(lastSeason) << " (" << which << ", "
          << (request.rule.AVGVSCONSNS == 2 ? "consensus" : "average") << ", tolerates "
          << request.rule.DEVIATIONS << ")\n\n";
  ctx.out << "Rank  W-L        Units     ROI  Adjusted p  Members\n";
  for (size_t r = 0; r < listed; ++r) {
    const handicap::GroupResult& g = results[order[r]];
    const domain::BettingFigures f = domain::Betting(g.TotalWins, g.TotalLosses);
    std::ostringstream line;
    // Rank, W-L and members are left-aligned, and the figures are right-aligned in fixed widths.
    line << std::left << std::setw(6) << r + 1 << std::setw(9)
         << (Fixed(g.TotalWins, 0) + "-" + Fixed(g.TotalLosses, 0)) << std::right << std::setw(8)
         << Fixed(f.units, 1) << std::setw(8) << Percent(f.roi) << std::setw(12)
         << Fixed(adjusted[r], 3) << "  " << Members(table, g.members);
    ctx.out << line.str() << "\n";
  }
  ctx.out << "\nHeld out: each season bet with the group the same search ranks first on the "
             "other seasons\n";
  // An empty held-out list means either that nothing was evaluated or that the span has only one
  // season.
  if (heldOut.empty())
    ctx.out << (trials == 0 ? "  (no group was evaluated)\n"
                            : "  (a search over one season has no other season to search)\n");
  for (const auto& s : heldOut)
    ctx.out << "  " << domain::YearOfSeason(s.season) << "  " << std::left << std::setw(9)
            << (Fixed(s.wins, 0) + "-" + Fixed(s.losses, 0)) << std::right << std::setw(8)
            << Fixed(domain::Units(s.wins, s.losses), 1) << "  "
            << Members(table, results[s.group].members) << "\n";
  if (!heldOut.empty())
    ctx.out << "  total " << Fixed(heldWins, 0) << "-" << Fixed(heldLosses, 0) << ", "
            << Fixed(domain::Units(heldWins, heldLosses), 1) << " units, ROI "
            << Percent(domain::ReturnOnRisk(heldWins, heldLosses)) << "\n";
  ctx.out << "\nBest group against not betting, for a search of " << trials
          << " groups: Reality Check p " << Fixed(p.realityCheck, 3) << ", SPA p "
          << Fixed(p.spa, 3) << "\n";
  // The text output ends with the same exit status as the JSON output.
  return search.stopped ? kExitFailure : kExitOk;
}

}  // namespace

Command SearchCommand() {
  // The usage line lists every option that RunSearch accepts.
  return {"search",
          "search sides|totals (--methods score:NAME|power:NAME ... | --all-methods) --size K "
          "[--rule average|consensus] [--deviations N] [--seasons FIRST-LAST] [--top N] "
          "[--threads N] [--json]",
          "evaluate every group of K members from a set of methods, best by units",
          "Run in a data folder. Evaluates every group of K members drawn from the methods given\n"
          "(or every method of the handicap type) over the seasons (default: those the folder's\n"
          "settings give multi-season runs, 1986-1991 unless changed), as an ordinary run of\n"
          "each group would: --rule and --deviations set how the members' votes combine\n"
          "(default average, tolerating 10, as `group add` saves a group). Lists the best\n"
          "N groups by units (default 20) with W-L, units and ROI at -110 and the exact p against\n"
          "break-even adjusted (Holm) for the number of groups tried; then the held-out estimate\n"
          "(each season bet with the group the search over the other seasons ranks first) and\n"
          "the Reality Check and SPA p-values of the best group against not betting (stationary\n"
          "bootstrap of the weekly units, 1000 resamples, mean block 4 weeks, fixed seed). The\n"
          "groups evaluated are added to the method file's count of trials.\n"
          "Progress goes to standard error; Ctrl+C stops the search and prints what it has (exit\n"
          "status 1). --json prints one object: Trials, Groups, HeldOut, RealityCheckP, SpaP.\n"
          "See docs/search.md.\n",
          RunSearch};
}

}  // namespace tallyhawk::tools
