// Many frames of random tree surgery from inside actions and timers, under
// the sanitizers: nodes removing themselves and each other, stopping actions,
// pausing, re-ordering and scene changes in the middle of a frame. The
// checks are the sanitizers' (no use after free, no leak) plus the tree's own
// consistency after every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <unordered_set>

#include "CoreTestSupport.h"
#include "engine/core/Action.h"
#include "engine/core/ActionEase.h"
#include "engine/core/Scene.h"

namespace {

using engine::Node;
using engine::Vec2;

// Counted over one seed's run. The test zeroes both only after the director's reset, since the
// nodes that the reset destroys still add to g_destroyed.
int g_created = 0;
int g_destroyed = 0;

std::unordered_set<Node*>& liveNodes() {
  // Allocated once and never deleted, so a node destroyed as late as program exit can still erase
  // itself; the static pointer keeps the set reachable for the leak checker.
  static auto* live = new std::unordered_set<Node*>();
  return *live;
}

// Registers itself while alive, so random picks only see live nodes.
class Tracked : public Node {
 public:
  static Tracked* create() {
    Tracked* t = engine::finishCreate(new Tracked(), &Tracked::init);
    liveNodes().insert(t);
    ++g_created;
    return t;
  }
  ~Tracked() override {
    liveNodes().erase(this);
    ++g_destroyed;
  }
};

// Makes the random choices for one seed. The callbacks it hands out capture `this`, so it has to
// outlive the actions, timers and node callbacks made here; the test resets the director while its
// Chaos is still in scope.
class Chaos {
 public:
  explicit Chaos(unsigned seed) : rng_(seed) {}

