/*
 * Names a light's data fields and keeps the light in the live list while it is enabled.
 */
#include "platform/render/light.h"

#include "platform/render/live_list.h"

namespace fo {

void Light::describe(TypeBuilder<Light>& t) {
  t.name("Light")
      .field("lightType", &Light::type)  // "type" names the component in data
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range)
      .field("skyAmbient", &Light::skyAmbient)
      .field("groundAmbient", &Light::groundAmbient);
}

void Light::onEnable() { LiveList<Light>::add(this); }
void Light::onDisable() { LiveList<Light>::remove(this); }
// Does nothing after onDisable, which left liveIndex_ at -1; otherwise it keeps a dangling pointer
// out of the list.
Light::~Light() { LiveList<Light>::remove(this); }

}  // namespace fo
