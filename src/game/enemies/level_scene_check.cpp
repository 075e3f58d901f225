/*
 * Works out, for each scene, the largest number of enemies any of its levels asks for at once,
 * then holds the scene's file against that number. The files are read as plain data; no scene is
 * built from them. A scene passes when its roster's three lists are long enough and every waypoint
 * name its soldier templates patrol belongs to some object in it. Checker does the reading and
 * keeps each document for later scenes, while the errors of all scenes gather in one list.
 */
#include "game/enemies/level_scene_check.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "game/enemies/reinforcement.h"
#include "game/flow/level_catalogue.h"
#include "platform/engine/data.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace game {

namespace {

// Also ends the walk when templates build on one another in a circle.
constexpr int kTemplateDepth = 8;  // template-of-a-template links followed at most

// The most enemies a level asks one batch of its scene for.
int largestBatch(int level) {
  // Either the start count or the wave can be the larger. Level 8 has a fixed batch of 3, so the
  // start count decides once it is above 3; a level with random batches counts as kRandomMax, 6,
  // the most a draw may ask for.
  const reinforcement::Wave w = reinforcement::waveOfLevel(level);
  return std::max(levels::nextLevelEnemyCount(level), w.randomBatch ? reinforcement::kRandomMax : w.batch);
}

// Gathers names at every depth, since a waypoint may be nested under other objects; the set folds
// duplicates together.
void collectNames(const fo::DataView& object, std::set<std::string>& names) {
  if (object["name"].isString()) names.insert(object["name"].asString());
  const fo::DataView children = object["children"];
  for (size_t i = 0; children.isArray() && i < children.size(); ++i) collectNames(children[i], names);
}

// The first object at or under `object` with a component of `type`.
fo::DataView findComponent(const fo::DataView& object, const std::string& type) {
  // The object's own components come before its children, so the match nearest the root of a
  // branch wins over one deeper in that branch.
  const fo::DataView components = object["components"];
  for (size_t i = 0; components.isArray() && i < components.size(); ++i)
    if (components[i]["type"].isString() && components[i]["type"].asString() == type) return components[i];
  const fo::DataView children = object["children"];
  for (size_t i = 0; children.isArray() && i < children.size(); ++i)
    if (fo::DataView c = findComponent(children[i], type); c.present()) return c;
  return {};
}

// Shares one document cache across all scenes of a check, so a template used in many scenes is
// read from disk once.
class Checker {
 public:
  explicit Checker(std::string contentDir) : contentDir_(std::move(contentDir)) {}

  // The waypoint names a soldier template patrols: its EnemyAIManager's
  // movementStringPoint, from the template, its "set" or the template it
  // builds on.
  std::vector<std::string> patrolOf(const std::string& templateName) {
    std::string name = templateName;
    // Climbs from the template to the one it builds on until a document gives a
    // movementStringPoint list; the most derived list wins.
    for (int depth = 0; depth < kTemplateDepth && !name.empty(); ++depth) {
      // The loader refuses such a name and the general validator says so.
      if (!fo::isPlainName(name)) return {};
      std::shared_ptr<fo::DataDoc> doc = load(contentDir_ + "/templates/" + name + ".json");
      if (!doc) return {};
      const fo::DataView root = doc->root();
      // Within one document the "set" override is looked at before the component itself.
      for (const fo::DataView& ai : {root["set"]["EnemyAIManager"], findComponent(root, "EnemyAIManager")}) {
        const fo::DataView points = ai["movementStringPoint"];
        if (!points.isArray()) continue;
        std::vector<std::string> out;
        for (size_t i = 0; i < points.size(); ++i)
          if (points[i].isString()) out.push_back(points[i].asString());
        // Any array ends the search, even an empty one: a template that sets an empty list has no
        // waypoints to check and does not fall back to its base.
        return out;
      }
      // A template that builds on nothing yields an empty name, which ends the loop.
      name = root["template"].isString() ? root["template"].asString() : "";
    }
    return {};
  }

