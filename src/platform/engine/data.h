#pragma once
// A read-only view of one value in a loaded data file, able to give its
// JSON path so every error can say where it is. Keeps the JSON library out
// of component headers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fo {

class DataDoc;

class DataView {
 public:
  DataView() = default;
  bool present() const { return node_ != nullptr; }  // false for a missing key
  bool isNull() const;
  bool isBool() const;
  bool isNumber() const;
  bool isInteger() const;
  bool isString() const;
  bool isArray() const;
  bool isObject() const;
  // Accessors return false / 0 / "" when the value has another type.
  bool asBool() const;
  double asNumber() const;
  int64_t asInt() const;
  std::string asString() const;
  size_t size() const;  // elements of an array or members of an object
  DataView operator[](size_t i) const;
  DataView operator[](std::string_view key) const;  // not present when absent
  std::vector<std::string> keys() const;            // members in file order
  // JSON pointer, "" for the root. Found from the document's root when
  // asked: only errors ask, and building a path at every step made each
  // template instance (a shot's bullet and shell) allocate dozens of them.
  std::string path() const;
  const char* typeName() const;  // "number", "string", ... for messages
  std::string dump() const;      // compact JSON text

 private:
  friend class DataDoc;
  DataView(const void* node, const void* root) : node_(node), root_(root) {}
  const void* node_ = nullptr;
  const void* root_ = nullptr;  // the document's root, for path()
};

// An owned parsed document. Parsing never throws; a syntax error is
// reported in `error()` with its line, column and reason, never quoting the
// text (a settings file holds keys). Arrays and objects nested deeper than
// kMaxDepth are refused with the JSON path where that happens, so every
// reader of the tree may recurse.
class DataDoc {
 public:
  static constexpr size_t kMaxDepth = 200;
  static std::shared_ptr<DataDoc> parse(std::string_view text, std::string file);
  static std::shared_ptr<DataDoc> load(const std::string& file);  // reads the file
  ~DataDoc();
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& file() const { return file_; }
  DataView root() const;

 private:
  DataDoc() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string file_;
  std::string error_;
};

}  // namespace fo
