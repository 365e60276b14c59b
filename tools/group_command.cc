// `tallyhawk group`: adds a group of up to ten methods to the method file of a
// handicap type, or lists the groups, the way the group editor of hcmain saves one
// (insert, or replace the group of the same name; week window 1 to 22).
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

struct Member {
  std::string kind;  // "SCORE" or "POWER"
  std::string name;
};

// "score:NAME" or "power:NAME".
Member ParseMember(const std::string& text) {
  size_t colon = text.find(':');
  std::string kind = text.substr(0, colon == std::string::npos ? 0 : colon);
  if (kind != "score" && kind != "power") {
    throw UsageError("a member is score:NAME or power:NAME, not '" + text + "'");
  }
  return {std::string(kind == "score" ? domain::kScoreMethod : domain::kPowerMethod), CheckName("the method", text.substr(colon + 1), 19)};
}

template <class Record>
bool MethodExists(store::RecordStore& store, std::string_view db, std::string_view table,
                  std::string_view index, const std::string& name) {
  store.OpenTable(db, table, kFile, Record::kLayout);
  store.SetIndex(kFile, index);
  store.SeekEqual(kFile, {name});
  const bool found = !store.AtEnd(kFile);
  store.CloseTable(kFile);
  return found;
}

int Add(ToolContext& ctx) {
  Arguments a(ctx.args, {"--average", "--consensus"}, {"--deviations"});
  a.ExpectPositional(4, 13, "add TYPE NAME and 1 to 10 members");
  const std::vector<std::string>& positional = a.positional();
  if (a.Flag("--average") && a.Flag("--consensus")) {
    throw UsageError("--average and --consensus exclude each other");
  }
  const std::string_view db = MethodFileFor(positional[1]);
  const std::string name = CheckName("the group", positional[2], 21);
  if (store::TextEqual(name, domain::kDefaultName)) {
    throw UsageError("'Default' is the placeholder of a new group: choose another name");
  }
  RequireDataFolder(ctx.workDir);
  store::RecordStore store(ctx.workDir);

  store::GroupRecord g;
  g.DESCRIPTION = name;
  g.BEGINNINGYEAR = domain::kGroupBeginningYear;
  g.BEGINNINGWEEK = domain::kGroupBeginningWeek;
  g.ENDINGWEEK = domain::kGroupEndingWeek;
  g.AVGVSCONSNS = a.Flag("--consensus") ? 2 : 1;
  g.DEVIATIONS = IntOption(a, "--deviations", 10);
  for (int slot = 1; slot < store::GroupRecord::kSlots; ++slot) g.METHODUSED[slot] = domain::kNotInUse;
  for (size_t i = 3; i < positional.size(); ++i) {
    Member m = ParseMember(positional[i]);
    const bool exists =
        m.kind == domain::kScoreMethod
            ? MethodExists<store::ScoreMethodRecord>(store, db, store::kScoreDesignTable,
                                                     store::kScoreMethodByDescription, m.name)
            : MethodExists<store::PowerMethodRecord>(store, db, store::kPowerDesignTable,
                                                     store::kPowerMethodByDescription, m.name);
    if (!exists) {
      throw ToolError("there is no " + m.kind + " method '" + m.name + "' in " + std::string(db) +
                      ": add it first with 'tallyhawk method add'");
    }
    const int slot = static_cast<int>(i) - 2;
    g.METHODTYPE[slot] = m.kind;
    g.METHODUSED[slot] = m.name;
  }

  const bool replace =
      domain::InsertOrReplace(store, kFile, db, store::kGroupTable, store::kGroupByName, name, g);
  ctx.out << (replace ? "replaced" : "added") << " group '" << g.DESCRIPTION.trimmed() << "' with "
          << positional.size() - 3 << " members in " << db << "\n";
  return kExitOk;
}

int List(ToolContext& ctx) {
  Arguments a(ctx.args, {}, {});
  a.ExpectPositional(2, 2, "list TYPE");
  const std::string_view db = MethodFileFor(a.positional()[1]);
  RequireDataFolder(ctx.workDir);
  store::RecordStore store(ctx.workDir);
  store.OpenTable(db, store::kGroupTable, kFile, store::GroupRecord::kLayout);
  store.SetIndex(kFile, store::kGroupByName);
  store::GroupRecord g;
  for (store.MoveFirst(kFile); !store.AtEnd(kFile); store.MoveNext(kFile)) {
    store.Retrieve(kFile, g);
    ctx.out << g.DESCRIPTION.trimmed() << ":";
    for (int slot = 1; slot < store::GroupRecord::kSlots; ++slot) {
      if (domain::IsNotInUse(g.METHODUSED[slot].view())) continue;
      ctx.out << "  " << g.METHODTYPE[slot].trimmed() << " " << g.METHODUSED[slot].trimmed();
    }
    ctx.out << "\n";
  }
  store.CloseTable(kFile);
  return kExitOk;
}

}  // namespace

Command GroupCommand() {
  return {
      "group",
      "group add sides|totals NAME MEMBER... [OPTIONS] | group list sides|totals",
      "add a group of methods that vote together, or list the groups",
      "  TYPE sides works on nfl.db2, totals on nfl.db3. A group of the same name is\n"
      "  replaced, as the group editor of hcmain does. NAME has at most 21 characters\n"
      "  and is not 'Default'. Each MEMBER is score:NAME or power:NAME, a method that\n"
      "  'tallyhawk method add' made in the same method file; 1 to 10 members.\n"
      "\n"
      "    --average           the group projects the mean of its votes (the default)\n"
      "    --consensus         the group projects the mean of the majority's votes and\n"
      "                        applies the members' deviation windows\n"
      "    --deviations N      the most dissenting members the group tolerates\n"
      "                        (default 10)\n",
      [](ToolContext& ctx) { return RunAddOrList(ctx, Add, List); },
  };
}

}  // namespace tallyhawk::tools
