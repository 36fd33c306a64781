// The settings file: the record and its nested records as JSON. Fields are read one by one in
// table order through their own rules, so one bad field leaves the others intact.
#include <charconv>
#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "editor/configs.h"
#include "editor/palette.h"
#include "editor/save_data.h"
#include "editor/tab_data.h"
#include "model/formatter.h"

namespace skivra {

using json = nlohmann::json;

namespace {

// Gives nothing for a value that is not a whole number, including 3.0, which the JSON library
// holds as a float. The library stores parsed non-negative integers as unsigned and negative ones
// as signed, hence the two branches. An unsigned value above INT64_MAX also gives nothing, since
// the cast would turn it negative.
std::optional<std::int64_t> json_int(const json& j) {
  if (j.is_number_integer() && !j.is_number_unsigned()) return j.get<std::int64_t>();
  if (j.is_number_unsigned()) {
    auto u = j.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(u);
  }
  return std::nullopt;
}

// Integers are tried before floats so that whole numbers stay exact. Null, arrays, objects and
// integers beyond the signed 64-bit range come out as an empty FieldValue, and it is left to the
// setter that receives it to refuse it.
FieldValue json_to_field(const json& j) {
  if (j.is_boolean()) return j.get<bool>();
  if (auto i = json_int(j)) return *i;
  if (j.is_number_float()) return j.get<double>();
  if (j.is_string()) return j.get<std::string>();
  return {};
}

// A value that holds none of the four types is written as null, which json_to_field turns back
// into an empty value.
json field_to_json(const FieldValue& v) {
  if (auto b = std::get_if<bool>(&v)) return *b;
  if (auto i = std::get_if<std::int64_t>(&v)) return *i;
  if (auto d = std::get_if<double>(&v)) return *d;
  if (auto s = std::get_if<std::string>(&v)) return *s;
  return nullptr;
}

// The whole key must be a number: "12" gives 12, while "12a", "+3" and the empty key give nothing,
// as does a number that overflows 64 bits. Negative numbers pass, so range checks are left to the
// setters that receive the keys.
std::optional<std::int64_t> key_to_int(const std::string& key) {
  std::int64_t v = 0;
  auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), v);
  if (ec != std::errc() || ptr != key.data() + key.size() || key.empty()) return std::nullopt;
  return v;
}

// The longest 64-bit value takes 20 characters with its sign, so the 24-byte buffer cannot run out
// and the result needs no error check. to_chars writes no terminating zero, so the string is built
// from the two pointers.
std::string int_to_key(std::int64_t v) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Key bindings.
json binding_to_json(const KeyBinding& b) {
  return {{"key", static_cast<std::uint32_t>(b.key)},
          {"shift", b.shift},
          {"alt", b.alt},
          {"command_or_control", b.command_or_control},
          {"unicode", static_cast<std::uint32_t>(b.unicode)}};
}

std::optional<KeyBinding> binding_from_json(const json& j) {
  if (!j.is_object()) return std::nullopt;
  auto key = j.find("key");
  if (key == j.end()) return std::nullopt;
  auto code = json_int(*key);
  // Checked before the cast to Key. A binding without a usable key code is dropped as a whole,
  // unlike one with a bad modifier or character below.
  if (!code || *code <= 0 || *code > static_cast<std::int64_t>(key_mask::CODE)) return std::nullopt;
  KeyBinding b(static_cast<Key>(*code));
  // A missing or non-boolean flag counts as false. The type test has to come before get<bool>,
  // which throws on another type.
  auto flag = [&](const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_boolean() && it->get<bool>();
  };
  b.shift = flag("shift");
  b.alt = flag("alt");
  b.command_or_control = flag("command_or_control");
  // The character is optional. One outside the Unicode range, which ends at 0x10FFFF, is passed
  // over and the binding keeps the value it was constructed with.
  if (auto u = j.find("unicode"); u != j.end()) {
    auto c = json_int(*u);
    if (c && *c >= 0 && *c <= 0x10FFFF) b.unicode = static_cast<char32_t>(*c);
  }
  return b;
}

// Formatters: "preset" first, then the settings, each through its own rule.
json formatter_to_json(const Formatter& f) {
  json j = json::object();
  j["preset"] = field_to_json(f.get_by_name("preset"));
  for (const auto& name : Formatter::_get_setting_names()) j[name] = field_to_json(f.get_by_name(name));
  return j;
}

// Gives null for anything but an object; the record's formatter setters ignore an absent
// formatter, so the one already there stays.
std::unique_ptr<Formatter> formatter_from_json(const json& j) {
  if (!j.is_object()) return nullptr;
  auto f = std::make_unique<Formatter>();
  // Set before the loop, so that the single settings read from the file are applied after the
  // preset and have the last word.
  if (auto it = j.find("preset"); it != j.end()) f->set_by_name("preset", json_to_field(*it));
  for (const auto& name : Formatter::_get_setting_names())
    if (auto it = j.find(name); it != j.end()) f->set_by_name(name, json_to_field(*it));
  return f;
}

