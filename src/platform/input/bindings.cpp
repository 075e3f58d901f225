/*
 * Reads button and axis bindings from JSON, either a file or text in memory, into a Bindings
 * value. Both entry points hand a DataDoc to read(), which runs readTable() over the two tables
 * with a Reader that turns each item into a Control or an AxisSource. Problems do not stop the
 * load: each is added to the caller's `errors` with the file and the path of the value, and the
 * items that read well are kept.
 */
#include "platform/input/bindings.h"

#include "platform/input/key_names.h"

namespace fo::input {

namespace {

// Holds `errors` by reference, so the caller's list must outlive it. Its reading methods return
// false after reporting an error, and `out` may then be partly filled, so the caller has to drop
// it.
class Reader {
 public:
  Reader(std::string file, std::vector<LoadError>& errors) : file_(std::move(file)), errors_(errors) {}

  void error(const DataView& at, std::string reason) { errors_.push_back({file_, at.path(), std::move(reason)}); }

  // "<device> <name>"; false (and an error) when either part is unknown.
  bool control(const DataView& v, Control& out) {
    if (!v.isString()) {
      error(v, std::string("expected a control such as \"key space\", found ") + v.typeName());
      return false;
    }
    const std::string text = v.asString();
    // Only the first space splits, so a name may hold spaces itself. Without a space the name is
    // empty and fails the name checks below with an error that quotes the text.
    const size_t space = text.find(' ');
    const std::string device = text.substr(0, space);
    std::string name = space == std::string::npos ? "" : text.substr(space + 1);
    if (device == "key") {
      out = {Control::Device::Key, name, 1};
      if (isKeyName(name)) return true;
      error(v, "unknown key \"" + name + "\" in \"" + text + "\"");
    } else if (device == "mouse") {
      if (name == "wheelup" || name == "wheeldown") {
        out = {Control::Device::MouseWheel, name, name == "wheelup" ? 1 : -1};
        return true;
      }
      out = {Control::Device::Mouse, name, 1};
      if (name.size() == 1 && name[0] >= '1' && name[0] <= '5') return true;
      error(v, "unknown mouse control \"" + name + "\" in \"" + text + "\" (expected 1..5, wheelup, wheeldown)");
    } else if (device == "gamepad") {
      int sign = 1;
      // A trailing sign picks the half of an axis: it is cut off before the name is looked up, "-"
      // giving -1, and "+" or no sign giving 1.
      if (!name.empty() && (name.back() == '-' || name.back() == '+')) {
        sign = name.back() == '-' ? -1 : 1;
        name.pop_back();
      }
      // Buttons are tried first, but not with a "-", which has a meaning only for an axis.
      if (isGamepadButton(name) && sign == 1) {
        out = {Control::Device::GamepadButton, name, 1};
        return true;
      }
      out = {Control::Device::GamepadAxis, name, sign};
      if (isGamepadAxis(name)) return true;
      error(v, "unknown gamepad control \"" + name + "\" in \"" + text + "\"");
    } else {
      error(v, "unknown device \"" + device + "\" in \"" + text + "\" (expected key, mouse or gamepad)");
    }
    return false;
  }

  bool axisSource(const DataView& v, AxisSource& out) {
    if (!v.isObject()) {
      error(v, std::string("expected {\"axis\": ...} or {\"negative\": ..., \"positive\": ...}, found ") +
                   v.typeName());
      return false;
    }
    bool ok = true;
    // An unknown field fails the source, yet reading goes on so that errors in the other fields
    // are reported in the same load.
    for (const std::string& key : v.keys())
      if (key != "axis" && key != "negative" && key != "positive" && key != "scale" && key != "deadzone") {
        error(v[key], "unknown field \"" + key + "\"");
        ok = false;
      }
    // "axis" wins if a pair is given as well; the pair is then not read.
    if (v["axis"].present()) {
      ok = deviceAxis(v["axis"], out) && ok;
    } else if (v["negative"].present() && v["positive"].present()) {
      out.kind = AxisSource::Kind::Pair;
      // The call stands before `&& ok` on purpose: the other way round, an earlier failure would
      // skip it and its errors would go unreported.
      ok = control(v["negative"], out.negative) && ok;
      ok = control(v["positive"], out.positive) && ok;
    } else {
      error(v, "an axis source needs \"axis\", or both \"negative\" and \"positive\"");
      return false;
    }
    ok = number(v["scale"], out.scale) && ok;
    ok = number(v["deadzone"], out.deadzone) && ok;
    return ok;
  }

