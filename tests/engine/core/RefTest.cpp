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
  engine::PoolManager::getInstance()->getCurrentPool()->clear();
  ASSERT_FALSE(destroyed);
  EXPECT_EQ(a->getReferenceCount(), 1u);
  {
    engine::RefPtr<engine::Node> b = a;
    EXPECT_EQ(a->getReferenceCount(), 2u);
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

}  // namespace
