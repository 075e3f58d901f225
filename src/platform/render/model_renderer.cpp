/*
 * Tells the render pass which model to draw at a distance and where its joints stand; it issues no
 * draw calls itself. While enabled, a renderer sits in the live list that the pass walks.
 * modelAt() chooses between the full model, the low-detail one and none, and pose() builds the
 * bone palette from the objects below this one. Those objects are looked up by name on the first
 * pose() and kept, while missingJoints() runs the same lookup so that a lacking rig can be
 * reported through the type's needs.
 */
#include "platform/render/model_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/object.h"
#include "platform/render/live_list.h"

namespace fo {
namespace {
// The first object named `name` below `root`, breadth first.
Object* findBelow(const Object& root, const std::string& name) {
  // The vector is both queue and visited list, and it is walked by index because inserting may
  // move its storage. The root itself is not tested, and of two objects with one name the
  // shallower wins.
  std::vector<Object*> queue(root.children().begin(), root.children().end());
  for (size_t i = 0; i < queue.size(); ++i) {
    if (queue[i]->name() == name) return queue[i];
    queue.insert(queue.end(), queue[i]->children().begin(), queue[i]->children().end());
  }
  return nullptr;
}
}  // namespace

void ModelRenderer::describe(TypeBuilder<ModelRenderer>& t) {
  t.name("ModelRenderer")
      .field("model", &ModelRenderer::model, Required)
      .field("color", &ModelRenderer::color)
      .field("tintColor", &ModelRenderer::tintColor)
      .field("lodModel", &ModelRenderer::lodModel)
      .field("lodDistance", &ModelRenderer::lodDistance)
      .field("drawDistance", &ModelRenderer::drawDistance);
  // A joint with no rig object below would leave the skin in its rest
  // pose while the colliders the hits read move away from it.
  Need joints = need<ModelRenderer>("the rig objects its skin's joints follow");
  // An empty string means nothing is lacking. Two missing joints read: no object below it named
  // "Head", "ArmL".
  joints.lacking = [](const Component& c) {
    std::string missing;
    for (const std::string& j : static_cast<const ModelRenderer&>(c).missingJoints())
      missing += (missing.empty() ? "\"" : ", \"") + j + "\"";
    return missing.empty() ? missing : "no object below it named " + missing;
  };
  t.needs(joints);
}

void ModelRenderer::onEnable() { LiveList<ModelRenderer>::add(this); }
void ModelRenderer::onDisable() { LiveList<ModelRenderer>::remove(this); }
// Also covers a renderer destroyed without being disabled first, which would leave a dangling
// pointer in the list.
ModelRenderer::~ModelRenderer() { LiveList<ModelRenderer>::remove(this); }

void ModelRenderer::bindJoints() {
  bound_ = true;
  joints_.clear();
  if (!model) return;
  // A joint without an object still gets an entry, an empty one, so joints_ matches the model's
  // joints index for index, as pose() relies on.
  for (const ModelJoint& j : model.model->joints) joints_.emplace_back(findBelow(object(), j.name));
}

void ModelRenderer::pose(std::vector<Mat4>& out) {
  out.clear();
  const Mat4 world = transform().localToWorld();
  if (!model || model.model->joints.empty()) {
    out.push_back(world);
    return;
  }
  if (!bound_) bindJoints();
  const auto& joints = model.model->joints;
  for (size_t i = 0; i < joints.size(); ++i) {
    if (Object* o = joints_[i].get()) {
      // Read right to left: inverseBind takes a vertex from model space into the joint's space,
      // and the object's matrix takes it from there to the world.
      out.push_back(o->transform().localToWorld() * joints[i].inverseBind);
    } else {
      // The rest place is applied straight under this object's matrix, so it is relative to the
      // model and not to a parent joint.
      const Mat4 rest = glm::translate(Mat4(1), joints[i].restPosition) * glm::mat4_cast(joints[i].restRotation);
      out.push_back(world * rest * joints[i].inverseBind);
    }
  }
}

const ModelAsset* ModelRenderer::modelAt(float distance) const {
  // Checked first, so it wins over the low-detail model. Limits are exclusive: with lodDistance 20
  // and drawDistance 60, 20 m gives the full model, 21 m the low one, 60 m still the low one and
  // 61 m none.
  if (drawDistance > 0 && distance > drawDistance) return nullptr;
  // Only between models without skins: a skin's pose is its own model's joints.
  if (lodModel && lodDistance > 0 && distance > lodDistance && lodModel.model->joints.empty() &&
      model.model->joints.empty())
    return lodModel.model.get();
  return model.model.get();
}

// Searches as bindJoints() does, so the names returned are the joints pose() would leave at rest.
std::vector<std::string> ModelRenderer::missingJoints() const {
  std::vector<std::string> out;
  if (!model) return out;
  for (const ModelJoint& j : model.model->joints)
    if (!findBelow(object(), j.name)) out.push_back(j.name);
  return out;
}

}  // namespace fo
