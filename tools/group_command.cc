// `tallyhawk group`: adds a group of up to ten methods to the method file of a
// handicap type, deletes one, or lists them with their members, by the rules of the
// group editor and the group picker of hcmain (insert, or replace the group of the
// same name; week window 1 to 22).
#include <string>
#include <vector>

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

// The file number under which this command opens the method file's tables, both directly and
// through the domain calls it makes.
constexpr int kFile = 1;

struct Member {
  std::string kind;  // "SCORE" or "POWER"
  std::string name;
};

// "score:NAME" or "power:NAME".
Member ParseMember(const std::string& text) {
  size_t colon = text.find(':');
  // Without a colon the kind is empty and is refused below, so substr(colon + 1) runs only when a
  // colon was found; "score:" yields an empty name, which is left to CheckName.
  std::string kind = text.substr(0, colon == std::string::npos ? 0 : colon);
  if (kind != "score" && kind != "power") {
    throw UsageError("a member is score:NAME or power:NAME, not '" + text + "'");
  }
  // The kind is stored in the domain's own spelling, and the name is checked against a limit of
  // 19.
  return {std::string(kind == "score" ? domain::kScoreMethod : domain::kPowerMethod),
          CheckName("the method", text.substr(colon + 1), 19)};
}

int Add(ToolContext& ctx) {
  // The first list holds flags and the second holds options that take a value, such as
  // --deviations N.
  Arguments a(ctx.args, {"--average", "--consensus"}, {"--deviations"});
  // The count includes the word "add", so 4 to 13 means TYPE, NAME and 1 to 10 members; for
  // example, "add sides Core score:A power:B" gives 5.
  a.ExpectPositional(4, 13, "add TYPE NAME and 1 to 10 members");
  const std::vector<std::string>& positional = a.positional();
  if (a.Flag("--average") && a.Flag("--consensus")) {
    throw UsageError("--average and --consensus exclude each other");
  }
  // TYPE is mapped to its database before the data folder is checked, so usage errors are reported
  // first.
  const std::string_view db = MethodFileFor(positional[1]);
  const std::string name = CheckName("the group", positional[2], 21);
  if (store::TextEqual(name, domain::kDefaultName)) {
    throw UsageError("'Default' is the placeholder of a new group: choose another name");
  }
  RequireDataFolder(ctx.workDir);
  store::RecordStore store(ctx.workDir);

  // Every member is checked before anything is saved, so a single unknown method leaves the method
  // file unchanged.
  std::vector<Member> parsed;
  for (size_t i = 3; i < positional.size(); ++i) {
    Member m = ParseMember(positional[i]);
    if (!domain::MethodExists(store, kFile, db, m.kind, m.name)) {
      throw ToolError("there is no " + m.kind + " method '" + m.name + "' in " + std::string(db) +
                      ": add it first with 'tallyhawk method add'");
    }
    parsed.push_back(std::move(m));
  }
  std::vector<domain::GroupMember> members;
  for (const Member& m : parsed) members.push_back({m.kind, m.name});
  // Consensus is stored as 2 and averaging as 1, the same values that Combination reads back;
  // --deviations defaults to 10.
  store::GroupRecord g =
      domain::GroupOfMembers(name, a.Flag("--consensus") ? 2 : 1,
                             static_cast<int16_t>(IntOption(a, "--deviations", 10)), members);

  // Saved as the group editor saves the group it was opened on.
  const domain::SaveResult saved = domain::SaveGroup(store, kFile, db, g, name);
  if (!domain::Saved(saved)) throw ToolError(domain::RefusalText(saved, "group", name));
  // The member count printed is the number of member arguments as given.
  ctx.out << (saved == domain::SaveResult::kReplaced ? "replaced" : "added") << " group '"
          << g.DESCRIPTION.trimmed() << "' with " << positional.size() - 3 << " members in " << db
          << "\n";
  return kExitOk;
}

int Delete(ToolContext& ctx) {
  Arguments a(ctx.args, {}, {});
  a.ExpectPositional(3, 3, "delete TYPE NAME");
  const std::string_view db = MethodFileFor(a.positional()[1]);
  // The name is passed on exactly as typed; DeleteGroup does the matching.
  const std::string& name = a.positional()[2];
  RequireDataFolder(ctx.workDir);
  store::RecordStore store(ctx.workDir);
  const domain::DeleteOutcome o = domain::DeleteGroup(store, db, name);
  // Not-found is checked before the other refusals, so its message can point to the list
  // subcommand.
  if (o.result == domain::DeleteOutcome::kNotFound) {
    throw ToolError("there is no group '" + name + "' in " + std::string(db) +
                    " ('tallyhawk group list " + a.positional()[1] + "' lists them)");
  }
  // Any other refusal, such as the Default group or a group high in the week standings, keeps the
  // group in place.
  if (!o.deleted()) throw ToolError(domain::RefusalText(o, name) + " Nothing was deleted.");
  ctx.out << "deleted group '" << name << "' from " << db << "\n";
  return kExitOk;
}

