/*
 * Follows objects through their reference counts, using nodes that raise a bool flag when they are
 * destroyed. An object from a create function starts with one reference that belongs to the
 * current autorelease pool, and clearing that pool gives it up. The tests clear the pool by hand,
 * then read flags and counts to see who still holds the object. The flags are locals of the tests,
 * so an object that writes to one has to be gone before its test returns.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include "CoreTestSupport.h"

namespace {

using coretest::Probe;

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrainsUnlessRetained) {
  bool keptDestroyed = false;
  bool droppedDestroyed = false;
  engine::Node* kept = Probe::create(&keptDestroyed);
  Probe::create(&droppedDestroyed);
  // A second reference beside the pool's: the clear takes this node from 2 to 1, and the other one
  // from 1 to 0.
  kept->retain();
  EXPECT_EQ(kept->getReferenceCount(), 2u);

  engine::PoolManager::getInstance()->getCurrentPool()->clear();
  EXPECT_TRUE(droppedDestroyed);
  EXPECT_FALSE(keptDestroyed);
  EXPECT_EQ(kept->getReferenceCount(), 1u);

  kept->release();
  EXPECT_TRUE(keptDestroyed);
}

TEST(Ref, ScopedPoolReleasesOnlyItsOwnObjects) {
  bool outer = false;
  bool inner = false;
  engine::Node* outerNode = Probe::create(&outer);
  {
    // The new pool is current until the block ends, so the next probe lands in it and dies with
    // it, while outerNode stays in the pool around it.
    engine::AutoreleasePool scope;
    Probe::create(&inner);
    EXPECT_EQ(engine::PoolManager::getInstance()->getCurrentPool(), &scope);
    EXPECT_FALSE(scope.contains(outerNode));
  }
  EXPECT_TRUE(inner);
  EXPECT_FALSE(outer);
  EXPECT_TRUE(engine::PoolManager::getInstance()->isObjectInPools(outerNode));
  engine::PoolManager::getInstance()->getCurrentPool()->clear();
  EXPECT_TRUE(outer);
}

TEST(RefPtr, HoldsOneReferenceThroughCopiesMovesAndResets) {
  bool destroyed = false;
  engine::RefPtr<engine::Node> a = Probe::create(&destroyed);
  // Drops the pool's reference, 2 to 1, so the counts below come from RefPtrs alone.
  engine::PoolManager::getInstance()->getCurrentPool()->clear();
  ASSERT_FALSE(destroyed);
  EXPECT_EQ(a->getReferenceCount(), 1u);
  {
    engine::RefPtr<engine::Node> b = a;
    EXPECT_EQ(a->getReferenceCount(), 2u);
    // A move hands b's reference to c: the holders are now a and c, still 2, and b is empty.
    engine::RefPtr<engine::Node> c = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(a->getReferenceCount(), 2u);
    c = c.get();  // self-assignment through a raw pointer keeps the object
    EXPECT_EQ(a->getReferenceCount(), 2u);
  }
  EXPECT_EQ(a->getReferenceCount(), 1u);
  a.reset();
  EXPECT_TRUE(destroyed);
}

// A node whose set-up succeeds or fails as told, and may retain itself
// elsewhere before failing.
class Fallible : public engine::Node {
 public:
  static Fallible* create(bool ok, bool* destroyed, engine::RefPtr<engine::Node>* keep = nullptr) {
    auto* f = new Fallible();
    // Set before finishCreate runs, because a failed set-up destroys the object and the destructor
    // writes through this pointer.
    f->destroyed_ = destroyed;
    return engine::finishCreate(f, &Fallible::setUp, ok, keep);
  }
  ~Fallible() override { *destroyed_ = true; }

 private:
  bool setUp(bool ok, engine::RefPtr<engine::Node>* keep) {
    // Takes a reference before the failure is reported: 2 at that point, and 1 once the creator's
    // own is dropped.
    if (keep) *keep = this;
    return ok;
  }
  bool* destroyed_ = nullptr;
};

TEST(FinishCreate, HandsASetUpObjectToThePoolAndFreesAFailedOne) {
  bool okDestroyed = false;
  bool failedDestroyed = false;
  Fallible* ok = Fallible::create(true, &okDestroyed);
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(engine::PoolManager::getInstance()->getCurrentPool()->contains(ok));
  EXPECT_EQ(ok->getReferenceCount(), 1u);

  EXPECT_EQ(Fallible::create(false, &failedDestroyed), nullptr);
  EXPECT_TRUE(failedDestroyed) << "a failed set-up frees the object at once";

  engine::PoolManager::getInstance()->getCurrentPool()->clear();
  EXPECT_TRUE(okDestroyed);
}

TEST(FinishCreate, AFailedSetUpThatRetainedTheObjectLeavesItToItsHolder) {
  bool destroyed = false;
  engine::RefPtr<engine::Node> holder;
  EXPECT_EQ(Fallible::create(false, &destroyed, &holder), nullptr);
  EXPECT_FALSE(destroyed) << "freed under the holder that retained it";
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->getReferenceCount(), 1u);
  holder.reset();
  EXPECT_TRUE(destroyed);
}

class Plain : public engine::Node {};

TEST(FinishCreate, TakesAnyCallableAsTheSetUp) {
  int calls = 0;
  auto* p = engine::finishCreate(new Plain(), [&](Plain* probe) {
    ++calls;
    probe->setName("named");
    return true;
  });
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(p->getName(), "named");
  EXPECT_TRUE(engine::PoolManager::getInstance()->getCurrentPool()->contains(p));
  engine::PoolManager::getInstance()->getCurrentPool()->clear();
}

}  // namespace
