// Loading and checking the resource libraries.
#include "resource_library.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "cp437.h"

namespace tallyhawk::screen {
namespace {

// The line toml++ recorded for the node's start; a node without source information gives 0.
int LineOf(const toml::node& n) { return static_cast<int>(n.source().begin.line); }

// Reads the keys of one table, with the file and line for every complaint; at the
// end, any key that was never asked for is reported as unknown.
class TableReader {
 public:
  // `what` names the thing being read and appears in every message, so a reader built before a
  // screen's or form's number is known can only say "screen" or "form".
  TableReader(const toml::table& t, std::string file, std::string what)
      : t_(t), file_(std::move(file)), what_(std::move(what)) {}

  // Messages take the form "file:line: what: message", the same shape ParseToml produces; being
  // noreturn, callers may fall through after calling it.
  [[noreturn]] void Fail(int line, const std::string& msg) const {
    throw ResourceError(file_ + ":" + std::to_string(line) + ": " + what_ + ": " + msg);
  }
  // The table's own line, used for complaints about keys that are missing from it.
  int Line() const { return LineOf(t_); }

  // Marks the key as known even when it is absent, so an optional key never counts as unknown in
  // CheckNoUnknownKeys.
  bool Has(const std::string& key) {
    used_.insert(key);
    return t_.contains(key);
  }

  const toml::node* Node(const std::string& key) {
    used_.insert(key);
    return t_.get(key);
  }

