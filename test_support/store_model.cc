/*
 * Checks a RecordStore's TempSort table against a plain model, one chosen operation at a time. The
 * model keeps rows in insertion order, each with a sequence number, and an index order is a stable
 * sort of that vector, cached until the next change. Each file number has a model cursor that
 * remembers only the sequence number of its row. The cursor is re-placed before and after every
 * operation, so it follows an updated row and moves to the successor of a row deleted through the
 * other number. Step then compares each number's ends and current record with the model, and
 * ReadBack reopens the file and compares its orders.
 */
#include "test_support/store_model.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "store/record_store.h"
#include "store/tables.h"

namespace tallyhawk::testing {
namespace {

using namespace store;

// The test's indexes: a text, two numbers, and text-number-text with ties everywhere.
const std::map<std::string, std::vector<std::string_view>> kIndexes = {
    {"ByHome", {"HOME"}},
    {std::string(kSortByZandDifference), {"Z", "DIFFERENCE"}},
    {"ByVisitorZHome", {"VISITOR", "Z", "HOME"}},
};

// Each record carries a unique tag in PROJECTION, so a retrieved record is identified.
struct ModelRow {
  // Breaks ties: rows equal on every index field come in seq order, through the stable sort and
  // PlaceOf.
  long seq;  // insertion order
  TempSortRecord rec;
};

struct Value {  // a key value in the model: text or number
  bool text;
  std::string s;
  double d;
};

Value FieldValue(const TempSortRecord& r, std::string_view field) {
  if (field == "HOME") return {true, std::string(r.HOME.trimmed()), 0};
  if (field == "VISITOR") return {true, std::string(r.VISITOR.trimmed()), 0};
  if (field == "Z") return {false, "", r.Z};
  return {false, "", r.DIFFERENCE};
}

int Compare(const Value& a, const Value& b) {
  if (a.text) {
    std::string x = a.s, y = b.s;  // trailing blanks never count
    while (!x.empty() && x.back() == ' ') x.pop_back();
    while (!y.empty() && y.back() == ' ') y.pop_back();
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  return a.d < b.d ? -1 : (b.d < a.d ? 1 : 0);
}

// Only the first key.size() fields count, so a one-value key on ByVisitorZHome matches every row
// with that VISITOR, whatever its Z and HOME.
int CompareKey(const TempSortRecord& r, const std::vector<std::string_view>& fields,
               const std::vector<Value>& key) {
  for (size_t i = 0; i < key.size(); ++i)
    if (int c = Compare(FieldValue(r, fields[i]), key[i])) return c;
  return 0;
}

struct Model {
  std::vector<ModelRow> rows;
  std::map<long, TempSortRecord> deleted;  // last contents of deleted rows
  long nextSeq = 1;
  mutable std::map<std::string, std::vector<ModelRow>> orders;  // cache; Changed() clears it

  void Changed() { orders.clear(); }
  // Copies rows into the cache and stable-sorts them, while the empty index stays in insertion
  // order. The returned reference survives later Ordered calls, because map inserts move no
  // element, but it does not survive Changed().
  const std::vector<ModelRow>& Ordered(const std::string& index) const {
    auto cached = orders.find(index);
    if (cached != orders.end()) return cached->second;
    std::vector<ModelRow>& out = orders[index] = rows;
    if (index.empty()) return out;
    const auto& fields = kIndexes.at(index);
    std::stable_sort(out.begin(), out.end(), [&](const ModelRow& a, const ModelRow& b) {
      for (std::string_view f : fields)
        if (int c = Compare(FieldValue(a.rec, f), FieldValue(b.rec, f))) return c < 0;
      return false;
    });
    return out;
  }
  // The position of the first row at or after (record, seq) in the index order.
  size_t PlaceOf(const std::string& index, const TempSortRecord& rec, long seq) const {
    const std::vector<ModelRow>& order = Ordered(index);
    const auto* fields = index.empty() ? nullptr : &kIndexes.at(index);
    for (size_t i = 0; i < order.size(); ++i) {
      int c = 0;
      if (fields)
        for (std::string_view f : *fields)
          if ((c = Compare(FieldValue(order[i].rec, f), FieldValue(rec, f)))) break;
      // The first row above rec, or equal to it on every field with a seq not below, wins; for the
      // empty index only seq counts. Example: with seqs 1, 2 and 4 left and seq 3 deleted, the
      // result is position 2, the row with seq 4.
      if (c > 0 || (c == 0 && order[i].seq >= seq)) return i;
    }
    return order.size();
  }
};

struct ModelCursor {
  enum { Beginning, On, End } state = End;
  std::string index;
  long seq = 0;

  void Place(const Model& m, size_t pos) {
    const std::vector<ModelRow>& order = m.Ordered(index);
    if (pos < order.size()) {
      state = On;
      seq = order[pos].seq;
    } else {
      state = End;
    }
  }
  // Where the current row is now; a row deleted meanwhile gives way to its successor.
  std::optional<size_t> Position(const Model& m) const {
    if (state != On) return std::nullopt;
    for (const ModelRow& r : m.rows)
      if (r.seq == seq) return m.PlaceOf(index, r.rec, seq);
    // A seq missing from rows is looked up in deleted, whose old contents still locate the
    // successor; at() throws if the seq is in neither.
    return m.PlaceOf(index, m.deleted.at(seq), seq);
  }
  // Runs before and after each operation, so the cursor follows its row when an update moves it
  // and steps on when the other number deletes it. A cursor that is not On stays put.
  void Refind(const Model& m) {
    if (auto pos = Position(m)) Place(m, *pos);
  }
};

const char* kHomes[] = {"A", "AB", "B", "B A", "C"};
const char* kVisitors[] = {"X", "Y"};
const double kZs[] = {-1, 0, 0.5, 2};
const double kDifferences[] = {0, 1, 3};
// Some keys are held by no record in their field ("", "BA", "Z", -2, 0.25), and some padded ones
// equal a stored text ("AB   ", "Y "). Seeks therefore land between rows, past the ends and on
// ties.
const char* kTextKeys[] = {"", "A", "AB", "AB   ", "B", "BA", "B A", "X", "Y ", "Z"};
const double kNumberKeys[] = {-2, -1, 0, 0.25, 0.5, 1, 2, 3};

template <class T, size_t N>
const T& Pick(const std::function<unsigned(unsigned)>& choose, const T (&choices)[N]) {
  return choices[choose(N) % N];
}

// Runs `call`; true when it threw StoreError.
template <class F>
bool Throws(F&& call) {
  try {
    call();
  } catch (const StoreError&) {
    return true;
  }
  return false;
}

}  // namespace

struct StoreModelRun::State {
  std::filesystem::path folder;
  Model model;
  std::optional<RecordStore> store;
  ModelCursor cursors[3];
  // Never reset, so every inserted tag stays unique even after a rollback; tag 0 appears only in
  // records that an Update must refuse.
  double nextTag = 1;
  long step = 0;
  std::optional<std::vector<ModelRow>> batchStart;  // the rows when the open batch began
};

StoreModelRun::StoreModelRun(const std::filesystem::path& folder)
    : state_(std::make_unique<State>()) {
  state_->folder = folder;
  state_->store.emplace(folder);
  RecordStore& store = *state_->store;
  store.SetDurability(Durability::Normal);  // many commits; durability is tested elsewhere
  for (int n : {1, 2}) {
    store.OpenTable(kSidesDb, kTempSortTable, n, TempSortRecord::kLayout);
    for (const auto& [name, fields] : kIndexes) store.CreateIndex(n, name, false, fields);
  }
}

StoreModelRun::~StoreModelRun() = default;

std::string StoreModelRun::Step(const std::function<unsigned(unsigned)>& choose) {
  State& s = *state_;
  RecordStore& store = *s.store;
  Model& model = s.model;
  auto randomRecord = [&](double tag) {
    TempSortRecord r;
    r.HOME = Pick(choose, kHomes);
    r.VISITOR = Pick(choose, kVisitors);
    r.Z = Pick(choose, kZs);
    r.DIFFERENCE = Pick(choose, kDifferences);
    r.PROJECTION = tag;
    return r;
  };
  const long step = s.step++;
  int n = 1 + static_cast<int>(choose(2) % 2);
  ModelCursor& mc = s.cursors[n];
  // Catches mc up with whatever the other number changed before this step reads its position.
  mc.Refind(model);
  std::string what;
  // Cases 1-2, 5-6 and 8-9 share a body, so those operations come twice as often; 11 falls to
  // default, a Delete.
  switch (choose(16) % 16) {
    case 0: {
      std::string index =
          choose(4) % 4 == 0
              ? ""
              : std::next(kIndexes.begin(), choose(kIndexes.size()) % kIndexes.size())->first;
      store.SetIndex(n, index);
      mc.index = index;
      // The model expects SetIndex to stand on the first record of the new order, or at End on an
      // empty table.
      mc.Place(model, 0);
      what = "SetIndex " + index;
      break;
    }
    case 1:
    case 2: {
      if (mc.index.empty()) {
        if (!Throws([&] { store.SeekAtLeast(n, {1}); }))
          return "a seek without an index did not throw";
        what = "seek without an index";
        break;
      }
      const auto& fields = kIndexes.at(mc.index);
      size_t count = 1 + choose(unsigned(fields.size())) % fields.size();
      std::vector<Value> key;
      std::vector<KeyValue> values;
      for (size_t i = 0; i < count; ++i) {
        bool text = fields[i] == "HOME" || fields[i] == "VISITOR";
        key.push_back(text ? Value{true, Pick(choose, kTextKeys), 0}
                           : Value{false, "", Pick(choose, kNumberKeys)});
      }
      // values holds string_views into key's strings, so key is filled completely first; a later
      // push_back could move those strings.
      for (const Value& v : key)
        values.push_back(v.text ? KeyValue(std::string_view(v.s)) : KeyValue(v.d));
      auto span = [&](auto seek) {
        switch (values.size()) {
          case 1:
            seek({values[0]});
            break;
          case 2:
            seek({values[0], values[1]});
            break;
          default:
            seek({values[0], values[1], values[2]});
            break;
        }
      };
      // Each kind scans the model order for the place the store must stop. Example: with HOME
      // order A, AB, AB, B and key "AB   ", SeekEqual and SeekAtLeast stop at position 1 and
      // SeekAfter at 3, while key "BA" gives End.
      const std::vector<ModelRow>& order = model.Ordered(mc.index);
      size_t pos = 0;
      int kind = static_cast<int>(choose(3) % 3);
      if (kind == 0) {
        span([&](Key k) { store.SeekEqual(n, k); });
        while (pos < order.size() && CompareKey(order[pos].rec, fields, key) < 0) ++pos;
        // When the first row not below the key is not equal to it, SeekEqual finds nothing and the
        // cursor goes to End.
        if (pos < order.size() && CompareKey(order[pos].rec, fields, key) != 0) pos = order.size();
      } else if (kind == 1) {
        span([&](Key k) { store.SeekAtLeast(n, k); });
        while (pos < order.size() && CompareKey(order[pos].rec, fields, key) < 0) ++pos;
      } else {
        span([&](Key k) { store.SeekAfter(n, k); });
        while (pos < order.size() && CompareKey(order[pos].rec, fields, key) <= 0) ++pos;
      }
      mc.Place(model, pos);
      what = "seek kind " + std::to_string(kind) + " with " + std::to_string(count) + " values";
      break;
    }
    case 3:
      store.MoveFirst(n);
      mc.Place(model, 0);
      what = "MoveFirst";
      break;
    case 4: {
      store.MoveLast(n);
      size_t size = model.rows.size();
      mc.Place(model, size ? size - 1 : 0);
      what = "MoveLast";
      break;
    }
    case 5:
    case 6: {
      store.MoveNext(n);
      if (mc.state == ModelCursor::Beginning)
        mc.Place(model, 0);
      else if (mc.state == ModelCursor::On)
        mc.Place(model, *mc.Position(model) + 1);
      what = "MoveNext";
      break;
    }
    case 7: {
      store.MovePrevious(n);
      // From End the previous row is the last one; from Beginning or from the first row the cursor
      // goes to Beginning.
      size_t from = mc.state == ModelCursor::On
                        ? *mc.Position(model)
                        : (mc.state == ModelCursor::End ? model.rows.size() : 0);
      if (from == 0)
        mc.state = ModelCursor::Beginning;
      else
        mc.Place(model, from - 1);
      what = "MovePrevious";
      break;
    }
    case 8:
    case 9: {
      TempSortRecord r = randomRecord(s.nextTag++);
      store.Insert(n, r);
      model.rows.push_back({model.nextSeq++, r});
      model.Changed();
      mc.state = ModelCursor::On;
      mc.seq = model.rows.back().seq;
      what = "Insert";
      break;
    }
    case 10: {
      if (mc.state != ModelCursor::On) {
        if (!Throws([&] { store.Update(n, randomRecord(0)); }))
          return "an Update without a record did not throw";
        what = "Update without a record";
        break;
      }
      auto row = std::find_if(model.rows.begin(), model.rows.end(),
                              [&](const ModelRow& r) { return r.seq == mc.seq; });
      // Keeps the row's tag so it stays identifiable while its new key fields may move it; mc
      // keeps its seq and follows the row.
      TempSortRecord r = randomRecord(row->rec.PROJECTION);
      store.Update(n, r);
      row->rec = r;
      model.Changed();
      what = "Update";
      break;
    }
    case 12:
      store.BeginBatch(kSidesDb);
      if (!s.batchStart) s.batchStart = model.rows;  // a second BeginBatch changes nothing
      what = "BeginBatch";
      break;
    case 13:
      store.CommitBatch(kSidesDb);
      s.batchStart.reset();
      what = "CommitBatch";
      break;
    case 14:
      store.RollbackBatch(kSidesDb);
      if (s.batchStart) {
        // The batch's writes are undone; both numbers keep their order, on its first record.
        model.rows = std::move(*s.batchStart);
        s.batchStart.reset();
        model.Changed();
        for (int k : {1, 2}) s.cursors[k].Place(model, 0);
      }
      what = "RollbackBatch";
      break;
    case 15:
      if (choose(4) % 4 != 0) {
        what = "nothing";
        break;
      }
      store.DeleteAll(n);
      // Keeps the contents so that the other number's Refind can place it, which on an empty table
      // gives End.
      for (const ModelRow& r : model.rows) model.deleted[r.seq] = r.rec;
      model.rows.clear();
      model.Changed();
      mc.state = ModelCursor::End;  // the other number's record gives way as after a Delete
      what = "DeleteAll";
      break;
    default: {
      if (mc.state != ModelCursor::On) {
        if (!Throws([&] { store.Delete(n); })) return "a Delete without a record did not throw";
        what = "Delete without a record";
        break;
      }
      // Taken before the erase, because the successor then moves up to pos; Place(pos) lands on
      // it, or on End after the last row.
      size_t pos = *mc.Position(model);
      auto row = std::find_if(model.rows.begin(), model.rows.end(),
                              [&](const ModelRow& r) { return r.seq == mc.seq; });
      store.Delete(n);
      model.deleted[row->seq] = row->rec;
      model.rows.erase(row);
      model.Changed();
      mc.Place(model, pos);
      what = "Delete";
      break;
    }
  }
  // Both file numbers stand where the model says.
  for (int k : {1, 2}) {
    ModelCursor& c = s.cursors[k];
    c.Refind(model);
    const std::string where = "step " + std::to_string(step) + " " + what + " on " +
                              std::to_string(n) + ", number " + std::to_string(k) + ": ";
    bool empty = model.rows.empty();
    // On an empty table, Refind never leaves a cursor On, and the store must report both ends at
    // once.
    bool end = c.state == ModelCursor::End || (empty && c.state != ModelCursor::On);
    bool beginning = c.state == ModelCursor::Beginning || (empty && c.state != ModelCursor::On);
    if (store.AtEnd(k) != (end ? -1 : 0)) return where + "AtEnd differs";
    if (store.AtBeginning(k) != (beginning ? -1 : 0)) return where + "AtBeginning differs";
    if (c.state == ModelCursor::On) {
      TempSortRecord got;
      store.Retrieve(k, got);
      auto row = std::find_if(model.rows.begin(), model.rows.end(),
                              [&](const ModelRow& r) { return r.seq == c.seq; });
      if (got.PROJECTION != row->rec.PROJECTION || !(got.HOME == row->rec.HOME) ||
          got.Z != row->rec.Z)
        return where + "the current record differs";
    }
  }
  return "";
}

std::string StoreModelRun::ReadBack() {
  State& s = *state_;
  // Resetting the only store closes it before a second store opens the same folder.
  s.store.reset();
  RecordStore again(s.folder);
  again.OpenTable(kSidesDb, kTempSortTable, 3, TempSortRecord::kLayout);
  if (again.RecordCount(3) != s.model.rows.size())
    return "the file holds another number of records";
  // Walks insertion order and the three-field index, whose many ties must come back in insertion
  // order.
  for (const std::string& index : {std::string(), std::string("ByVisitorZHome")}) {
    again.SetIndex(3, index);
    for (const ModelRow& expected : s.model.Ordered(index)) {
      TempSortRecord got;
      again.Retrieve(3, got);
      if (got.PROJECTION != expected.rec.PROJECTION || !(got.HOME == expected.rec.HOME) ||
          !(got.VISITOR == expected.rec.VISITOR) || got.DIFFERENCE != expected.rec.DIFFERENCE)
        return "the file's order " + index + " differs";
      again.MoveNext(3);
    }
    if (again.AtEnd(3) != -1) return "the file's order " + index + " has more records";
  }
  return "";
}

}  // namespace tallyhawk::testing
