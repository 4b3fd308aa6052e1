/*
 * Builds small trees by hand and checks how they order, draw, find, add and remove children, enter
 * and leave a scene, convert coordinates, cascade opacity and colour, and pause. Time moves only
 * when a test runs frames, each worth 1/60 s, so a one-second move of 60 units covers one unit a
 * frame. Probe nodes write their names to a list when drawn and set a flag when destroyed. The
 * current pool also holds nodes made by create(), so a test that watches a destruction clears the
 * pool or runs frames before it looks.
 */
#include "engine/core/Node.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CoreTestSupport.h"
#include "engine/base/Console.h"
#include "engine/core/Action.h"
#include "engine/core/Scene.h"

namespace {

using coretest::Probe;
using engine::Node;
using engine::Vec2;

class NodeTree : public coretest::DirectorTest {};

std::vector<std::string> names(const Node* parent) {
  std::vector<std::string> out;
  for (const Node* c : parent->getChildren()) out.push_back(c->getName());
  return out;
}

TEST_F(NodeTree, KeepsChildrenInZOrderWithTiesInArrivalOrder) {
  auto* parent = Node::create();
  struct Add {
    const char* name;
    int z;
  };
  for (Add a : {Add{"a", 0}, {"b", -1}, {"c", 0}, {"d", 2}, {"e", -1}, {"f", 0}}) {
    parent->addChild(Node::create(), a.z, a.name);
  }
  EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "e", "a", "c", "f", "d"}));

  // A changed z-order arrives last among its new equals.
  parent->getChildByName("a")->setLocalZOrder(-1);
  // "a" already stood right behind "b" and "e", so joining them at -1 leaves the order as it was.
  EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "e", "a", "c", "f", "d"}));
  parent->getChildByName("b")->setLocalZOrder(0);
  EXPECT_EQ(names(parent), (std::vector<std::string>{"e", "a", "c", "f", "b", "d"}));
}

TEST_F(NodeTree, VisitDrawsNegativeChildrenFirstAndSkipsHiddenSubtrees) {
  std::vector<std::string> order;
  auto* root = Probe::create(nullptr, &order);
  root->setName("root");
  auto add = [&](Node* parent, const char* name, int z) {
    auto* p = Probe::create(nullptr, &order);
    parent->addChild(p, z, name);
    return p;
  };
  add(root, "front", 1);
  auto* back = add(root, "back", -1);
  add(back, "back.child", 0);
  auto* hidden = add(root, "hidden", 0);
  add(hidden, "hidden.child", 0);
  hidden->setVisible(false);

  // Children below zero come before the node itself, each with its own subtree, and the rest after
  // it. "hidden.child" is not hidden itself but goes unvisited with its parent.
  root->visit();
  EXPECT_EQ(order, (std::vector<std::string>{"back", "back.child", "root", "front"}));
}

TEST_F(NodeTree, FindsChildrenByTagAndName) {
  auto* parent = Node::create();
  auto* tagged = Node::create();
  auto* named = Node::create();
  parent->addChild(tagged, 0, 7);
  parent->addChild(named, 0, "hero");
  auto* grandchild = Node::create();
  named->addChild(grandchild, 0, "deep");

  EXPECT_EQ(parent->getChildByTag(7), tagged);
  EXPECT_EQ(parent->getChildByTag(8), nullptr);
  EXPECT_EQ(parent->getChildByName("hero"), named);
  // getChildByName looks at direct children only; findChildByName goes further down the tree.
  EXPECT_EQ(parent->getChildByName("deep"), nullptr);
  EXPECT_EQ(parent->findChildByName("deep"), grandchild);
  EXPECT_EQ(tagged->getParent(), parent);
}

TEST_F(NodeTree, RemovingWithCleanupDropsTheChildAndItsWork) {
  bool destroyed = false;
  auto* parent = Node::create();
  // Clearing the pool below gives up the references from create(). This one keeps the parent; the
  // child is then held by the parent alone, so its removal destroys it at once.
  parent->retain();
  auto* child = Probe::create(&destroyed);
  parent->addChild(child);
  child->runAction(engine::MoveBy::create(1.f, Vec2(10, 0)));
  child->schedule([](float) {}, 0.5f, "tick");
  engine::PoolManager::getInstance()->getCurrentPool()->clear();
  ASSERT_FALSE(destroyed);

  parent->removeChild(child);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(director()->getScheduler()->timerCount(), 0);
  EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
  parent->release();
}