json palette_to_json(const Palette& p) {
  json j = json::object();
  for (const auto& spec : Palette::fields_table()) {
    auto value = p.get_by_name(spec.name);
    // A field without a value leaves its key out, and palette_from_json then leaves that field as
    // constructed.
    if (!value) continue;
    if (auto s = std::get_if<std::string>(&*value)) j[spec.name] = *s;
    if (auto l = std::get_if<std::vector<std::string>>(&*value)) j[spec.name] = *l;
  }
  return j;
}

std::shared_ptr<Palette> palette_from_json(const json& j) {
  if (!j.is_object()) return nullptr;
  auto p = std::make_shared<Palette>();
  // The loop follows the table and not the file, so unknown keys are ignored. A value whose JSON
  // type does not fit the field's kind is skipped too.
  for (const auto& spec : Palette::fields_table()) {
    auto it = j.find(spec.name);
    if (it == j.end()) continue;
    if (spec.kind == Palette::FieldKind::TEXT && it->is_string()) {
      p->set_by_name(spec.name, it->get<std::string>());
    } else if (spec.kind == Palette::FieldKind::TEXT_LIST && it->is_array()) {
      std::vector<std::string> list;
      // An entry that is not text becomes an empty string instead of being dropped, so that later
      // entries keep their positions: ["a", 5, "b"] gives "a", "", "b".
      for (const auto& e : *it) list.push_back(e.is_string() ? e.get<std::string>() : std::string());
      p->set_by_name(spec.name, list);
    }
  }
  return p;
}

json tab_to_json(const TabData& t) {
  json j = json::object();
  for (const auto& spec : TabData::fields_table()) j[spec.name] = field_to_json(t.get_by_name(spec.name));
  return j;
}

// Gives null for anything but an object. The caller takes that as a sign of a damaged tab list.
std::shared_ptr<TabData> tab_from_json(const json& j) {
  if (!j.is_object()) return nullptr;
  auto t = std::make_shared<TabData>();
  for (const auto& spec : TabData::fields_table())
    if (auto it = j.find(spec.name); it != j.end()) t->set_by_name(spec.name, json_to_field(*it));
  // A tab counts as loaded only when its edited copy exists: a bound tab whose file was never
  // read (an import left open at quit) must not later be saved over that file.
  t->set_fully_loaded(AtomicFile::exists(t->get_edited_file_path()));
  return t;
}

}  // namespace

