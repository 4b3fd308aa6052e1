// The action manager's frame: the order targets and actions step in, and
// what adding, removing and pausing during a frame does to that frame.
#include "engine/core/ActionManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Action.h"
#include "engine/core/Scene.h"

namespace {

using engine::Node;

// An action that never ends and records each of its steps (and runs a hook).
class Recorder : public engine::Action {
 public:
  static Recorder* create(std::string name, std::vector<std::string>* log, std::function<void()> hook = {}) {
    auto* r = new Recorder();
    r->name_ = std::move(name);
    r->log_ = log;
    r->hook_ = std::move(hook);
    return engine::finishCreate(r);
  }
  Recorder* clone() const override { return create(name_, log_, hook_); }
  bool isDone() const override { return false; }
  void step(float) override {
    log_->push_back(name_);
    if (hook_) hook_();
  }
  void update(float) override {}

 private:
  std::string name_;
  std::vector<std::string>* log_ = nullptr;
  std::function<void()> hook_;
};

class ActionFrames : public coretest::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    scene_ = engine::Scene::create();
    director()->runWithScene(scene_);
    for (Node*& n : nodes_) {
      n = Node::create();
      scene_->addChild(n);
    }
    director()->mainLoop();
  }
  std::vector<std::string> frame() {
    log_.clear();
    director()->mainLoop();
    return log_;
  }
  engine::Scene* scene_ = nullptr;
  Node* nodes_[3] = {};
  std::vector<std::string> log_;
};

using Steps = std::vector<std::string>;

TEST_F(ActionFrames, TargetsStepInTheOrderTheyFirstGotAnActionEachInTheOrderOfItsActions) {
  nodes_[1]->runAction(Recorder::create("b1", &log_));
  nodes_[0]->runAction(Recorder::create("a1", &log_));
  nodes_[1]->runAction(Recorder::create("b2", &log_));
  nodes_[2]->runAction(Recorder::create("c1", &log_));
  nodes_[0]->runAction(Recorder::create("a2", &log_));
  EXPECT_EQ(frame(), (Steps{"b1", "b2", "a1", "a2", "c1"}));
  EXPECT_EQ(frame(), (Steps{"b1", "b2", "a1", "a2", "c1"}));
}

TEST_F(ActionFrames, ActionsAddedDuringAFrameFirstStepInTheNext) {
  bool added = false;
  nodes_[0]->runAction(Recorder::create("a", &log_, [&] {
    if (added) return;
    added = true;
    nodes_[0]->runAction(Recorder::create("a-new", &log_));  // same target, later in this frame
    nodes_[1]->runAction(Recorder::create("b-new", &log_));  // a target not seen yet
  }));
  nodes_[2]->runAction(Recorder::create("c", &log_));
  EXPECT_EQ(frame(), (Steps{"a", "c"}));
  EXPECT_EQ(frame(), (Steps{"a", "a-new", "c", "b-new"}));
}

