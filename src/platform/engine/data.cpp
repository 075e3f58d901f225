#include "platform/engine/data.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace fo {
namespace {
using Json = nlohmann::ordered_json;
const Json& J(const void* n) { return *static_cast<const Json*>(n); }

std::string escapePointer(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

// Appends to `path` the JSON pointer from `at` down to `node`; false, with
// `path` as it was, when `node` is not below `at`. Depth is bounded by
// DataDoc::kMaxDepth, which parsing enforces.
bool pathTo(const Json& at, const void* node, std::string& path) {
  if (&at == node) return true;
  const size_t mark = path.size();
  if (at.is_array()) {
    for (size_t i = 0; i < at.size(); ++i) {
      path += '/';
      path += std::to_string(i);
      if (pathTo(at[i], node, path)) return true;
      path.resize(mark);
    }
  } else if (at.is_object()) {
    for (auto it = at.begin(); it != at.end(); ++it) {
      path += '/';
      path += escapePointer(it.key());
      if (pathTo(*it, node, path)) return true;
      path.resize(mark);
    }
  }
  return false;
}

// 1-based line and column of a byte offset, for messages that point at the
// place without quoting the file.
struct Place {
  size_t line = 1, column = 1;
};
Place placeOf(std::string_view text, size_t offset) {
  Place p;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++p.line;
      p.column = 1;
    } else {
      ++p.column;
    }
  }
  return p;
}

// The library's own message quotes the text it last read, which may be part
// of a key or an identifier; keep only the reason, which names no content.
std::string reasonOf(const nlohmann::detail::exception& e) {
  if (e.id != 101) return e.id == 406 ? "number out of range" : "not valid JSON";
  std::string_view what = e.what();
  if (auto column = what.find("column "); column != std::string_view::npos) {
    if (auto colon = what.find(": ", column); colon != std::string_view::npos) what.remove_prefix(colon + 2);
  }
  if (auto quoted = what.find("; last read"); quoted != std::string_view::npos) what = what.substr(0, quoted);
  return std::string(what);
}

// Builds the document like the library's own reader but refuses nesting past
// DataDoc::kMaxDepth, so no reader of the tree (the loader, the validator,
// settings, dump) can run out of stack on a hostile file. Tracks the JSON
// path so that refusal can say where.
class BoundedReader : public nlohmann::detail::json_sax_dom_parser<Json> {
  using Base = nlohmann::detail::json_sax_dom_parser<Json>;
  struct Level {
    bool array;
    size_t next = 0;  // index of the next element of an array
    std::string key;
  };

 public:
  explicit BoundedReader(Json& root) : Base(root, /*allow_exceptions=*/false) {}

  std::string failure;  // empty while the text reads well
  size_t failedAt = std::string::npos;  // byte offset of the failure, npos when it has none

  bool null() { return element() && Base::null(); }
  bool boolean(bool v) { return element() && Base::boolean(v); }
  bool number_integer(Json::number_integer_t v) { return element() && Base::number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return element() && Base::number_unsigned(v); }
  bool number_float(Json::number_float_t v, const std::string& s) { return element() && Base::number_float(v, s); }
  bool string(std::string& v) { return element() && Base::string(v); }
  bool key(std::string& k) {
    levels_.back().key = k;
    return Base::key(k);
  }
  bool start_object(size_t n) { return open(false) && Base::start_object(n); }
  bool start_array(size_t n) { return open(true) && Base::start_array(n); }
  bool end_object() {
    levels_.pop_back();
    return Base::end_object();
  }
  bool end_array() {
    levels_.pop_back();
    return Base::end_array();
  }
  bool parse_error(size_t position, const std::string& token, const nlohmann::detail::exception& e) {
    if (failure.empty()) {
      failure = reasonOf(e);
      failedAt = position > 0 ? position - 1 : 0;
    }
    return Base::parse_error(position, token, e);
  }

 private:
  bool element() {
    if (!levels_.empty() && levels_.back().array) levels_.back().key = std::to_string(levels_.back().next++);
    return true;
  }
  bool open(bool array) {
    element();
    if (levels_.size() >= DataDoc::kMaxDepth) {
      std::string path;
      for (const Level& l : levels_) path += "/" + escapePointer(l.key);
      failure = "nested deeper than " + std::to_string(DataDoc::kMaxDepth) + " levels at " + path;
      return false;
    }
    levels_.push_back({array});
    return true;
  }

  std::vector<Level> levels_;
};
}  // namespace

struct DataDoc::Impl {
  Json json;
};

bool DataView::isNull() const { return !node_ || J(node_).is_null(); }
bool DataView::isBool() const { return node_ && J(node_).is_boolean(); }
bool DataView::isNumber() const { return node_ && J(node_).is_number(); }
bool DataView::isInteger() const { return node_ && J(node_).is_number_integer(); }
bool DataView::isString() const { return node_ && J(node_).is_string(); }
bool DataView::isArray() const { return node_ && J(node_).is_array(); }
bool DataView::isObject() const { return node_ && J(node_).is_object(); }
bool DataView::asBool() const { return isBool() && J(node_).get<bool>(); }
double DataView::asNumber() const { return isNumber() ? J(node_).get<double>() : 0.0; }
int64_t DataView::asInt() const {
  if (!isNumber()) return 0;
  return J(node_).is_number_integer() ? J(node_).get<int64_t>()
                                      : static_cast<int64_t>(J(node_).get<double>());
}
std::string DataView::asString() const { return isString() ? J(node_).get<std::string>() : ""; }

size_t DataView::size() const {
  return (isArray() || isObject()) ? J(node_).size() : 0;
}

DataView DataView::operator[](size_t i) const {
  if (!isArray() || i >= J(node_).size()) return {};
  return DataView(&J(node_)[i], root_);
}

DataView DataView::operator[](std::string_view key) const {
  if (!isObject()) return {};
  const Json& j = J(node_);
  auto it = j.find(key);
  if (it == j.end()) return {};
  return DataView(&*it, root_);
}

std::string DataView::path() const {
  std::string out;
  if (node_ && root_) pathTo(J(root_), node_, out);
  return out;
}

std::vector<std::string> DataView::keys() const {
  std::vector<std::string> out;
  if (!isObject()) return out;
  for (auto it = J(node_).begin(); it != J(node_).end(); ++it) out.push_back(it.key());
  return out;
}

const char* DataView::typeName() const {
  if (!node_) return "nothing";
  return J(node_).type_name();
}

std::string DataView::dump() const { return node_ ? J(node_).dump() : ""; }

DataDoc::~DataDoc() = default;

std::shared_ptr<DataDoc> DataDoc::parse(std::string_view text, std::string file) {
  std::shared_ptr<DataDoc> doc(new DataDoc());
  doc->impl_ = std::make_unique<Impl>();
  doc->file_ = std::move(file);
  BoundedReader reader(doc->impl_->json);
  Json::sax_parse(text, &reader, nlohmann::detail::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
  if (!reader.failure.empty()) {
    doc->impl_->json = Json();
    doc->error_ = reader.failure;
    if (reader.failedAt != std::string::npos) {
      const Place at = placeOf(text, reader.failedAt);
      doc->error_ = "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " + doc->error_;
    }
  }
  return doc;
}

std::shared_ptr<DataDoc> DataDoc::load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::shared_ptr<DataDoc> doc(new DataDoc());
    doc->impl_ = std::make_unique<Impl>();
    doc->file_ = file;
    doc->error_ = "cannot open the file";
    return doc;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), file);
}

DataView DataDoc::root() const {
  if (!ok()) return {};
  return DataView(&impl_->json, &impl_->json);
}

}  // namespace fo