// Each case here has its counterpart in from_text. A new kind with its own storage needs a case in
// both, or the default branch would write the entry of _values in its place.
std::string SaveData::to_text() const {
  json j = json::object();
  const auto& table = fields_table();
  for (int i = 0; i < FIELD_COUNT; ++i) {
    const FieldSpec& spec = table[i];
    switch (spec.kind) {
      case FieldKind::RECENT_DIRS: j[spec.name] = _recent_dirs; break;
      case FieldKind::SHORTCUTS: {
        json m = json::object();
        for (const auto& [action, bindings] : _shortcuts) {
          json list = json::array();
          for (const auto& b : bindings) list.push_back(binding_to_json(b));
          m[action] = std::move(list);
        }
        j[spec.name] = std::move(m);
        break;
      }
      case FieldKind::PALETTES: {
        json list = json::array();
        for (const auto& p : _palettes) list.push_back(palette_to_json(*p));
        j[spec.name] = std::move(list);
        break;
      }
      case FieldKind::FORMATTER: {
        // Both formatter fields share one kind, so the field index tells them apart. An absent
        // formatter leaves its key out, which from_text treats as a missing field.
        const auto& f = i == EDITOR_FORMATTER ? _editor_formatter : _export_formatter;
        if (f) j[spec.name] = formatter_to_json(*f);
        break;
      }
      case FieldKind::PANEL_SLOTS: {
        json m = json::object();
        // JSON object keys must be text, so slot numbers, like the layout's locations below, are
        // written as decimal strings that key_to_int reads back.
        for (const auto& [slot, action] : _shortcut_panel_slots) m[int_to_key(slot)] = action;
        j[spec.name] = std::move(m);
        break;
      }
      case FieldKind::TABS: {
        json list = json::array();
        for (const auto& t : _tabs) list.push_back(tab_to_json(*t));
        j[spec.name] = std::move(list);
        break;
      }
      case FieldKind::ACTIVE_TAB_INDEX: j[spec.name] = _active_tab_index; break;
      case FieldKind::LAYOUT: {
        json m = json::object();
        for (const auto& [loc, parts] : to_raw_layout(_layout)) m[int_to_key(loc)] = parts;
        j[spec.name] = std::move(m);
        break;
      }
      default: j[spec.name] = field_to_json(_values[i]); break;
    }
  }
  // Paths that are not UTF-8 would make the writer throw; they are written with replacements.
  return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// A field that is missing or has the wrong JSON type keeps what the constructor gave it. Null is
// returned only when the text as a whole is not a JSON object.
std::unique_ptr<SaveData> SaveData::from_text(std::string_view text, Configs& configs) {
  // The last argument turns exceptions off, so malformed text gives a discarded value, tested on
  // the next line.
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return nullptr;
  auto rec = std::make_unique<SaveData>(configs);
  // Must be tested apart from the loop, which skips fields that the file lacks.
  if (!j.contains(fields_table()[TABS].name)) rec->_tab_list_damaged = true;
  const auto& table = fields_table();
  // The order matters for the tabs: TABS comes before ACTIVE_TAB_INDEX, so the index is assigned
  // when the list it refers to is in place.
  for (int i = 0; i < FIELD_COUNT; ++i) {
    const FieldSpec& spec = table[i];
    auto it = j.find(spec.name);
    if (it == j.end()) continue;
    const json& v = *it;
    switch (spec.kind) {
      case FieldKind::RECENT_DIRS:
        if (v.is_array()) {
          std::vector<std::string> dirs;
          for (const auto& e : v)
            if (e.is_string()) dirs.push_back(e.get<std::string>());
          rec->set_recent_dirs(dirs);
        }
        break;
      case FieldKind::SHORTCUTS:
        if (v.is_object()) {
          ShortcutMap m;
          for (const auto& [action, list] : v.items()) {
            // An action whose value is no array gets no override and so keeps its defaults. An
            // empty array is kept, and means that the action has no keys.
            if (!list.is_array()) continue;
            std::vector<KeyBinding> bindings;
            for (const auto& e : list)
              if (auto b = binding_from_json(e)) bindings.push_back(*b);
            m.emplace(action, std::move(bindings));
          }
          rec->set_shortcuts(m);
        }
        break;
      case FieldKind::PALETTES:
        if (v.is_array()) {
          PaletteList list;
          for (const auto& e : v)
            if (auto p = palette_from_json(e)) list.push_back(std::move(p));
          rec->set_palettes(list);
        }
        break;
      case FieldKind::FORMATTER:
        if (i == EDITOR_FORMATTER) {
          rec->set_editor_formatter(formatter_from_json(v));
        } else {
          rec->set_export_formatter(formatter_from_json(v));
        }
        break;
      case FieldKind::PANEL_SLOTS:
        if (v.is_object()) {
          std::map<std::int64_t, std::string> slots;
          for (const auto& [key, action] : v.items())
            if (auto k = key_to_int(key); k && action.is_string()) slots[*k] = action.get<std::string>();
          // The assign variant is used so that reading the file does not raise the shortcut
          // panel's own signal.
          rec->assign_shortcut_panel_slots(slots);
        }
        break;
      case FieldKind::TABS:
        if (v.is_array()) {
          TabList tabs;
          for (const auto& e : v) {
            auto tab = tab_from_json(e);
            // The flag records that the file does not list its tabs whole, which
            // take_over_edited_copies needs to know before it may treat a copy as given up. A null
            // entry is still passed on, as assign_tabs validates the list.
            if (!tab || tab->id() <= 0) rec->_tab_list_damaged = true;
            tabs.push_back(std::move(tab));
          }
          if (tabs.empty()) rec->_tab_list_damaged = true;
          rec->assign_tabs(tabs);
        } else {
          rec->_tab_list_damaged = true;
        }
        break;
      case FieldKind::ACTIVE_TAB_INDEX:
        // Without tabs the index waits for the validation, which makes a tab only after the
        // settings store has taken over the edited copies.
        if (auto n = json_int(v); n && rec->has_tabs()) rec->assign_active_tab_index(*n);
        break;
      case FieldKind::LAYOUT:
        if (v.is_object()) {
          RawLayout layout;
          for (const auto& [key, list] : v.items()) {
            auto k = key_to_int(key);
            if (!k || !list.is_array()) continue;
            // Distinct keys can mean the same number: "1" and "01" both give 1, and their parts
            // then join in one list.
            auto& parts = layout[*k];
            for (const auto& e : list)
              if (auto p = json_int(e)) parts.push_back(*p);
              else parts.push_back(-1);  // not a whole number: dropped by the validation
          }
          rec->set_layout(layout);
        }
        break;
      // Scalars go through the table's validation. The result of set is not needed: a refused
      // value leaves the initial one in place.
      default: rec->set(static_cast<Field>(i), json_to_field(v)); break;
    }
  }
  return rec;
}

}  // namespace skivra
