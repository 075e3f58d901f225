/*
 * Adds NavAgent to the component registry, so scenes can create it.
 */
#include "platform/nav/register_nav.h"

#include "platform/nav/nav_agent.h"

namespace fo {

void registerNavComponents() { ComponentRegistry::add<NavAgent>(); }

}  // namespace fo
