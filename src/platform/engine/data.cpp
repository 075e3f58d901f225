#include "platform/engine/data.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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
  return DataView(&J(node_)[i], path_ + "/" + std::to_string(i));
}

DataView DataView::operator[](std::string_view key) const {
  if (!isObject()) return {};
  const Json& j = J(node_);
  auto it = j.find(key);
  if (it == j.end()) return {};
  return DataView(&*it, path_ + "/" + escapePointer(key));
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
  doc->impl_->json = Json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (doc->impl_->json.is_discarded()) {
    // Parse again with exceptions on only to get the position for the message.
    try {
      Json probe = Json::parse(text, nullptr, true, true);
      (void)probe;
    } catch (const std::exception& e) {
      doc->error_ = e.what();
    }
    if (doc->error_.empty()) doc->error_ = "not valid JSON";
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
  return DataView(&impl_->json, "");
}

}  // namespace fo