  // Appends the faults of one scene; `need` is the batch size to hold and `level` is only named in
  // the messages.
  void checkScene(const std::string& file, int need, int level, std::vector<fo::LoadError>& errors) {
    std::shared_ptr<fo::DataDoc> doc = load(file);
    if (!doc) return;  // the general validator reports a file it cannot read
    const fo::DataView objects = doc->root()["objects"];
    fo::DataView roster;
    std::set<std::string> names;
    for (size_t i = 0; objects.isArray() && i < objects.size(); ++i) {
      // The first EnemiesManager in file order is the one checked, but the loop runs on to the end
      // because the names of all objects are needed below.
      if (!roster.present()) roster = findComponent(objects[i], "EnemiesManager");
      collectNames(objects[i], names);
    }
    const std::string why = "level " + std::to_string(level) + " places up to " + std::to_string(need);
    if (!roster.present()) {
      errors.push_back({file, "/objects", "no EnemiesManager: " + why + " enemies here"});
      // Without a roster there are no lists to measure and no soldier templates to follow.
      return;
    }
    for (const char* field : {"instantiatePoint", "enemies", "skeletonArmy"}) {
      const fo::DataView list = roster[field];
      // A missing field or one that is not a list counts as 0 entries. With a need of 6, a list of
      // 4 is reported as holding 4, and a list of 6 passes.
      const size_t held = list.isArray() ? list.size() : 0;
      if (held < static_cast<size_t>(need))
        errors.push_back({file, roster.path() + "/" + field,
                          "holds " + std::to_string(held) + " entries; " + why + " enemies at once"});
    }
    const fo::DataView soldiers = roster["enemies"];
    // One template often fills several slots; the set checks it once, so a missing waypoint is
    // reported once per template rather than once per slot.
    std::set<std::string> templates;
    for (size_t i = 0; soldiers.isArray() && i < soldiers.size(); ++i)
      if (soldiers[i].isString()) templates.insert(soldiers[i].asString());
    for (const std::string& t : templates)
      for (const std::string& waypoint : patrolOf(t))
        if (!names.count(waypoint))
          errors.push_back({file, "/objects", "no object named \"" + waypoint + "\" for the soldier template \"" +
                                                  t + "\" to patrol to"});
  }

 private:
  // Returns null for a file that cannot be read or parsed, so callers test the pointer alone.
  std::shared_ptr<fo::DataDoc> load(const std::string& file) {
    // The entry is made before the load, so a failure is remembered as null too and the file is
    // not tried again.
    auto [it, fresh] = docs_.try_emplace(file);
    if (fresh) {
      it->second = fo::DataDoc::load(file);
      if (it->second && !it->second->ok()) it->second.reset();
    }
    return it->second;
  }

  std::string contentDir_;
  std::map<std::string, std::shared_ptr<fo::DataDoc>> docs_;
};

}  // namespace

// Needs the build list first, since it turns scene numbers into file paths; the scratch engine
// serves only for that lookup.
std::vector<fo::LoadError> checkLevelScenes(const std::string& contentDir) {
  fo::Engine scratch;
  scratch.scenes().setContentDir(contentDir);
  std::vector<fo::LoadError> errors;
  if (!scratch.scenes().loadBuildList().empty()) return errors;  // reported by the general validator
  // Each scene once, for the most any of its levels asks of it.
  std::map<int, std::pair<int, int>> needs;  // scene -> (enemies, the level asking)
  for (int level = 1; level <= levels::kLastRoutedLevel; ++level) {
    const int scene = levels::sceneOfLevel(level, -1);
    // A scene met for the first time starts at a need of 0. Only a strictly larger batch replaces
    // it, so when two levels ask for 3 each, the lower level is the one named in the errors.
    auto& [need, asking] = needs[scene];
    if (largestBatch(level) > need) need = largestBatch(level), asking = level;
  }
  Checker checker(contentDir);
  for (const auto& [scene, need] : needs) {
    const std::string file = scratch.scenes().scenePath(scene);
    if (file.empty()) {
      errors.push_back({contentDir + "/scenes/build.json", "/scenes",
                        "level " + std::to_string(need.second) + " plays in scene " + std::to_string(scene) +
                            ", which the build list does not have"});
      // The other scenes are still checked, so one run reports them all.
      continue;
    }
    checker.checkScene(file, need.first, need.second, errors);
  }
  return errors;
}

}  // namespace game
