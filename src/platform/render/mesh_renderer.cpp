/*
 * Holds the look of a primitive mesh and reports changes in its visibility. Enabling and disabling
 * move the renderer in and out of the live list, and disabling also marks it as out of view. Mesh
 * and colour properties are looked up by name on each call, so a changed value counts from the
 * next call on; an unknown name falls back to a default or is ignored, with a warning.
 */
#include "platform/render/mesh_renderer.h"

#include <array>
#include <utility>

#include "platform/engine/log.h"
#include "platform/render/live_list.h"

namespace fo {
namespace {
// The count is part of the type, so a new entry needs the 7 raised too.
constexpr std::array<std::pair<std::string_view, MeshKind>, 7> kMeshNames{{
    {"box", MeshKind::Box},
    {"sphere", MeshKind::Sphere},
    {"capsule", MeshKind::Capsule},
    {"cylinder", MeshKind::Cylinder},
    {"cone", MeshKind::Cone},
    {"plane", MeshKind::Plane},
    {"star", MeshKind::Star},
}};

// The first argument names the property but not the object, so objects that use the same wrong
// name share one report.
void reportProperty(const MeshRenderer& r, std::string_view property) {
  log::writeOnce(log::concat("material property ", property), log::Level::Warning,
                 log::concat(r.object().path(), ": MeshRenderer has no colour property \"", property,
                             "\" (use _Color or _TintColor)"));
}
}  // namespace

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
  t.name("MeshRenderer")
      .field("mesh", &MeshRenderer::mesh)
      .field("meshSize", &MeshRenderer::meshSize)
      .field("color", &MeshRenderer::color)
      .field("tintColor", &MeshRenderer::tintColor)
      .field("unlit", &MeshRenderer::unlit)
      .field("transparent", &MeshRenderer::transparent);
}

void MeshRenderer::onEnable() { LiveList<MeshRenderer>::add(this); }

void MeshRenderer::onDisable() {
  LiveList<MeshRenderer>::remove(this);
  // A renderer switched off is out of sight, as far as the game can tell.
  updateVisibility(false);
}

MeshRenderer::~MeshRenderer() { LiveList<MeshRenderer>::remove(this); }

void MeshRenderer::setColor(std::string_view property, Color c) {
  if (property == "_Color") color = c;
  else if (property == "_TintColor") tintColor = c;
  else reportProperty(*this, property);
}

Color MeshRenderer::getColor(std::string_view property) const {
  if (property == "_Color") return color;
  if (property == "_TintColor") return tintColor;
  reportProperty(*this, property);
  return {};
}

// Multiplies channel by channel, alpha included: two alphas of 0.5 give 0.25.
Color MeshRenderer::finalColor() const {
  return {color.r * tintColor.r, color.g * tintColor.g, color.b * tintColor.b, color.a * tintColor.a};
}

MeshKind MeshRenderer::kind() const {
  for (const auto& [name, k] : kMeshNames)
    if (mesh == name) return k;
  log::writeOnce(log::concat("mesh ", mesh), log::Level::Warning,
                 log::concat(object().path(), ": unknown mesh \"", mesh, "\", drawing a box"));
  return MeshKind::Box;
}

void MeshRenderer::updateVisibility(bool inView) {
  // Only a change is passed on, so calling this every frame with the same result sends nothing.
  // visible_ is updated first, so a component that asks isVisible() while being told gets the new
  // state.
  if (inView == visible_) return;
  visible_ = inView;
  object().sendVisibility(inView);
}

}  // namespace fo