  // A missing key yields `fallback`, or fails when there is none; a present one must be an integer
  // within lo to hi inclusive, e.g. "row = 30" against 1 to 25 fails with "\"row\" is 30, it must
  // be 1 to 25".
  int Int(const std::string& key, std::optional<int> fallback, int lo, int hi) {
    const toml::node* n = Node(key);
    if (!n) {
      if (!fallback) Fail(Line(), "the key \"" + key + "\" is missing");
      return *fallback;
    }
    auto v = n->value<int64_t>();
    // value<int64_t> alone could accept a float, so is_integer is checked as well.
    if (!n->is_integer() || !v) Fail(LineOf(*n), "\"" + key + "\" must be a whole number");
    if (*v < lo || *v > hi)
      Fail(LineOf(*n), "\"" + key + "\" is " + std::to_string(*v) + ", it must be " +
                           std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<int>(*v);
  }

  // Accepts integers and floats alike; an absent key is nullopt, since no bound has a default.
  std::optional<double> Number(const std::string& key) {
    const toml::node* n = Node(key);
    if (!n) return std::nullopt;
    if (!n->is_number()) Fail(LineOf(*n), "\"" + key + "\" must be a number");
    return n->value<double>();
  }

  bool Bool(const std::string& key, bool fallback) {
    const toml::node* n = Node(key);
    if (!n) return fallback;
    if (!n->is_boolean()) Fail(LineOf(*n), "\"" + key + "\" must be true or false");
    return *n->value<bool>();
  }

  // A text in code page 437.
  std::optional<std::string> Text(const std::string& key, bool required) {
    const toml::node* n = Node(key);
    if (!n) {
      if (required) Fail(Line(), "the key \"" + key + "\" is missing");
      return std::nullopt;
    }
    // Every stored text passes through ToCp437, so all texts of a library hold code-page-437
    // bytes.
    if (!n->is_string()) Fail(LineOf(*n), "\"" + key + "\" must be a text in quotes");
    return ToCp437(*n->value<std::string>(), LineOf(*n));
  }

  // Utf8ToCp437 reports the byte offset of the first character it cannot convert; the message
  // quotes up to 4 bytes from there, the longest UTF-8 sequence, clipped at the end of the text.
  std::string ToCp437(const std::string& utf8, int line) const {
    size_t bad = 0;
    auto s = Utf8ToCp437(utf8, &bad);
    if (!s) {
      const size_t len = std::min<size_t>(4, utf8.size() - bad);
      Fail(line, "the character \"" + utf8.substr(bad, len).substr(0, len) +
                     "\" is not in code page 437");
    }
    return *s;
  }

  // An array of tables (or nothing).
  const toml::array* Tables(const std::string& key) {
    // Only an array whose every element is a table passes, so callers may take as_table of each
    // element without checking.
    const toml::node* n = Node(key);
    if (!n) return nullptr;
    const toml::array* a = n->as_array();
    if (!a || !a->is_array_of_tables())
      Fail(LineOf(*n), "\"" + key + "\" must be a list of tables ([[...]])");
    return a;
  }

  // Fails at the first key that no Has, Node or typed getter asked for, using the key's own line
  // or, when the key has none, the value's.
  void CheckNoUnknownKeys() const {
    for (auto&& [k, v] : t_)
      if (!used_.count(std::string(k.str())))
        Fail(static_cast<int>(k.source().begin.line ? k.source().begin.line : LineOf(v)),
             "the key \"" + std::string(k.str()) + "\" is not known here");
  }

  const std::string& file() const { return file_; }

 private:
  const toml::table& t_;
  std::string file_;
  std::string what_;
  std::set<std::string> used_;
};

// Parse errors become ResourceErrors of the same "file:line: message" form as TableReader's
// complaints.
toml::table ParseToml(std::string_view text, const std::string& fileName) {
  try {
    return toml::parse(text, fileName);
  } catch (const toml::parse_error& e) {
    throw ResourceError(fileName + ":" + std::to_string(e.source().begin.line) + ": " +
                        std::string(e.description()));
  }
}

// Rows and columns are kept within the 80x25 screen here; callers that place texts inside a window
// check them further.
std::vector<TextDef> ReadTexts(TableReader& parent, const std::string& key,
                               const std::string& what) {
  std::vector<TextDef> out;
  if (const toml::array* a = parent.Tables(key)) {
    for (const toml::node& n : *a) {
      TableReader r(*n.as_table(), parent.file(), what);
      TextDef t;
      t.row = r.Int("row", std::nullopt, 1, kRows);
      t.col = r.Int("col", std::nullopt, 1, kCols);
      t.text = *r.Text("text", true);
      // Has comes first, so attr is stored only when present and the fallback of Int is never
      // used.
      if (r.Has("attr")) t.attr = static_cast<uint8_t>(r.Int("attr", 0, 0, 127));
      r.CheckNoUnknownKeys();
      out.push_back(std::move(t));
    }
  }
  return out;
}

// Splits on '\n' and drops a '\r' before it, so CRLF text gives the same lines; a final newline
// adds no empty line, and an empty text gives none.
std::vector<std::string> SplitLines(const std::string& s) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(s);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

ScreenDef ReadScreen(const toml::table& t, const std::string& file) {
  // This first reader only fetches the number, so an error there can only say "screen".
  TableReader r(t, file, "screen");
  ScreenDef s;
  s.line = r.Line();
  s.number = r.Int("number", std::nullopt, 0, 999);
  // A second reader over the same table labels later messages with the number; Has marks "number"
  // as known to it, since its own set of used keys starts empty and CheckNoUnknownKeys would
  // otherwise refuse that key.
  TableReader named(t, file, "screen " + std::to_string(s.number));
  named.Has("number");
  s.top = named.Int("top", std::nullopt, 1, kRows);
  s.left = named.Int("left", std::nullopt, 1, kCols);
  // The window must fit the screen: with top 20, rows may be 1 to 25 - 20 + 1 = 6.
  s.rows = named.Int("rows", std::nullopt, 1, kRows - s.top + 1);
  s.cols = named.Int("cols", std::nullopt, 1, kCols - s.left + 1);
  // Text has already checked that the value is a string, so t.get("frame") is present when the
  // last branch runs.
  if (auto f = named.Text("frame", false)) {
    if (*f == "none")
      s.frame = Frame::None;
    else if (*f == "single")
      s.frame = Frame::Single;
    else if (*f == "double")
      s.frame = Frame::Double;
    else
      named.Fail(LineOf(*t.get("frame")), "\"frame\" must be \"none\", \"single\" or \"double\"");
  }
  if (s.frame != Frame::None && (s.rows < 3 || s.cols < 3))
    named.Fail(s.line, "a framed screen needs at least 3 rows and 3 columns");
  s.attr = static_cast<uint8_t>(named.Int("attr", 31, 0, 127));
  // frame_attr defaults to the attr just read, so attr must be read first.
  s.frameAttr = static_cast<uint8_t>(named.Int("frame_attr", s.attr, 0, 127));
  s.title = named.Text("title", false).value_or("");
  s.footer = named.Text("footer", false).value_or("");
  s.texts = ReadTexts(named, "text", "screen " + std::to_string(s.number) + " text");
  // Text positions count within the window and a frame takes one cell on each side: in a framed
  // window of 5 rows, texts may start on rows 1 to 3.
  const int inner = s.frame == Frame::None ? 0 : 2;
  for (const TextDef& td : s.texts)
    if (td.row > s.rows - inner || td.col > s.cols - inner)
      named.Fail(s.line, "the text \"" + td.text + "\" starts outside the window");
  s.helpRow = named.Int("help_row", 1, 1, kRows);
  // help may be a single text, split into lines after conversion, or an array whose every element
  // is one line.
  if (const toml::node* h = named.Node("help")) {
    if (h->is_string()) {
      s.help = SplitLines(named.ToCp437(*h->value<std::string>(), LineOf(*h)));
    } else if (const toml::array* a = h->as_array()) {
      for (const toml::node& line : *a) {
        if (!line.is_string()) named.Fail(LineOf(line), "help lines must be texts in quotes");
        s.help.push_back(named.ToCp437(*line.value<std::string>(), LineOf(line)));
      }
    } else {
      named.Fail(LineOf(*h), "\"help\" must be a text or a list of texts");
    }
  }
  // Runs only after every key was asked for, so anything left over is unknown.
  named.CheckNoUnknownKeys();
  return s;
}

// The index of `letter` in text, case ignored; fails when it is absent.
int HotIndex(TableReader& r, const std::string& text, const std::string& letter, int line) {
  // Matching compares bytes upper-cased, so letter "s" finds the first S or s of the text, and the
  // index is of that first match.
  if (letter.size() != 1) r.Fail(line, "\"letter\" must be one character");
  for (size_t i = 0; i < text.size(); ++i)
    if (std::toupper(static_cast<uint8_t>(text[i])) ==
        std::toupper(static_cast<uint8_t>(letter[0])))
      return static_cast<int>(i);
  // Fail never returns, so no value is needed after it.
  r.Fail(line, "the letter \"" + letter + "\" does not occur in \"" + text + "\"");
}

// `codes` is shared by all menus of a library, so a choice code must be unique across pull-downs,
// while `letters` spans only this menu.
MenuDef ReadMenu(const toml::table& t, const std::string& file, std::set<int>& codes) {
  TableReader r(t, file, "menu");
  MenuDef m;
  m.title = *r.Text("title", true);
  m.hot = HotIndex(r, m.title, *r.Text("letter", true), r.Line());
  m.help = r.Int("help", 0, 0, 999);
  std::set<int> letters;
  if (const toml::array* a = r.Tables("item")) {
    for (const toml::node& n : *a) {
      TableReader ir(*n.as_table(), file, "menu \"" + m.title + "\" item");
      MenuItemDef item;
      // separator is read first; a separator item asks for no other key, so one that also carries
      // text, letter or code is refused for unknown keys.
      item.separator = ir.Bool("separator", false);
      if (!item.separator) {
        item.text = *ir.Text("text", true);
        item.hot = HotIndex(ir, item.text, *ir.Text("letter", true), ir.Line());
        item.code = ir.Int("code", std::nullopt, 1, 32767);
        if (!codes.insert(item.code).second)
          ir.Fail(ir.Line(), "the choice code " + std::to_string(item.code) + " is used twice");
        // Hot letters compare upper-cased: items "Save" with letter S and "Sort" with letter s
        // collide.
        if (!letters
                 .insert(
                     std::toupper(static_cast<uint8_t>(item.text[static_cast<size_t>(item.hot)])))
                 .second)
          ir.Fail(ir.Line(), "the letter of \"" + item.text + "\" is used by another item");
      }
      ir.CheckNoUnknownKeys();
      m.items.push_back(std::move(item));
    }
  }
  // A menu whose items are all separators still passes this check.
  if (m.items.empty()) r.Fail(r.Line(), "the pull-down \"" + m.title + "\" has no items");
  r.CheckNoUnknownKeys();
  return m;
}

FormDef ReadForm(const toml::table& t, const std::string& file) {
  // The same two-reader scheme as ReadScreen: this reader only fetches the number.
  TableReader first(t, file, "form");
  FormDef f;
  f.file = file;
  f.line = first.Line();
  f.number = first.Int("number", std::nullopt, 0, 999);
  const std::string what = "form " + std::to_string(f.number);
  TableReader r(t, file, what);
  r.Has("number");
  f.help = r.Int("help", 0, 0, 999);
  f.fieldAttr = static_cast<uint8_t>(r.Int("field_attr", 112, 0, 127));
  f.currentAttr = static_cast<uint8_t>(r.Int("current_attr", 47, 0, 127));
  f.buttonAttr = static_cast<uint8_t>(r.Int("button_attr", 112, 0, 127));
  f.escSaves = r.Bool("esc_saves", false);
  f.labels = ReadTexts(r, "label", what + " label");
  if (const toml::array* a = r.Tables("field")) {
    for (const toml::node& n : *a) {
      // Field messages number fields from 1 in the order they appear.
      TableReader fr(*n.as_table(), file, what + " field " + std::to_string(f.fields.size() + 1));
      FieldDef d;
      d.line = fr.Line();
      // An unknown kind fails before any other key of the field is read.
      const std::string kind = *fr.Text("kind", true);
      if (kind == "int")
        d.kind = FieldKind::Int;
      else if (kind == "float")
        d.kind = FieldKind::Float;
      else if (kind == "text")
        d.kind = FieldKind::Text;
      else if (kind == "choice")
        d.kind = FieldKind::Choice;
      else
        fr.Fail(d.line, "\"kind\" must be \"int\", \"float\", \"text\" or \"choice\"");
      d.row = fr.Int("row", std::nullopt, 1, kRows);
      d.col = fr.Int("col", std::nullopt, 1, kCols);
      d.width = fr.Int("width", std::nullopt, 1, kCols);
      d.height = fr.Int("height", 1, 1, kRows);
      d.min = fr.Number("min");
      d.max = fr.Number("max");
      d.decimals = fr.Int("decimals", 1, 0, 6);
      d.name = *fr.Text("name", true);
      // Bounds are doubles even for int fields; with both given, min above max is refused.
      if (d.min && d.max && *d.min > *d.max) fr.Fail(d.line, "\"min\" is larger than \"max\"");
      // Text and choice fields refuse min and max, while decimals is read for every kind with a
      // default of 1.
      if ((d.min || d.max) && (d.kind == FieldKind::Text || d.kind == FieldKind::Choice))
        fr.Fail(d.line, "only int and float fields have bounds");
      fr.CheckNoUnknownKeys();
      f.fields.push_back(d);
    }
  }
  if (const toml::array* a = r.Tables("button")) {
    for (const toml::node& n : *a) {
      TableReader br(*n.as_table(), file, what + " button");
      ButtonDef b;
      b.line = br.Line();
      b.text = *br.Text("text", true);
      b.row = br.Int("row", std::nullopt, 1, kRows);
      b.col = br.Int("col", std::nullopt, 1, kCols);
      // A help button asks for no state, so one that carries a state key is refused as unknown;
      // any other button must have a state from -9 to -1.
      if (auto action = br.Text("action", false)) {
        if (*action != "help") br.Fail(b.line, "\"action\" can only be \"help\"");
        b.help = true;
      }
      if (!b.help) {
        b.state = br.Int("state", std::nullopt, -9, -1);
      }
      br.CheckNoUnknownKeys();
      f.buttons.push_back(std::move(b));
    }
  }
  r.CheckNoUnknownKeys();
  return f;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw ResourceError(file.string() +
                        ":0: cannot open the resource library; it belongs "
                        "beside the programs (reinstall or rebuild them)");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// Tries the exact name first, then scans the folder comparing lower-cased names byte by byte.
// Errors reaching the folder go into ec, so a missing folder gives nullopt rather than an
// exception; when several entries match, the first in iteration order wins.
std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& dir,
                                                      const std::string& name) {
  std::error_code ec;
  if (std::filesystem::exists(dir / name, ec)) return dir / name;
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<uint8_t>(c)));
    return s;
  };
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (lower(entry.path().filename().string()) == lower(name)) return entry.path();
  return std::nullopt;
}

