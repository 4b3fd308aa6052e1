// A skeletal-animation node built from data in the ArmatureDataManager. It
// advances its animation once per frame while running; pausing the node
// (Node::pause) freezes playback and events with it. With a renderer, each
// bone's display picture is drawn centred on the bone with its current
// transform, in the bones' z-order. Callbacks arrive from the frame's
// update on the main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/core/Node.h"
#include "engine/renderer/Renderer.h"

namespace engine {
namespace armature {

class Armature : public Node {
 public:
  // Null (logged) when no data of that name is loaded.
  static Armature* create(const std::string& name);
  using Node::init;
  bool init(const std::string& name);
  ~Armature() override;

  const std::string& getArmatureName() const { return name_; }
  ArmatureAnimation* getAnimation() const { return animation_.get(); }
  Bone* getBone(const std::string& name) const { return animation_->getBone(name); }
  std::vector<Bone>& getBones() const { return animation_->getBones(); }
  // Every collision body of every bone, in this node's space at the current pose.
  std::vector<const ColliderBody*> getColliderBodies() const;
  // The box around every collision body in this node's space; zero when none.
  Rect getColliderBoundingBox() const;

  void update(float dt) override;
  void draw() override;

 protected:
  Armature() = default;

 private:
  std::string name_;
  std::shared_ptr<const ArmatureFileData> data_;
  std::unique_ptr<ArmatureAnimation> animation_;
  std::vector<int> drawOrder_;         // bone indexes with a display, by z-order
  std::vector<TextureSlot> displays_;  // by bone index
};

}  // namespace armature
}  // namespace engine