 private:
  bool deviceAxis(const DataView& v, AxisSource& out) {
    const std::string text = v.asString();
    if (text == "mouse x") out.kind = AxisSource::Kind::MouseX;
    else if (text == "mouse y") out.kind = AxisSource::Kind::MouseY;
    else if (text == "mouse wheel") out.kind = AxisSource::Kind::MouseWheel;
    else if (text.starts_with("gamepad ") && isGamepadAxis(text.substr(8))) {
      out.kind = AxisSource::Kind::Gamepad;
      out.gamepadAxis = text.substr(8);
    } else {
      error(v, "unknown axis \"" + (v.isString() ? text : v.dump()) +
                   "\" (expected mouse x, mouse y, mouse wheel or gamepad <axis>)");
      return false;
    }
    return true;
  }

  bool number(const DataView& v, float& out) {
    // A missing field is no error and leaves `out` at the value it came with.
    if (!v.present()) return true;
    if (!v.isNumber()) {
      error(v, std::string("expected a number, found ") + v.typeName());
      return false;
    }
    out = static_cast<float>(v.asNumber());
    return true;
  }

  std::string file_;
  std::vector<LoadError>& errors_;
};

// Reads {"Name": [item, ...]} into `out`, keeping the items that read.
template <class Item, class ReadItem>
void readTable(const DataView& table, Reader& r, std::vector<std::pair<std::string, std::vector<Item>>>& out,
               ReadItem readItem) {
  if (!table.present()) return;
  if (!table.isObject()) return r.error(table, std::string("expected an object, found ") + table.typeName());
  for (const std::string& name : table.keys()) {
    const DataView list = table[name];
    if (!list.isArray()) {
      r.error(list, std::string("expected a list, found ") + list.typeName());
      continue;
    }
    std::vector<Item> items;
    for (size_t i = 0; i < list.size(); ++i) {
      // Made anew for each entry, so nothing half-read from a failed one leaks into the next.
      Item item;
      if (readItem(list[i], item)) items.push_back(std::move(item));
    }
    // Added even when no item could be read, so the name is still there with an empty list; a
    // value that is not a list leaves the name out. Three items with one bad keep the other two in
    // order.
    out.emplace_back(name, std::move(items));
  }
}

Bindings read(const DataDoc& doc, std::vector<LoadError>& errors) {
  Bindings b;
  // A document that did not load or parse has no value to point at, so its error carries an empty
  // path and the bindings come back empty.
  if (!doc.ok()) {
    errors.push_back({doc.file(), "", doc.error()});
    return b;
  }
  Reader r(doc.file(), errors);
  const DataView root = doc.root();
  if (!root.isObject()) {
    r.error(root, std::string("expected an object, found ") + root.typeName());
    return b;
  }
  for (const std::string& key : root.keys())
    if (key != "buttons" && key != "axes") r.error(root[key], "unknown field \"" + key + "\"");
  // Either table may be absent: an empty object gives empty bindings and no errors.
  readTable<Control>(root["buttons"], r, b.buttons, [&](const DataView& v, Control& c) { return r.control(v, c); });
  readTable<AxisSource>(root["axes"], r, b.axes, [&](const DataView& v, AxisSource& s) { return r.axisSource(v, s); });
  return b;
}

}  // namespace

Bindings loadBindings(const std::string& file, std::vector<LoadError>& errors) {
  return read(*DataDoc::load(file), errors);
}

Bindings parseBindings(std::string_view json, const std::string& file, std::vector<LoadError>& errors) {
  return read(*DataDoc::parse(json, file), errors);
}

}  // namespace fo::input
