#include "Fight/BulletModel.h"

#include <cmath>

#include "Fight/HeroModel.h"
#include "engine/core/Action.h"

BulletModel* BulletModel::create(const char* imagePath) {
  if (!imagePath) return nullptr;
  return engine::finishCreate(new BulletModel(), &BulletModel::initWithFile, imagePath);
}

void BulletModel::setSender(HeroModel* sender) { sender_ = sender; }

void BulletModel::attack(HeroModel* target) {
  if (!target) return;
  targets_.push_back(target);
  retained_.emplace_back(target);
  engine::Vec2 dest = target->getCenterPos();
  engine::Vec2 from = getPosition();
  float dx = dest.x - from.x;
  float dy = dest.y - from.y;
  float d = static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
  // FIXME: the flight still makes three actions per shot; moving the bullet
  // in its own update instead lands some hits a frame earlier than the
  // action manager does, which would change battles.
  runAction(engine::Sequence::create(engine::MoveTo::create(d / kSpeed, dest), engine::RemoveSelf::create()));
}

void BulletModel::onEnter() {
  Sprite::onEnter();
  scheduleUpdate();
}

void BulletModel::onExit() {
  unscheduleUpdate();
  Sprite::onExit();
  // Out of the scene outside its own update (the field was cleared): let go
  // now. Within the update the hit may still be running; update lets go.
  if (!updating_) letGo();
}

void BulletModel::letGo() {
  targets_.clear();
  retained_.clear();
  hit_.clear();
  callback_ = nullptr;
  const engine::RefPtr<HeroModel> sender = std::move(sender_);
  sender_ = nullptr;
  const Recycler recycler = std::move(recycler_);
  recycler_ = nullptr;
  if (recycler) recycler(this);
}

void BulletModel::update(float dt) {
  Sprite::update(dt);
  engine::RefPtr<BulletModel> keep(this);  // removal below may drop the last reference
  updating_ = true;
  land();
  updating_ = false;
  if (getParent() == nullptr) letGo();
}

void BulletModel::land() {
  if (!sender_ || !sender_->isAlive) {
    removeFromParent();
    return;
  }
  engine::Rect box = getBoundingBox();
  engine::Vec2 p(box.getMidX(), box.getMidY());
  for (HeroModel* u : targets_) {
    if (!u->isAlive) {
      removeFromParent();
      return;
    }
    if (u->getVisibleArea().containsPoint(p)) {
      if (callback_) {
        hit_ = targets_;
        callback_(hit_, this);  // the hit removes the bullet
      } else {
        removeFromParent();
      }
      return;
    }
  }
}