TEST_F(NodeTree, RemovingWithoutCleanupKeepsActionsForTheNextParent) {
  auto* scene = engine::Scene::create();
  director()->runWithScene(scene);
  auto* node = Node::create();
  node->retain();
  scene->addChild(node);
  node->runAction(engine::MoveBy::create(1.f, Vec2(60, 0)));
  director()->runFrames(30);
  // Half of the 60 units are done by now. The action stays with the node but gets no time outside
  // the scene, so another 30 frames after the return finish it.
  node->removeFromParentAndCleanup(false);
  EXPECT_FALSE(node->isRunning());
  director()->runFrames(10);  // out of the scene: frozen
  EXPECT_FLOAT_EQ(node->getPositionX(), 30.f);
  scene->addChild(node);
  director()->runFrames(30);
  EXPECT_FLOAT_EQ(node->getPositionX(), 60.f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  node->release();
}

TEST_F(NodeTree, RefusesToAddANodeUnderItselfOrASecondParent) {
  engine::LogCapture capture;
  auto* a = Node::create();
  auto* b = Node::create();
  auto* other = Node::create();
  a->addChild(b);
  // Three refusals, one log line each: a cycle, a node under itself, and a node that already has a
  // parent. The tree stays as the first addChild left it.
  b->addChild(a);
  a->addChild(a);
  other->addChild(b);
  EXPECT_EQ(a->getParent(), nullptr);
  EXPECT_EQ(b->getParent(), a);
  EXPECT_EQ(other->getChildrenCount(), 0u);
  EXPECT_EQ(capture.count("Node::addChild"), 3u);
}

TEST_F(NodeTree, EnterAndExitReachTheWholeSubtree) {
  auto* scene = engine::Scene::create();
  auto* child = Node::create();
  auto* grandchild = Node::create();
  child->addChild(grandchild);
  scene->addChild(child);
  EXPECT_FALSE(grandchild->isRunning());
  director()->runWithScene(scene);
  EXPECT_TRUE(grandchild->isRunning());

  auto* late = Node::create();
  std::vector<std::string> calls;
  // Set before addChild, which enters the node at once under a running parent. The running flag is
  // already up in the enter callback and not yet down in the exit callback.
  late->setOnEnterCallback([&] { calls.push_back(late->isRunning() ? "enter running" : "enter stopped"); });
  late->setOnExitCallback([&] { calls.push_back(late->isRunning() ? "exit running" : "exit stopped"); });
  grandchild->addChild(late);
  EXPECT_TRUE(late->isRunning());
  child->removeFromParent();
  EXPECT_EQ(calls, (std::vector<std::string>{"enter running", "exit running"}));
  EXPECT_FALSE(grandchild->isRunning());
  EXPECT_FALSE(late->isRunning());
}

TEST_F(NodeTree, TransformsPointsBetweenNodeAndWorldSpace) {
  auto* parent = Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2.f);
  auto* child = Node::create();
  child->setContentSize(engine::Size(40, 20));
  child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  child->setPosition(10, 10);
  child->setRotation(90);  // clockwise
  parent->addChild(child);

  // The child's centre sits at its position in the parent.
  Vec2 centre = child->convertToWorldSpace(Vec2(20, 10));
  // The parent's scale applies to the child's position: 100 + 2 * 10 = 120 and 50 + 2 * 10 = 70.
  EXPECT_TRUE(centre.fuzzyEquals(Vec2(120, 70), 1e-4f)) << centre.x << "," << centre.y;
  // Its local +x axis points down after a clockwise quarter turn.
  Vec2 right = child->convertToWorldSpace(Vec2(30, 10));
  // 10 units right of the centre turn into 10 down, doubled by the parent's scale: 70 - 20 = 50.
  EXPECT_TRUE(right.fuzzyEquals(Vec2(120, 50), 1e-4f)) << right.x << "," << right.y;
  Vec2 back = child->convertToNodeSpace(right);
  EXPECT_TRUE(back.fuzzyEquals(Vec2(30, 10), 1e-4f));
  EXPECT_TRUE(child->convertToNodeSpaceAR(centre).fuzzyEquals(Vec2::ZERO, 1e-4f));

  // Given in the parent's space, so without its scale: centred on (10, 10), the box starts at x 10
  // - 10 = 0 and y 10 - 20 = -10.
  auto box = child->getBoundingBox();  // rotated: 20 wide, 40 high
  EXPECT_NEAR(box.origin.x, 0.f, 1e-4f);
  EXPECT_NEAR(box.origin.y, -10.f, 1e-4f);
  EXPECT_NEAR(box.size.width, 20.f, 1e-4f);
  EXPECT_NEAR(box.size.height, 40.f, 1e-4f);
}

TEST_F(NodeTree, ScenesAndLayersIgnoreTheAnchorForTheirPosition) {
  auto* layer = engine::Layer::create();
  layer->setPosition(5, 5);
  // With the anchor counted, a non-zero one would shift this by its share of the window-sized
  // content.
  EXPECT_TRUE(layer->convertToWorldSpace(Vec2::ZERO).fuzzyEquals(Vec2(5, 5), 1e-4f));
  EXPECT_EQ(layer->getContentSize(), director()->getWinSize());
}

