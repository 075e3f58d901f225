/*
 * Turns a nested JSON settings file into one flat, sorted map from dotted names to text, and
 * answers typed lookups from it. Loading walks the objects recursively, noting unusable values as
 * messages while keeping the rest. The number and flag lookups go through the text one, so parsing
 * happens on each request. One process-wide instance serves the running game, and the graphics
 * quality read from it picks a set of renderer values.
 */
#include "platform/app/settings.h"

#include <charconv>
#include <filesystem>

#include "platform/engine/data.h"

namespace fo::services {
namespace {

// Settings are grouped a few levels deep ("ads.local.seed"); anything deeper
// is a damaged or hostile file, refused before it can exhaust the stack.
constexpr int kMaxGroupDepth = 16;

// {"ads": {"local": {"seed": 7}}} becomes the entry "ads.local.seed" = "7": each level adds its
// key and a dot to the prefix. Lists and nulls are reported and left out, and their neighbours are
// still read.
void flatten(const DataView& v, const std::string& prefix, std::map<std::string, std::string, std::less<>>& out,
             std::vector<std::string>& errors, const std::string& file, int depth = 0) {
  if (depth > kMaxGroupDepth) {
    errors.push_back(file + ": " + v.path() + ": settings nested deeper than " + std::to_string(kMaxGroupDepth) +
                     " levels");
    return;
  }
  for (const std::string& k : v.keys()) {
    const DataView item = v[k];
    const std::string name = prefix.empty() ? k : prefix + "." + k;
    if (item.isObject()) flatten(item, name, out, errors, file, depth + 1);
    else if (item.isString()) out[name] = item.asString();
    else if (item.isBool() || item.isNumber()) out[name] = item.dump();
    else errors.push_back(file + ": " + item.path() + ": expected a string, number, true/false or object");
  }
}

}  // namespace

Settings Settings::load(const std::string& file, std::vector<std::string>& errors) {
  Settings s;
  std::error_code ec;
  // The error_code form does not throw; a path that cannot be examined counts as missing too.
  if (!std::filesystem::exists(file, ec)) return s;
  auto doc = DataDoc::load(file);
  if (!doc->ok()) {
    errors.push_back(file + ": " + doc->error());
    return s;
  }
  if (!doc->root().isObject()) {
    errors.push_back(file + ": the settings file must hold one JSON object");
    return s;
  }
  flatten(doc->root(), "", s.values_, errors, file);
  return s;
}

void Settings::set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }

bool Settings::has(std::string_view name) const { return values_.find(name) != values_.end(); }

std::optional<std::string> Settings::text(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Settings::text(std::string_view name, std::string fallback) const {
  return text(name).value_or(std::move(fallback));
}

double Settings::number(std::string_view name, double fallback) const {
  auto v = text(name);
  if (!v) return fallback;
  double out = 0;
  auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
  // The whole text has to be a number: "0.5" gives 0.5, while "12px" stops before the end and
  // gives the fallback.
  return ec == std::errc() && end == v->data() + v->size() ? out : fallback;
}

bool Settings::flag(std::string_view name, bool fallback) const {
  auto v = text(name);
  // An absent value equals neither word, so it ends at the fallback, as does any other text such
  // as "1".
  if (v == "true") return true;
  if (v == "false") return false;
  return fallback;
}

std::vector<std::string> Settings::names(std::string_view prefix) const {
  std::vector<std::string> out;
  // Names sharing a prefix lie side by side in the sorted map, so the walk can stop at the first
  // that differs. An empty prefix yields all of them.
  for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.starts_with(prefix); ++it)
    out.push_back(it->first);
  return out;
}

Settings& settings() {
  static Settings current;
  return current;
}

// Assigns into the one instance, so references from settings() stay valid and see the new values.
void setSettings(Settings s) { settings() = std::move(s); }

GraphicsQuality graphicsQuality(const Settings& s) {
  const std::string q = s.text("graphics.quality", "high");
  if (q == "low") return GraphicsQuality::Low;
  if (q == "medium") return GraphicsQuality::Medium;
  return GraphicsQuality::High;
}

RenderQuality renderQuality(GraphicsQuality q) {
  // Each case sets just what differs from the defaults; Low, for one, leaves shadowTaps and
  // shadowRange as they are.
  RenderQuality r;  // high: full size, soft shadows 40 m round, everything drawn
  switch (q) {
    case GraphicsQuality::Low:
      r.scale = 0.5f;
      r.shadowMapSize = 0;
      r.drawDistance = 300;
      r.lodScale = 0.5f;
      r.vertexLighting = true;
      r.effects = false;
      r.particleShare = 0.35f;
      r.decalShare = 0.25f;
      r.casingShare = 0.4f;
      r.tracerEvery = 3;
      break;
    case GraphicsQuality::Medium:
      r.scale = 0.75f;
      r.shadowMapSize = 768;
      r.shadowTaps = 1;
      r.shadowRange = 30;
      r.drawDistance = 600;
      r.lodScale = 0.75f;
      r.particleShare = 0.6f;
      r.decalShare = 0.5f;
      r.casingShare = 0.6f;
      break;
    case GraphicsQuality::High: break;
  }
  return r;
}

}  // namespace fo::services
