// `tallyhawk method`: adds a score or power method to the method file of a handicap
// type, deletes one, or lists them with their parameters, by the rules the method
// editors and the method picker of hcmain follow.
#include <string>

#include "arguments.h"
#include "command.h"
#include "data_folder.h"
#include "domain/methods.h"
#include "handicap/json_writer.h"
#include "method_group_args.h"
#include "store/record_store.h"
#include "store/tables.h"

namespace tallyhawk::tools {
namespace {

// The file slot that every RecordStore call in these commands uses. ListTable closes it after each
// table, so both tables can reuse it in turn.
constexpr int kFile = 1;
// Used for the defaults of --max-line (99) and --min-line (-99).
constexpr int16_t kNoLineLimit = 99;

// A template because score and power records share these four field names. The deviation limits
// default to 0 and 0.
template <class Record>
void SetLimits(Record& m, const Arguments& a) {
  m.MAXIMUMLINE = IntOption(a, "--max-line", kNoLineLimit);
  m.MINIMUMLINE = IntOption(a, "--min-line", -kNoLineLimit);
  m.MAXDEVIATIONLINE = IntOption(a, "--max-deviation", 0);
  m.MINDEVIATIONLINE = IntOption(a, "--min-deviation", 0);
}

// The name is right-trimmed for display. `replaced` only chooses between the words "replaced" and
// "added".
void Report(bool replaced, std::string_view table, std::string_view name, std::string_view db,
            ToolContext& ctx) {
  ctx.out << (replaced ? "replaced " : "added ") << table << " method '" << store::TrimRight(name)
          << "' in " << db << "\n";
}

// ctx.args still starts with "add", so positional()[1] is TYPE, [2] KIND and [3] NAME. The type
// and name are checked before the data folder is opened, so a bad argument fails without touching
// any file.
int Add(ToolContext& ctx) {
  Arguments a(ctx.args, {},
              {"--offvsdeff", "--games", "--points-per-unit", "--neutralize", "--max-line",
               "--min-line", "--max-deviation", "--min-deviation"});
  a.ExpectPositional(4, 4, "add TYPE KIND NAME");
  const std::string_view db = MethodFileFor(a.positional()[1]);
  const std::string& kind = a.positional()[2];
  const std::string name = CheckName("the method", a.positional()[3], 19);
  // Checked here too: the tool's score methods keep the name they are given.
  if (domain::IsNotInUse(name))
    throw ToolError(domain::RefusalText(domain::SaveResult::kNameNotInUse, "method", name));
  RequireDataFolder(ctx.workDir);
  store::RecordStore store(ctx.workDir);
  if (kind == "score") {
    // Options of the other kind are rejected, not ignored, so a mistyped command does not quietly
    // save defaults.
    if (a.Value("--points-per-unit") || a.Value("--neutralize")) {
      throw UsageError("--points-per-unit and --neutralize belong to power methods");
    }
    // The tool names score methods freely (the editors name them from their values).
    store::ScoreMethodRecord m;
    m.METHODNAME = name;
    m.OFFVSDEFF = IntOption(a, "--offvsdeff", 1);
    m.GAMESTOCONSIDER = IntOption(a, "--games", 3);
    SetLimits(m, a);
    // InsertOrReplace's result is used as the `replaced` flag, so Report says "replaced" when a
    // method of that name was already there.
    Report(domain::InsertOrReplace(store, kFile, db, store::kScoreDesignTable,
                                   store::kScoreMethodByDescription, name, m),
           store::kScoreDesignTable, name, db, ctx);
  } else if (kind == "power") {
    if (a.Value("--games")) throw UsageError("--games belongs to score methods");
    store::PowerMethodRecord m;
    m.METHODNAME = name;
    m.OFFVSDEFF = IntOption(a, "--offvsdeff", 1);
    m.POINTSPERUNIT = IntOption(a, "--points-per-unit", 10);
    m.NEUTRALIZEPOWER = IntOption(a, "--neutralize", 0);
    SetLimits(m, a);
    // Saved as the power method editor saves the method it was opened on.
    const domain::SaveResult saved = domain::SavePowerMethod(store, kFile, db, m, name);
    // SavePowerMethod may refuse; RefusalText turns the refusal into the error text, and nothing
    // is reported as saved.
    if (!domain::Saved(saved)) throw ToolError(domain::RefusalText(saved, "power method", name));
    Report(saved == domain::SaveResult::kReplaced, store::kPowerDesignTable, name, db, ctx);
  } else {
    throw UsageError("the method kind is 'score' or 'power', not '" + kind + "'");
  }
  return kExitOk;
}

// The method type `delete` works on: the one --score or --power names, else the one
// table that holds the name.
std::string_view DeletedType(const Arguments& a, store::RecordStore& store, std::string_view db,
                             const std::string& name) {
  // An explicit --score or --power skips the lookup. Without either, both tables are searched: a
  // name in both, or in neither, is an error, and only a name in exactly one table picks its type.
  if (a.Flag("--score") && a.Flag("--power")) {
    throw UsageError("--score and --power exclude each other");
  }
  if (a.Flag("--score")) return domain::kScoreMethod;
  if (a.Flag("--power")) return domain::kPowerMethod;
  const bool score = domain::MethodExists(store, kFile, db, domain::kScoreMethod, name);
  const bool power = domain::MethodExists(store, kFile, db, domain::kPowerMethod, name);
  if (score && power) {
    throw ToolError("both a score and a power method are named '" + name + "' in " +
                    std::string(db) + ": say which with --score or --power");
  }
  if (!score && !power) {
    throw ToolError("there is no method '" + name + "' in " + std::string(db) +
                    " ('tallyhawk method list " + a.positional()[1] + "' lists them)");
  }
  return score ? domain::kScoreMethod : domain::kPowerMethod;
}

int Delete(ToolContext& ctx) {
  Arguments a(ctx.args, {"--score", "--power"}, {});
  a.ExpectPositional(3, 3, "delete TYPE NAME");
  const std::string_view db = MethodFileFor(a.positional()[1]);
  const std::string& name = a.positional()[2];
  RequireDataFolder(ctx.workDir);
  store::RecordStore store(ctx.workDir);
  const std::string_view type = DeletedType(a, store, db, name);
  const std::string kind = type == domain::kScoreMethod ? "score" : "power";
  // kNotFound gets its own message. Any other outcome that is not a deletion is a refusal whose
  // text RefusalText supplies.
  const domain::DeleteOutcome o = domain::DeleteMethod(store, db, type, name);
  if (o.result == domain::DeleteOutcome::kNotFound) {
    throw ToolError("there is no " + kind + " method '" + name + "' in " + std::string(db));
  }
  if (!o.deleted()) throw ToolError(domain::RefusalText(o, name) + " Nothing was deleted.");
  ctx.out << "deleted " << kind << " method '" << name << "' from " << db << "\n";
  return kExitOk;
}

// One method's parameters, as `method add` takes them.
struct Parameter {
  const char* option;  // "--games"
  const char* key;     // "games", in the JSON
  int16_t value;
};

// The order here is the order of the output. Each key is the option without its dashes, with '-'
// written as '_'.
std::vector<Parameter> Parameters(const store::ScoreMethodRecord& m) {
  return {{"--offvsdeff", "offvsdeff", m.OFFVSDEFF},
          {"--games", "games", m.GAMESTOCONSIDER},
          {"--max-deviation", "max_deviation", m.MAXDEVIATIONLINE},
          {"--min-deviation", "min_deviation", m.MINDEVIATIONLINE},
          {"--max-line", "max_line", m.MAXIMUMLINE},
          {"--min-line", "min_line", m.MINIMUMLINE}};
}

// The power list puts offvsdeff first and the four limits last, as the score list does, with its
// own two values in between.
std::vector<Parameter> Parameters(const store::PowerMethodRecord& m) {
  return {{"--offvsdeff", "offvsdeff", m.OFFVSDEFF},
          {"--points-per-unit", "points_per_unit", m.POINTSPERUNIT},
          {"--neutralize", "neutralize", m.NEUTRALIZEPOWER},
          {"--max-deviation", "max_deviation", m.MAXDEVIATIONLINE},
          {"--min-deviation", "min_deviation", m.MINDEVIATIONLINE},
          {"--max-line", "max_line", m.MAXIMUMLINE},
          {"--min-line", "min_line", m.MINIMUMLINE}};
}

// Every method of one table in the order of its name index: one line each, the kind,
// the name and the options that would make it again, or one JSON object each.
template <class Record>
void ListTable(store::RecordStore& store, std::string_view db, std::string_view methodType,
               const char* kind, ToolContext& ctx, handicap::JsonWriter* json) {
  // Opens the table with the record's layout and walks the name index. One Record is reused for
  // every row, filled by Retrieve.
  const domain::MethodTable t = domain::MethodTableOf(methodType);
  store.OpenTable(db, t.table, kFile, Record::kLayout);
  store.SetIndex(kFile, t.index);
  Record m;
  for (store.MoveFirst(kFile); !store.AtEnd(kFile); store.MoveNext(kFile)) {
    store.Retrieve(kFile, m);
    // The JSON branch ends with continue, so each method is written either as an object or as a
    // text line, never both.
    if (json) {
      json->BeginObject().Key("kind").String(kind).Key("name").String(m.METHODNAME.trimmed());
      for (const Parameter& p : Parameters(m)) json->Key(p.key).Int(p.value);
      json->EndObject();
      continue;
    }
    // A text line looks like "score  Trend  --offvsdeff 1 --games 3 ...": two spaces after the
    // kind, and the name followed by a space before each " option value".
    ctx.out << kind << "  " << m.METHODNAME.trimmed() << " ";
    for (const Parameter& p : Parameters(m)) ctx.out << " " << p.option << " " << p.value;
    ctx.out << "\n";
  }
  store.CloseTable(kFile);
}

int List(ToolContext& ctx) {
  Arguments a(ctx.args, {"--json"}, {});
  a.ExpectPositional(2, 2, "list TYPE");
  const std::string_view db = MethodFileFor(a.positional()[1]);
  RequireDataFolder(ctx.workDir);
  store::RecordStore store(ctx.workDir);
  handicap::JsonWriter json;
  // A null writer selects text output. With --json, score and power methods go into one array,
  // printed only after both tables are read.
  handicap::JsonWriter* out = a.Flag("--json") ? &json : nullptr;
  if (out) out->BeginArray();
  ListTable<store::ScoreMethodRecord>(store, db, domain::kScoreMethod, "score", ctx, out);
  ListTable<store::PowerMethodRecord>(store, db, domain::kPowerMethod, "power", ctx, out);
  if (out) ctx.out << out->EndArray().str() << "\n";
  return kExitOk;
}

}  // namespace

Command MethodCommand() {
  return {
      "method",
      "method add sides|totals score|power NAME [OPTIONS] | method delete sides|totals NAME "
      "[--score|--power] | method list sides|totals [--json]",
      "add, delete or list the handicapping methods of a method file",
      "  TYPE sides works on nfl.db2, totals on nfl.db3. A method of the same name is\n"
      "  replaced, as the method editors of hcmain do. NAME has at most 19 characters;\n"
      "  a power method is not named 'Default' (the name of a new one in hcmain).\n"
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
      "    --neutralize N      1 adjusts the visiting team's ratings (default 0)\n"
      "\n"
      "  delete: a method that a group of the same method file lists is kept (exit 1,\n"
      "  naming the group). A name that both a score and a power method have needs\n"
      "  --score or --power.\n"
      "  list: one method a line, its kind, name and the options that make it again;\n"
      "  --json writes one array of objects (kind, name and the values) instead.\n",
      [](ToolContext& ctx) {
        // RunSubcommand picks Add, Delete or List by the first argument and passes ctx unchanged.
        return RunSubcommand(ctx, {Add, Delete, List});
      },
  };
}

}  // namespace tallyhawk::tools
