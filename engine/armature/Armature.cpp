/*
 * Draws a skeletal animation as a scene node. Creation looks up named animation data and hands it
 * to an ArmatureAnimation, which each update advances. Drawing and the collider queries then read
 * the bones' current state from that animation, so they depend on init having succeeded.
 */
#include "engine/armature/Armature.h"

#include <algorithm>

#include "engine/base/Console.h"

namespace engine {
namespace armature {

Armature* Armature::create(const std::string& name) {
  return finishCreate(new Armature(), [&name](Armature* a) { return a->init(name); });
}

bool Armature::init(const std::string& name) {
  if (!Node::init()) return false;
  // A missing name fails before `animation_` exists and before updates are scheduled.
  data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
  if (!data_) {
    log("Armature: no animation data named \"%s\" (load its file first)", name.c_str());
    return false;
  }
  name_ = name;
  setName(name);
  animation_ = std::make_unique<ArmatureAnimation>(data_, this);
  scheduleUpdate();
  return true;
}

Armature::~Armature() = default;

void Armature::update(float dt) {
  RefPtr<Armature> keep(this);  // a callback may remove this node
  animation_->update(dt);
}

void Armature::draw() {
  Renderer* r = Renderer::active();
  if (!r) return;
  const std::vector<Bone>& bones = animation_->getBones();
  // Texture slots and draw order are rebuilt only when the number of bones changes. Bones without
  // a display are left out of the order but keep a slot, so both lists share the bone index.
  if (displays_.size() != bones.size()) {
    displays_.assign(bones.size(), TextureSlot());
    drawOrder_.clear();
    for (size_t i = 0; i < bones.size(); ++i) {
      if (!bones[i].getBoneData().display.empty()) drawOrder_.push_back(static_cast<int>(i));
    }
    // Stable, so bones with equal zOrder keep their bone order: zOrders 1, 0, 1 draw as 1, 0, 2.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [&bones](int x, int y) {
      return bones[static_cast<size_t>(x)].getBoneData().zOrder <
             bones[static_cast<size_t>(y)].getBoneData().zOrder;
    });
  }
  const TextureVariant variant = Renderer::variantOf(this);
  const Color4B color = Renderer::colorOf(this);
  for (int index : drawOrder_) {
    const Bone& bone = bones[static_cast<size_t>(index)];
    Texture2D* texture =
        r->texture(displays_[static_cast<size_t>(index)], bone.getBoneData().display, variant);
    // Skipped before the push, which keeps pushes and pops balanced.
    if (!texture) continue;
    const BoneTransform& b = bone.getArmatureTransform();
    r->pushTransform(AffineTransform{b.a, b.b, b.c, b.d, b.tx, b.ty});
    Size size = texture->getContentSize();
    // Centred on the bone's origin: a 40 by 20 image starts at (-20, -10).
    r->drawImage(texture, Rect(-size.width / 2, -size.height / 2, size.width, size.height),
                 Rect(0, 0, size.width, size.height), color);
    r->popTransform();
  }
}

std::vector<const ColliderBody*> Armature::getColliderBodies() const {
  std::vector<const ColliderBody*> out;
  for (const Bone& bone : animation_->getBones()) {
    // The pointers refer to the bones' own bodies, so they must not outlive them.
    for (const ColliderBody& body : bone.getColliderBodies()) out.push_back(&body);
  }
  return out;
}

Rect Armature::getColliderBoundingBox() const {
  bool any = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const ColliderBody* body : getColliderBodies()) {
    for (const Point2& p : body->vertices) {
      // The first vertex seeds the bounds; starting from zero would pull the origin into the box.
      if (!any) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        any = true;
      }
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect::ZERO;
}

}  // namespace armature
}  // namespace engine