ScreenLibrary ParseScreenLibrary(std::string_view text, const std::string& fileName) {
  // Every top-level key other than the "screen" array is refused by the final check.
  const toml::table doc = ParseToml(text, fileName);
  TableReader top(doc, fileName, "library");
  ScreenLibrary lib;
  if (const toml::array* a = top.Tables("screen")) {
    for (const toml::node& n : *a) {
      ScreenDef s = ReadScreen(*n.as_table(), fileName);
      // emplace keeps the first definition, whose line goes into the message about the second.
      auto [it, fresh] = lib.screens.emplace(s.number, s);
      if (!fresh)
        throw ResourceError(fileName + ":" + std::to_string(s.line) + ": screen " +
                            std::to_string(s.number) + " is defined twice (first at line " +
                            std::to_string(it->second.line) + ")");
    }
  }
  top.CheckNoUnknownKeys();
  return lib;
}

MenuFormLibrary ParseMenuFormLibrary(std::string_view text, const std::string& fileName) {
  const toml::table doc = ParseToml(text, fileName);
  TableReader top(doc, fileName, "library");
  MenuFormLibrary lib;
  // Handed to ReadMenu for every menu, so choice codes are unique library-wide.
  std::set<int> codes;
  std::set<int> titleLetters;
  if (const toml::array* a = top.Tables("menu")) {
    for (const toml::node& n : *a) {
      MenuDef m = ReadMenu(*n.as_table(), fileName, codes);
      // Pull-down title letters must all differ, compared upper-cased as for items.
      if (!titleLetters
               .insert(std::toupper(static_cast<uint8_t>(m.title[static_cast<size_t>(m.hot)])))
               .second)
        top.Fail(LineOf(n), "the letter of the pull-down \"" + m.title + "\" is used twice");
      lib.menus.push_back(std::move(m));
    }
  }
  if (const toml::array* a = top.Tables("form")) {
    for (const toml::node& n : *a) {
      FormDef f = ReadForm(*n.as_table(), fileName);
      auto [it, fresh] = lib.forms.emplace(f.number, f);
      if (!fresh)
        throw ResourceError(fileName + ":" + std::to_string(f.line) + ": form " +
                            std::to_string(f.number) + " is defined twice (first at line " +
                            std::to_string(it->second.line) + ")");
    }
  }
  top.CheckNoUnknownKeys();
  return lib;
}

// Any failure, from opening the file to checking its keys, arrives as a ResourceError whose
// message starts with the file's path.
ScreenLibrary LoadScreenLibrary(const std::filesystem::path& file) {
  return ParseScreenLibrary(ReadFile(file), file.string());
}

MenuFormLibrary LoadMenuFormLibrary(const std::filesystem::path& file) {
  return ParseMenuFormLibrary(ReadFile(file), file.string());
}

}  // namespace tallyhawk::screen
