// `tallyhawk method`: adds a score or power method to the method file of a handicap
// type, or lists them, the way the method editors of hcmain save one (insert, or
// replace the method of the same name).
#include <string>

#include "arguments.h"
#include "command.h"
#include "data_folder.h"
#include "domain/methods.h"
#include "method_group_args.h"
#include "store/record_store.h"
#include "store/tables.h"

namespace tallyhawk::tools {
namespace {

constexpr int kFile = 1;
constexpr int16_t kNoLineLimit = 99;

template <class Record>
void SaveMethod(store::RecordStore& store, std::string_view db, std::string_view table,
                std::string_view index, const Record& method, ToolContext& ctx) {
  const bool replace =
      domain::InsertOrReplace(store, kFile, db, table, index, method.METHODNAME.view(), method);
  ctx.out << (replace ? "replaced " : "added ") << table << " method '"
          << method.METHODNAME.trimmed() << "' in " << db << "\n";
}

template <class Record>
void SetLimits(Record& m, const Arguments& a) {
  m.MAXIMUMLINE = IntOption(a, "--max-line", kNoLineLimit);
  m.MINIMUMLINE = IntOption(a, "--min-line", -kNoLineLimit);
  m.MAXDEVIATIONLINE = IntOption(a, "--max-deviation", 0);
  m.MINDEVIATIONLINE = IntOption(a, "--min-deviation", 0);
}

int Add(ToolContext& ctx) {
  Arguments a(ctx.args, {},
              {"--offvsdeff", "--games", "--points-per-unit", "--neutralize", "--max-line",
               "--min-line", "--max-deviation", "--min-deviation"});
  a.ExpectPositional(4, 4, "add TYPE KIND NAME");
  const std::string_view db = MethodFileFor(a.positional()[1]);
  const std::string& kind = a.positional()[2];
  const std::string name = CheckName("the method", a.positional()[3], 19);
  RequireDataFolder(ctx.workDir);
  store::RecordStore store(ctx.workDir);
  if (kind == "score") {
    if (a.Value("--points-per-unit") || a.Value("--neutralize")) {
      throw UsageError("--points-per-unit and --neutralize belong to power methods");
    }
    store::ScoreMethodRecord m;
    m.METHODNAME = name;
    m.OFFVSDEFF = IntOption(a, "--offvsdeff", 1);
    m.GAMESTOCONSIDER = IntOption(a, "--games", 3);
    SetLimits(m, a);
    SaveMethod(store, db, store::kScoreDesignTable, store::kScoreMethodByDescription, m, ctx);
  } else if (kind == "power") {
    if (a.Value("--games")) throw UsageError("--games belongs to score methods");
    store::PowerMethodRecord m;
    m.METHODNAME = name;
    m.OFFVSDEFF = IntOption(a, "--offvsdeff", 1);
    m.POINTSPERUNIT = IntOption(a, "--points-per-unit", 10);
    m.NEUTRALIZEPOWER = IntOption(a, "--neutralize", 0);
    SetLimits(m, a);
    SaveMethod(store, db, store::kPowerDesignTable, store::kPowerMethodByDescription, m, ctx);
  } else {
    throw UsageError("the method kind is 'score' or 'power', not '" + kind + "'");
  }
  return kExitOk;
}

template <class Record>
void ListTable(store::RecordStore& store, std::string_view db, std::string_view table,
               std::string_view index, const char* kind, ToolContext& ctx) {
  store.OpenTable(db, table, kFile, Record::kLayout);
  store.SetIndex(kFile, index);
  Record m;
  for (store.MoveFirst(kFile); !store.AtEnd(kFile); store.MoveNext(kFile)) {
    store.Retrieve(kFile, m);
    ctx.out << kind << "  " << m.METHODNAME.trimmed() << "\n";
  }
  store.CloseTable(kFile);
}

int List(ToolContext& ctx) {
  Arguments a(ctx.args, {}, {});
  a.ExpectPositional(2, 2, "list TYPE");
  const std::string_view db = MethodFileFor(a.positional()[1]);
  RequireDataFolder(ctx.workDir);
  store::RecordStore store(ctx.workDir);
  ListTable<store::ScoreMethodRecord>(store, db, store::kScoreDesignTable,
                                      store::kScoreMethodByDescription, "score", ctx);
  ListTable<store::PowerMethodRecord>(store, db, store::kPowerDesignTable,
                                      store::kPowerMethodByDescription, "power", ctx);
  return kExitOk;
}

}  // namespace

Command MethodCommand() {
  return {
      "method",
      "method add sides|totals score|power NAME [OPTIONS] | method list sides|totals",
      "add a handicapping method to a method file, or list the methods",
      "  TYPE sides works on nfl.db2, totals on nfl.db3. A method of the same name is\n"
      "  replaced, as the method editors of hcmain do. NAME has at most 19 characters.\n"
      "\n"
      "  score and power methods:\n"
      "    --offvsdeff N       1 both parts, 2 offence only, 3 defence only (score\n"
      "                        methods: other values are the offence weight in percent)\n"
      "                        (default 1)\n"
      "    --max-line N        vote only on games whose line is at most N (default 99)\n"
      "    --min-line N        vote only on games whose line is at least N (default -99)\n"
      "    --min-deviation N   the deviation window of a consensus group, in points\n"
      "    --max-deviation N   from the line (default 0 and 0: no window)\n"
      "  score methods:\n"
      "    --games N           look back at N + 1 earlier games of each team (default 3)\n"
      "  power methods:\n"
      "    --points-per-unit N points per rating unit (default 10)\n"
      "    --neutralize N      1 adjusts the visiting team's ratings (default 0)\n",
      [](ToolContext& ctx) { return RunAddOrList(ctx, Add, List); },
  };
}

}  // namespace tallyhawk::tools