// How the handicappers combine the members' votes (AVGVSCONSNS).
std::string Combination(int16_t avgVsConsensus) {
  // Any value other than 1 or 2 is shown with its number instead of failing the listing.
  if (avgVsConsensus == 1) return "averaging";
  if (avgVsConsensus == 2) return "consensus";
  return "no rule (" + std::to_string(avgVsConsensus) + ")";
}

// Every group in name order: a line with its name, rule and tolerated dissent, then
// one line per member slot in use (slot, method type, method name); or JSON.
int List(ToolContext& ctx) {
  Arguments a(ctx.args, {"--json"}, {});
  a.ExpectPositional(2, 2, "list TYPE");
  const std::string_view db = MethodFileFor(a.positional()[1]);
  RequireDataFolder(ctx.workDir);
  store::RecordStore store(ctx.workDir);
  // The table is opened directly here and closed at the end; the name index supplies the name
  // order.
  store.OpenTable(db, store::kGroupTable, kFile, store::GroupRecord::kLayout);
  store.SetIndex(kFile, store::kGroupByName);
  const bool asJson = a.Flag("--json");
  handicap::JsonWriter json;
  json.BeginArray();
  store::GroupRecord g;
  // In JSON mode each group's object and its members array stay open until the slot loop has
  // finished.
  for (store.MoveFirst(kFile); !store.AtEnd(kFile); store.MoveNext(kFile)) {
    store.Retrieve(kFile, g);
    if (asJson) {
      json.BeginObject()
          .Key("name")
          .String(g.DESCRIPTION.trimmed())
          .Key("combination")
          .String(Combination(g.AVGVSCONSNS))
          .Key("deviations")
          .Int(g.DEVIATIONS)
          .Key("members")
          .BeginArray();
    } else {
      ctx.out << g.DESCRIPTION.trimmed() << "  " << Combination(g.AVGVSCONSNS) << ", tolerates "
              << g.DEVIATIONS << "\n";
    }
    // "NOT IN USE" slots hold no member; a blank slot is listed: it still votes.
    for (int slot = 1; slot < store::GroupRecord::kSlots; ++slot) {
      // Slot 0 is never read: slots run from 1 to kSlots - 1.
      if (domain::IsNotInUse(g.METHODUSED[slot].view())) continue;
      if (asJson) {
        json.BeginObject()
            .Key("slot")
            .Int(slot)
            .Key("type")
            .String(g.METHODTYPE[slot].trimmed())
            .Key("method")
            .String(g.METHODUSED[slot].trimmed())
            .EndObject();
      } else {
        // Padding the type to 5 keeps the method names aligned whether the type is SCORE or POWER.
        ctx.out << "  " << slot << "  " << store::PadTo(g.METHODTYPE[slot].view(), 5) << "  "
                << g.METHODUSED[slot].trimmed() << "\n";
      }
    }
    // Closes the members array and the group object that were opened for this group.
    if (asJson) json.EndArray().EndObject();
  }
  store.CloseTable(kFile);
  // The array is printed only after every group has been read, so a file with no groups still
  // prints an empty array.
  if (asJson) ctx.out << json.EndArray().str() << "\n";
  return kExitOk;
}

}  // namespace

Command GroupCommand() {
  return {
      "group",
      "group add sides|totals NAME MEMBER... [OPTIONS] | group delete sides|totals NAME | "
      "group list sides|totals [--json]",
      "add, delete or list the groups of methods that vote together",
      "  TYPE sides works on nfl.db2, totals on nfl.db3. A group of the same name is\n"
      "  replaced, as the group editor of hcmain does. NAME has at most 21 characters\n"
      "  and is not 'Default'. Each MEMBER is score:NAME or power:NAME, a method that\n"
      "  'tallyhawk method add' made in the same method file; 1 to 10 members.\n"
      "\n"
      "    --average           the group projects the mean of its votes (the default)\n"
      "    --consensus         the group projects the mean of the majority's votes and\n"
      "                        applies the members' deviation windows\n"
      "    --deviations N      the most dissenting members the group tolerates\n"
      "                        (default 10)\n"
      "\n"
      "  delete: the group 'Default', and a group above 51 percent in one of the week\n"
      "  standings WEEK1 to WEEK21, are kept (exit 1, saying why).\n"
      "  list: per group a line with its name, how it combines the votes and how many\n"
      "  dissenting members it tolerates, then one line per member slot in use (slot,\n"
      "  SCORE or POWER, method name); --json writes one array of objects instead.\n",
      [](ToolContext& ctx) {
        // Add, Delete and List each count the subcommand word as their first positional argument.
        return RunSubcommand(ctx, {Add, Delete, List});
      },
  };
}

}  // namespace tallyhawk::tools
