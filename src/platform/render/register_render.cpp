/*
 * Enters the render component types in the engine's ComponentRegistry, one template call per type,
 * so a single function call covers them all.
 */
#include "platform/engine/type_info.h"
#include "platform/render/bullet_holes.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/terrain_renderer.h"

namespace fo {

// The list is explicit: a type without a line here is not registered by this call.
void registerRenderComponents() {
  ComponentRegistry::add<Camera>();
  ComponentRegistry::add<MeshRenderer>();
  ComponentRegistry::add<ModelRenderer>();
  ComponentRegistry::add<TerrainRenderer>();
  ComponentRegistry::add<Light>();
  ComponentRegistry::add<ParticleSystem>();
  ComponentRegistry::add<BulletHoles>();
}

}  // namespace fo