TEST_F(NodeTree, CascadesOpacityAndColourOnlyWhenEnabled) {
  auto* parent = Node::create();
  auto* child = Node::create();
  auto* grandchild = Node::create();
  parent->addChild(child);
  child->addChild(grandchild);
  child->setOpacity(128);
  parent->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);  // parent does not cascade

  parent->setCascadeOpacityEnabled(true);
  // 128 * 128 / 255 is 64. A node's flag governs what its children take from it, so the grandchild
  // stays at 255 until the child's own flag is on.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // child does not cascade
  child->setCascadeOpacityEnabled(true);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
  parent->setOpacity(0);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
  // Cascading changes the displayed value only; the set one survives, so turning the flag off
  // brings 128 back.
  EXPECT_EQ(child->getOpacity(), 128);
  parent->setCascadeOpacityEnabled(false);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);

  parent->setCascadeColorEnabled(true);
  parent->setColor(engine::Color3B(255, 0, 128));
  child->setColor(engine::Color3B(128, 255, 255));
  // Each channel is multiplied and divided by 255: 255 * 128 gives 128, 0 * 255 gives 0, 128 * 255
  // gives 128.
  EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(128, 0, 128));
  EXPECT_EQ(child->getColor(), engine::Color3B(128, 255, 255));
}

TEST_F(NodeTree, PauseFreezesTheNodesSchedulesAndActionsAndResumeContinues) {
  auto* scene = engine::Scene::create();
  director()->runWithScene(scene);
  auto* node = Node::create();
  scene->addChild(node);
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, "tick");
  node->runAction(engine::MoveBy::create(1.f, Vec2(60, 0)));
  director()->runFrames(10);
  EXPECT_EQ(ticks, 10);

  node->pause();
  EXPECT_TRUE(node->isPaused());
  // The ten frames before the pause moved 10 of the 60 units and these add nothing; the 50 after
  // resume bring both ticks and position to 60.
  director()->runFrames(20);
  EXPECT_EQ(ticks, 10);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10.f);
  // Work added while paused waits too.
  int late = 0;
  node->scheduleOnce([&](float) { ++late; }, 0.f, "late");
  director()->runFrames(5);
  EXPECT_EQ(late, 0);

  node->resume();
  director()->runFrames(50);
  EXPECT_EQ(ticks, 60);
  EXPECT_EQ(late, 1);
  EXPECT_FLOAT_EQ(node->getPositionX(), 60.f);
}

TEST_F(NodeTree, ANodeMayRemoveItselfFromItsOwnUpdate) {
  auto* scene = engine::Scene::create();
  director()->runWithScene(scene);
  bool destroyed = false;
  auto* node = Probe::create(&destroyed);
  scene->addChild(node);
  // Removal here takes away the parent's reference and the very timer that is running, so the
  // second frame must not call it again.
  node->schedule(
      [node](float) {
        node->removeFromParent();
        node->setPosition(1, 1);  // still alive until the callback returns
      },
      "suicide");
  director()->runFrames(2);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace

namespace {

// Removes itself from its parent when drawn.
class SelfRemover : public engine::Node {
 public:
  // `destroyed` must not be null and must outlive the node, since the destructor writes through it
  // unchecked.
  static SelfRemover* create(bool* destroyed) {
    auto* n = new SelfRemover();
    n->destroyed_ = destroyed;
    return engine::finishCreate(n);
  }
  ~SelfRemover() override { *destroyed_ = true; }
  // The parent is in the middle of visiting its children at this point, so its list changes under
  // the walk.
  void draw() override { removeFromParent(); }

 private:
  bool* destroyed_ = nullptr;
};

TEST_F(NodeTree, ANodeMayLeaveTheTreeWhileItIsBeingDrawn) {
  // With a child of its own and as a leaf, between siblings that are still
  // drawn after it.
  auto* scene = engine::Scene::create();
  director()->runWithScene(scene);
  for (bool leaf : {false, true}) {
    // The last round's Probes hold a pointer to its `order`, which is gone by now; they have to
    // leave before the next frame draws them.
    scene->removeAllChildren();
    std::vector<std::string> order;
    auto* before = Probe::create(nullptr, &order);
    before->setName("before");
    scene->addChild(before);
    bool destroyed = false;
    auto* remover = SelfRemover::create(&destroyed);
    if (!leaf) remover->addChild(Node::create());
    scene->addChild(remover);
    auto* after = Probe::create(nullptr, &order);
    after->setName("after");
    scene->addChild(after);
    // Only the scene holds it now, as for any node added in an earlier frame.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    director()->mainLoop();
    EXPECT_TRUE(destroyed) << (leaf ? "leaf" : "with a child");
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    // The first frame covers the removal itself; the second is compared to see that both siblings
    // remain and keep their order.
    order.clear();
    director()->mainLoop();
    EXPECT_EQ(order, (std::vector<std::string>{"before", "after"})) << (leaf ? "leaf" : "with a child");
  }
}

}  // namespace