TEST_F(ActionFrames, ActionsRemovedDuringAFrameDoNotStepAgain) {
  engine::Action* later = nullptr;
  int removals = 0;
  nodes_[0]->runAction(Recorder::create("a", &log_, [&] {
    if (removals++ == 0) nodes_[1]->stopAction(later);  // a later target's action
  }));
  later = nodes_[1]->runAction(Recorder::create("b", &log_));
  nodes_[1]->runAction(Recorder::create("b2", &log_));
  EXPECT_EQ(frame(), (Steps{"a", "b2"}));
  EXPECT_EQ(nodes_[1]->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(frame(), (Steps{"a", "b2"}));
}

TEST_F(ActionFrames, ANodeRemovedAndDestroyedByAnActionStopsItsOtherActionsThatFrame) {
  nodes_[0]->runAction(Recorder::create("a", &log_, [&] {
    if (nodes_[1]) nodes_[1]->removeFromParentAndCleanup(true);
    nodes_[1] = nullptr;  // only the scene held it: it is gone
  }));
  nodes_[1]->runAction(Recorder::create("b", &log_));
  nodes_[2]->runAction(Recorder::create("c", &log_));
  EXPECT_EQ(frame(), (Steps{"a", "c"}));
  EXPECT_EQ(frame(), (Steps{"a", "c"}));
}

TEST_F(ActionFrames, ANodeThatPausesItselfSkipsItsRemainingActionsUntilResumed) {
  nodes_[0]->runAction(Recorder::create("a1", &log_, [&] { nodes_[0]->pause(); }));
  nodes_[0]->runAction(Recorder::create("a2", &log_));
  nodes_[1]->runAction(Recorder::create("b", &log_));
  EXPECT_EQ(frame(), (Steps{"a1", "b"}));
  EXPECT_EQ(frame(), (Steps{"b"}));
  nodes_[0]->resume();
  EXPECT_EQ(frame(), (Steps{"a1", "b"}));
}

TEST_F(ActionFrames, RemovingActionsBetweenFramesKeepsTheOthersInOrder) {
  engine::Action* a1 = nodes_[0]->runAction(Recorder::create("a1", &log_));
  engine::Action* a2 = nodes_[0]->runAction(Recorder::create("a2", &log_));
  engine::Action* a3 = nodes_[0]->runAction(Recorder::create("a3", &log_));
  nodes_[1]->runAction(Recorder::create("b", &log_));
  nodes_[0]->stopAction(a1);  // the first: the next takes its place
  EXPECT_EQ(frame(), (Steps{"a2", "a3", "b"}));
  nodes_[0]->runAction(Recorder::create("a4", &log_));
  nodes_[0]->stopAction(a3);
  EXPECT_EQ(frame(), (Steps{"a2", "a4", "b"}));
  nodes_[0]->stopAction(a2);
  EXPECT_EQ(frame(), (Steps{"a4", "b"}));
  EXPECT_EQ(nodes_[0]->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(nodes_[1]->getNumberOfRunningActions(), 1u);
}

// A target whose last action went away, between frames or during one, gives
// its place to later targets: they start unpaused and in their own order.
TEST_F(ActionFrames, ATargetThatGotItsFirstActionAfterAnotherLostItsLastStartsFresh) {
  for (bool duringAFrame : {false, true}) {
    Node* loose = Node::create();  // not in the scene: its actions wait
    loose->retain();
    loose->runAction(Recorder::create("loose", &log_));
    nodes_[2]->runAction(Recorder::create("c", &log_, [&] {
      if (duringAFrame && loose->getNumberOfRunningActions() > 0) loose->stopAllActions();
    }));
    EXPECT_EQ(frame(), (Steps{"c"}));
    if (!duringAFrame) loose->stopAllActions();
    EXPECT_EQ(frame(), (Steps{"c"}));
    nodes_[0]->runAction(Recorder::create("a", &log_));
    nodes_[1]->runAction(Recorder::create("b", &log_));
    EXPECT_EQ(frame(), (Steps{"c", "a", "b"})) << (duringAFrame ? "during a frame" : "between frames");
    for (Node* n : nodes_) n->stopAllActions();
    loose->release();
  }
}

// An action of an earlier target destroys later ones running compositions;
// the frame goes on with the targets after them.
TEST_F(ActionFrames, CompositionsOfTargetsDestroyedEarlierInTheFrameAreNotTouched) {
  Node* last = Node::create();
  scene_->addChild(last);
  nodes_[0]->runAction(Recorder::create("a", &log_, [&] {
    for (int i : {1, 2}) {
      if (!nodes_[i]) continue;
      nodes_[i]->removeFromParentAndCleanup(true);
      nodes_[i] = nullptr;  // only the scene held it: it is gone
    }
  }));
  for (Node* n : {nodes_[1], nodes_[2]}) {
    n->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.1f, engine::Vec2(10, 0)), engine::FadeOut::create(0.1f))));
  }
  last->runAction(Recorder::create("last", &log_));
  EXPECT_EQ(frame(), (Steps{"a", "last"}));
  EXPECT_EQ(frame(), (Steps{"a", "last"}));
  EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 2u);
}

// Fading rounds half away from zero on every frame, as std::lround does.
TEST_F(ActionFrames, FadesRoundEachFrameToTheNearestOpacity) {
  for (float seconds : {0.1f, 0.35f, 1.f, 2.3f}) {
    Node* node = nodes_[2];
    node->stopAllActions();
    node->setOpacity(0);
    node->runAction(engine::FadeTo::create(seconds, 255));
    const int frames = static_cast<int>(std::lround(seconds * 60));
    double elapsed = 0;
    for (int f = 1; f < frames; ++f) {
      director()->mainLoop();
      elapsed += static_cast<double>(1.f / 60.f);
      const double t = static_cast<float>(elapsed / seconds);
      EXPECT_EQ(node->getOpacity(), std::lround(255.0 * t)) << seconds << " s, frame " << f;
    }
  }
}

}  // namespace