  // Gives a Tracked node not yet destroyed, even one already out of the tree, or null when there
  // is none. The set's order depends on addresses; sorting by tag, which nextTag_ keeps unique,
  // removes that from the choice.
  Node* pick() {
    auto& live = liveNodes();
    if (live.empty()) return nullptr;
    std::vector<Node*> nodes(live.begin(), live.end());
    std::sort(nodes.begin(), nodes.end(), [](Node* a, Node* b) { return a->getTag() < b->getTag(); });
    return nodes[rng_() % nodes.size()];
  }
  // Gives 0 to n - 1, so n must be at least 1; roll(5) - 2 spans -2 to 2.
  int roll(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

  engine::FiniteTimeAction* randomAction(int depth) {
    float d = roll(4) * 0.05f;  // 0 to 0.15 s: zero-length steps too
    // Cases 6 to 8 recurse and are open only down to depth 2, so nesting ends at depth 3: at worst
    // three levels of Sequence with 3 * 3 * 3 = 27 leaves.
    switch (depth > 2 ? roll(6) : roll(10)) {
      case 0:
        return engine::MoveBy::create(d, Vec2(static_cast<float>(roll(20)), 1));
      case 1:
        return engine::FadeTo::create(d, static_cast<uint8_t>(roll(256)));
      case 2:
        return engine::CallFunc::create([this] {
          // Picked when the action runs, not when it is made, so the target is alive then and may
          // be the very node running this action.
          if (Node* n = pick()) n->removeFromParent();
        });
      case 3:
        return engine::CallFunc::create([this] {
          if (Node* n = pick()) n->stopAllActions();
        });
      case 4:
        return engine::RemoveSelf::create(roll(2) == 0);
      case 5:
        return engine::CallFunc::create([this] { grow(); });
      case 6:
        return engine::Sequence::create(randomAction(depth + 1), randomAction(depth + 1),
                                        randomAction(depth + 1));
      case 7:
        return engine::Spawn::create(randomAction(depth + 1), randomAction(depth + 1));
      case 8:
        return engine::Repeat::create(randomAction(depth + 1), static_cast<unsigned>(roll(3)));
      default:
        return engine::EaseElasticOut::create(engine::ScaleTo::create(d, 1.5f));
    }
  }

  void grow() {
    Node* parent = roll(8) == 0 ? nullptr : pick();
    if (!parent) parent = engine::Director::getInstance()->getRunningScene();
    if (!parent) return;
    auto* child = Tracked::create();
    child->setTag(nextTag_++);
    parent->addChild(child, roll(5) - 2);
    if (roll(2) == 0) child->runAction(randomAction(0));
    if (roll(10) == 0) {
      // Leaving the tree tears down more of it, mid-removal.
      child->setOnExitCallback([this] {
        if (Node* n = pick()) n->removeFromParent();
      });
    }
    if (roll(6) == 0) {
      // Set after addChild, so under a running parent the child has already entered and this waits
      // for a later entry.
      child->setOnEnterCallback([this] {
        if (roll(2) == 0) {
          grow();
        } else if (Node* n = pick()) {
          n->removeFromParent();
        }
      });
    }
    if (roll(3) == 0) {
      // The timer belongs to the child whose raw pointer it captures; case 0 removes that child
      // from inside the timer's own callback.
      child->schedule(
          [this, child](float) {
            switch (roll(4)) {
              case 0:
                child->removeFromParent();
                break;
              case 1:
                if (Node* n = pick()) n->unscheduleAllCallbacks();
                break;
              case 2:
                if (Node* n = pick()) n->pause();
                break;
              default:
                if (Node* n = pick()) n->resume();
            }
          },
          roll(3) * 0.02f, "chaos");
    }
  }

  void frameWork(engine::Director* director) {
    for (int i = 0; i < 4; ++i) grow();
    if (Node* n = pick()) n->setLocalZOrder(roll(7) - 3);
    if (roll(40) == 0) director->pushScene(makeScene());
    // Pops only while another scene is left below, so the running scene stays non-null as the test
    // demands after each frame.
    if (roll(40) == 0 && director->getSceneStackSize() > 1) director->popScene();
    if (roll(80) == 0) director->replaceScene(makeScene());
  }

  engine::Scene* makeScene() {
    auto* scene = engine::Scene::create();
    auto* root = Tracked::create();
    root->setTag(nextTag_++);
    scene->addChild(root);
    return scene;
  }

 private:
  std::mt19937 rng_;
  int nextTag_ = 0;
};

// Checks below `node` that each child points back to its parent and that z-orders never fall from
// one sibling to the next: -1, 0, 0, 2 passes, 0, -1 fails.
bool treeIsConsistent(const Node* node) {
  int lastZ = INT32_MIN;
  for (const Node* child : node->getChildren()) {
    if (child->getParent() != node || child->getLocalZOrder() < lastZ) return false;
    lastZ = child->getLocalZOrder();
    if (!treeIsConsistent(child)) return false;
  }
  return true;
}

class FrameStress : public coretest::DirectorTest {};

TEST_F(FrameStress, RandomTreeSurgeryDuringFramesLeavesNothingBroken) {
  for (unsigned seed : {1u, 2u, 3u}) {
    director()->reset();
    Chaos chaos(seed);
    director()->runWithScene(chaos.makeScene());
    // A plain Node rather than a Tracked one, so pick() can't choose it and the random removals
    // leave the driver alone.
    auto* driver = Node::create();
    driver->schedule([&](float) { chaos.frameWork(director()); }, "driver");
    director()->setNotificationNode(driver);
    for (int frame = 0; frame < 400; ++frame) {
      director()->mainLoop();
      ASSERT_NE(director()->getRunningScene(), nullptr) << "seed " << seed;
      ASSERT_TRUE(treeIsConsistent(director()->getRunningScene())) << "seed " << seed << " frame " << frame;
    }
    // The run itself destroyed nodes (removals from actions and timers).
    EXPECT_GT(g_destroyed, 20) << "seed " << seed;
    // Some nodes must still be alive here, so that the reset below has a populated tree to tear
    // down.
    EXPECT_GT(g_created, g_destroyed) << "seed " << seed;
    director()->reset();
    g_created = g_destroyed = 0;
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0);
  }
  // Everything was released: no node outlives the director's reset.
  EXPECT_TRUE(liveNodes().empty()) << liveNodes().size() << " nodes still alive";
}

}  // namespace
