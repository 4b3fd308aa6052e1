// Intrusive reference counting for engine objects, and the autorelease pool
// that the director drains once per frame. An object "handed to the
// autorelease pool" (autorelease()) lives until the end of the frame plus as
// long as anything retains it: its parent, a scene, a list. Main thread only.
#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain() {
    assert(referenceCount_ > 0 && "retain of a released object");
    ++referenceCount_;
  }
  // Drops one reference; the object is deleted when none is left.
  void release() {
    assert(referenceCount_ > 0 && "release of a released object");
    if (--referenceCount_ == 0) delete this;
  }
  // Hands one reference to the current autorelease pool, which releases it
  // when drained (at the end of the frame). Returns this.
  Ref* autorelease();
  unsigned int getReferenceCount() const { return referenceCount_; }

 protected:
  Ref() = default;

 private:
  unsigned int referenceCount_ = 1;
};

// A list of pending releases. Draining releases each object once, in the
// order they were added; objects autoreleased while draining wait for the
// next drain.
class AutoreleasePool {
 public:
  // Pushes itself as the current pool of the PoolManager; popped (and
  // drained) when destroyed. Lets a test or a worker scope its temporaries.
  AutoreleasePool();
  ~AutoreleasePool();
  AutoreleasePool(const AutoreleasePool&) = delete;
  AutoreleasePool& operator=(const AutoreleasePool&) = delete;

  void addObject(Ref* object);
  void clear();
  bool contains(const Ref* object) const;
  std::size_t size() const { return objects_.size(); }

 private:
  friend class PoolManager;
  struct Root {};
  explicit AutoreleasePool(Root);
  std::vector<Ref*> objects_;
};

// The stack of autorelease pools. The bottom pool always exists and is the
// one the director drains every frame.
class PoolManager {
 public:
  static PoolManager* getInstance();
  AutoreleasePool* getCurrentPool() const { return pools_.back(); }
  bool isObjectInPools(const Ref* object) const;

 private:
  friend class AutoreleasePool;
  PoolManager();
  void push(AutoreleasePool* pool);
  void pop(AutoreleasePool* pool);
  std::vector<AutoreleasePool*> pools_;
};

// The end of every create(): `object` comes straight from `new` (one
// reference, the creator's). Runs `init` on it with `args` (a member function
// such as &Node::init, or any callable taking the object) and hands the object
// to the autorelease pool; when the set-up fails, the creator's reference is
// released (freeing the object unless its set-up retained it elsewhere) and
// null is returned.
template <class T, class Init, class... Args>
T* finishCreate(T* object, Init&& init, Args&&... args) {
  // Through Ref: a class may name a member of its own release or
  // autorelease.
  Ref* ref = object;
  if (!std::invoke(std::forward<Init>(init), object, std::forward<Args>(args)...)) {
    ref->release();
    return nullptr;
  }
  ref->autorelease();
  return object;
}

// For objects whose set-up cannot fail: hands `object` to the autorelease
// pool and returns it with its own type.
template <class T>
T* finishCreate(T* object) {
  static_cast<Ref*>(object)->autorelease();
  return object;
}

// Retaining smart pointer: holds one reference for as long as it points at
// the object. Construction from a raw pointer retains (the raw pointer keeps
// whatever reference it had).
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}  // NOLINT: implicit null like a raw pointer
  RefPtr(T* p) : p_(p) {     // NOLINT: implicit, like a raw pointer
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  template <class U>
  RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}  // NOLINT
  ~RefPtr() {
    if (p_) p_->release();
  }
  RefPtr& operator=(const RefPtr& o) {
    reset(o.p_);
    return *this;
  }
  RefPtr& operator=(RefPtr&& o) noexcept {
    if (this != &o) {
      T* old = p_;
      p_ = o.p_;
      o.p_ = nullptr;
      if (old) old->release();
    }
    return *this;
  }
  RefPtr& operator=(T* p) {
    reset(p);
    return *this;
  }
  void reset(T* p = nullptr) {
    if (p) p->retain();  // first, in case p == p_
    T* old = p_;
    p_ = p;
    if (old) old->release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  operator T*() const { return p_; }  // NOLINT: reads like a raw pointer

 private:
  T* p_ = nullptr;
};

}  // namespace engine
