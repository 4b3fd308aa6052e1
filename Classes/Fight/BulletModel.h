// A projectile of a ranged unit: flies at 600 points per second toward the
// point where its target stood when it was fired, and delivers its hit when
// it touches a living target's visible area. Child of the controller's effect
// layer; removes itself on hit, on its target's or shooter's death, or at the
// end of its flight. Keeps its shooter and targets alive while it flies;
// once it has left the scene it lets them go and goes back to its shooter
// (setRecycler), which fires it again instead of making a new one. Main
// thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Sprite.h"

class HeroModel;

class BulletModel : public engine::Sprite {
 public:
  using HitCallback = std::function<void(const std::vector<HeroModel*>& targets, engine::Node* bullet)>;
  using Recycler = std::function<void(BulletModel* bullet)>;
  static constexpr float kSpeed = 600.0f;

  // Null when the image cannot be loaded.
  static BulletModel* create(const char* imagePath);

  void setSender(HeroModel* sender);
  HeroModel* getSender() const { return sender_.get(); }
  // The hit to apply; without one the bullet just disappears on contact.
  void setCallback(const HitCallback& callback) { callback_ = callback; }
  // Adds the target and launches the flight to its centre as it is now.
  void attack(HeroModel* target);
  // Called once the bullet has left the scene and let go of its shooter,
  // targets and hit (to keep it for another shot).
  void setRecycler(const Recycler& recycler) { recycler_ = recycler; }
  const std::vector<HeroModel*>& getTargets() const { return targets_; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

 private:
  void land();
  void letGo();

  std::vector<HeroModel*> targets_;
  std::vector<engine::RefPtr<HeroModel>> retained_;
  std::vector<HeroModel*> hit_;  // the targets handed to the hit
  engine::RefPtr<HeroModel> sender_;
  HitCallback callback_;
  Recycler recycler_;
  bool updating_ = false;  // within update (a hit may be running)
};
