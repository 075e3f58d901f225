/*
 * Checks that Show, Toggle and Hide, called by name or directly, act on the component's target, or
 * on the first child while no target is set, and that having neither does no harm.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/ui/visibility.h"

namespace fo {
namespace {

TEST(VisibilityOps, ShowHideAndToggleTheTargetOrTheFirstChild) {
  Engine e;
  Object& banner = e.createObject("Banner");
  Object& face = e.createObject("Face", &banner);
  Object& other = e.createObject("Other");
  face.setActive(false);
  Visibility& v = banner.addComponent<Visibility>();
  EXPECT_EQ(banner.call("Show"), 1);
  EXPECT_TRUE(face.activeSelf()) << "no target: the first child";
  v.Toggle();
  EXPECT_FALSE(face.activeSelf());
  v.target = &other;
  v.Hide();
  EXPECT_FALSE(other.activeSelf());
  // The Toggle above had already hidden it, so Hide must not have flipped it.
  EXPECT_FALSE(face.activeSelf());
  Object& empty = e.createObject("Empty");
  empty.addComponent<Visibility>().Show();  // nothing to show: no effect, no failure
}

}  // namespace
}  // namespace fo
