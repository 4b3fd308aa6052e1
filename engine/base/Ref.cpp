#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::~Ref() = default;

Ref* Ref::autorelease() {
  PoolManager::getInstance()->getCurrentPool()->addObject(this);
  return this;
}

AutoreleasePool::AutoreleasePool(Root) {}

AutoreleasePool::AutoreleasePool() { PoolManager::getInstance()->push(this); }

AutoreleasePool::~AutoreleasePool() {
  clear();
  PoolManager::getInstance()->pop(this);
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::clear() {
  // Releases may autorelease new objects into this pool; those wait for the
  // next drain, so take the current list out first.
  std::vector<Ref*> drained;
  drained.swap(objects_);
  for (Ref* object : drained) object->release();
  if (objects_.empty()) {  // keep the capacity for the next frame
    drained.clear();
    objects_.swap(drained);
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

PoolManager* PoolManager::getInstance() {
  // Never destroyed: objects still pending at exit stay reachable.
  static PoolManager* instance = new PoolManager();
  return instance;
}

PoolManager::PoolManager() { pools_.push_back(new AutoreleasePool(AutoreleasePool::Root{})); }

void PoolManager::push(AutoreleasePool* pool) { pools_.push_back(pool); }

void PoolManager::pop(AutoreleasePool* pool) {
  assert(pools_.size() > 1 && pools_.back() == pool && "autorelease pools popped out of order");
  (void)pool;
  pools_.pop_back();
}

bool PoolManager::isObjectInPools(const Ref* object) const {
  for (const auto* pool : pools_) {
    if (pool->contains(object)) return true;
  }
  return false;
}

}  // namespace engine
