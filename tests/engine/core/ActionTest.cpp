/*
 * Runs actions on a node and checks both the state they leave behind and the frame on which they
 * end. The fixture puts one node into a running scene; a test hands it actions with runAction and
 * then steps the director, which advances them by a fixed interval per frame. At the default 1/60
 * s a duration maps to a frame count, so 0.3 s is 18 frames. Tests that need several parts to
 * finish inside one frame set a longer interval first. Nothing moves between frames, so the checks
 * after a step see a settled state.
 */
#include "engine/core/Action.h"

#include <gtest/gtest.h>

#include <functional>

#include "CoreTestSupport.h"
#include "engine/base/Console.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Scene.h"

namespace {

using coretest::Probe;
using engine::Node;
using engine::Vec2;

// The fixture takes no reference of its own: the running scene keeps node_ alive as its child, and
// the director holds the scene until TearDown resets it.
class Actions : public coretest::DirectorTest {
 protected:
  // The base SetUp has to come first, because it resets the director and a reset drops the running
  // scene.
  void SetUp() override {
    DirectorTest::SetUp();
    scene_ = engine::Scene::create();
    director()->runWithScene(scene_);
    node_ = Node::create();
    scene_->addChild(node_);
  }
  // Frames run until the node has no action left (at most `limit`).
  int framesUntilIdle(int limit = 1000) {
    // The frame is run before the check, so the result counts the frame on which the last action
    // ended and is at least 1 for a positive limit. An action that never ends gives -1, which
    // matches no expected count.
    for (int frame = 1; frame <= limit; ++frame) {
      director()->mainLoop();
      if (node_->getNumberOfRunningActions() == 0) return frame;
    }
    return -1;
  }
  engine::Scene* scene_ = nullptr;
  Node* node_ = nullptr;
};

TEST_F(Actions, IntervalActionsEndOnTheFrameTheirDurationIsReachedAtTheirExactEndState) {
  // make is a factory rather than a ready action, so each action is created right before it runs
  // and does not have to survive the frames of the earlier cases.
  struct Case {
    const char* name;
    std::function<engine::Action*()> make;
    int frames;
    std::function<bool(const Node*)> atEnd;
  };
  // The frame counts are duration times 60: 0.25 s gives 15 and 2 s gives 120. A zero duration
  // still needs one frame to apply its effect. The end states are compared with ==, so the last
  // step has to set the exact target instead of adding up rounded steps.
  const Case cases[] = {
      {"MoveBy 0.3", [] { return engine::MoveBy::create(0.3f, Vec2(30, -15)); }, 18,
       [](const Node* n) { return n->getPosition() == Vec2(130, 85); }},
      {"MoveTo 0.3", [] { return engine::MoveTo::create(0.3f, Vec2(7.3f, 1.1f)); }, 18,
       [](const Node* n) { return n->getPosition() == Vec2(7.3f, 1.1f); }},
      {"MoveBy 0", [] { return engine::MoveBy::create(0.f, Vec2(5, 5)); }, 1,
       [](const Node* n) { return n->getPosition() == Vec2(105, 105); }},
      {"ScaleTo 0.5", [] { return engine::ScaleTo::create(0.5f, 0.3f, 2.f); }, 30,
       [](const Node* n) { return n->getScaleX() == 0.3f && n->getScaleY() == 2.f; }},
      {"ScaleBy 0.2", [] { return engine::ScaleBy::create(0.2f, 3.f); }, 12,
       [](const Node* n) { return n->getScaleX() == 3.f; }},
      {"RotateBy 1", [] { return engine::RotateBy::create(1.f, 270.f); }, 60,
       [](const Node* n) { return n->getRotation() == 270.f; }},
      {"RotateTo 0.1", [] { return engine::RotateTo::create(0.1f, -90.f); }, 6,
       [](const Node* n) { return n->getRotation() == -90.f; }},
      {"FadeOut 0.4", [] { return engine::FadeOut::create(0.4f); }, 24,
       [](const Node* n) { return n->getOpacity() == 0; }},
      {"FadeTo 0.25", [] { return engine::FadeTo::create(0.25f, 77); }, 15,
       [](const Node* n) { return n->getOpacity() == 77; }},
      {"DelayTime 2", [] { return engine::DelayTime::create(2.f); }, 120, [](const Node*) { return true; }},
      {"TintTo 0.1", [] { return engine::TintTo::create(0.1f, engine::Color3B(1, 2, 3)); }, 6,
       [](const Node* n) { return n->getColor() == engine::Color3B(1, 2, 3); }},
      {"JumpBy 0.5", [] { return engine::JumpBy::create(0.5f, Vec2(40, 0), 30, 2); }, 30,
       [](const Node* n) { return n->getPosition() == Vec2(140, 100); }},
      {"Sequence 0.1 + 0.25 + 0.05",
       [] {
         // The parts add up to 0.1 + 0.25 + 0.05 = 0.4 s, so 24 frames; no frame is lost at the
         // two joins.
         return engine::Sequence::create(engine::MoveBy::create(0.1f, Vec2(10, 0)),
                                         engine::MoveBy::create(0.25f, Vec2(0, 10)),
                                         engine::FadeTo::create(0.05f, 9));
       },
       24, [](const Node* n) { return n->getPosition() == Vec2(110, 110) && n->getOpacity() == 9; }},
      {"eased Sequence 0.4",
       [] {
         // Easing bends the progress inside the 0.4 s but not its length, so the count stays 24,
         // and both moves must still be completed.
         return engine::EaseInOut::create(engine::Sequence::create(engine::MoveBy::create(0.2f, Vec2(10, 0)),
                                                                   engine::MoveBy::create(0.2f, Vec2(0, 10))),
                                          2.f);
       },
       24, [](const Node* n) { return n->getPosition() == Vec2(110, 110); }},
  };
  for (const auto& c : cases) {
    // The cases share one node, so what an earlier one changed is put back. The relative moves
    // depend on this start: MoveBy (30, -15) from (100, 100) must end at (130, 85).
    node_->setPosition(100, 100);
    node_->setScale(1.f);
    node_->setRotation(0);
    node_->setOpacity(255);
    node_->runAction(c.make());
    // Waiting for idle also makes sure that no action of this case is left to disturb the next
    // one.
    EXPECT_EQ(framesUntilIdle(), c.frames) << c.name;
    EXPECT_TRUE(c.atEnd(node_)) << c.name;
  }
}

TEST_F(Actions, AMoveIsHalfWayAtHalfItsDuration) {
  // The move takes 30 frames, so after 15 of them the node has covered 30 of the 60 units. The
  // tolerance allows for the rounding of summed frame times.
  node_->runAction(engine::MoveBy::create(0.5f, Vec2(60, 0)));
  director()->runFrames(15);
  EXPECT_NEAR(node_->getPositionX(), 30.f, 1e-3f);
}

TEST_F(Actions, SequenceRunsItsPartsBackToBackAndCallsInstantsOnTheirFrame) {
  std::vector<std::pair<std::string, unsigned int>> events;
  // The lambda copies only the pointer in what, which is enough because the callers pass string
  // literals. The events vector is captured by reference and has to outlive the sequence.
  auto record = [&](const char* what) {
    return engine::CallFunc::create(
        [&events, what, this] { events.emplace_back(what, director()->getTotalFrames()); });
  };
  Node* calledWith = nullptr;
  // The timed parts last 0.3 + 0.2 + 0.1 = 0.6 s, or 36 frames; the instants between them add
  // none.
  node_->runAction(engine::Sequence::create(record("start"), engine::MoveBy::create(0.3f, Vec2(30, 0)),
                                            record("after move"), engine::DelayTime::create(0.2f),
                                            engine::CallFuncN::create([&](Node* n) { calledWith = n; }),
                                            engine::MoveTo::create(0.1f, Vec2(0, 0)), record("end")));
  director()->runFrames(18);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 30.f);
  EXPECT_EQ(framesUntilIdle(), 36 - 18);
  // Frame numbers count from 0 (the counter rises after each frame).
  const std::vector<std::pair<std::string, unsigned int>> expected = {
      {"start", 0}, {"after move", 17}, {"end", 35}};
  // The move fills frames 0 to 17, and the instant behind it is recorded at 17, not 18: it runs in
  // the same frame in which the move ends. In the same way "end" shares frame 35 with the last
  // move.
  EXPECT_EQ(events, expected);
  EXPECT_EQ(calledWith, node_);
  EXPECT_EQ(node_->getPosition(), Vec2(0, 0));
}

TEST_F(Actions, SpawnRunsItsPartsTogetherAndEndsWithTheLongest) {
  node_->setPosition(0, 0);
  // The longest part sets the length: 0.5 s is 30 frames, checked below as 6 + 6 + 18.
  node_->runAction(engine::Spawn::create(engine::MoveBy::create(0.2f, Vec2(20, 0)),
                                         engine::MoveBy::create(0.5f, Vec2(0, 50)),
                                         engine::FadeOut::create(0.1f)));
  director()->runFrames(6);
  EXPECT_EQ(node_->getOpacity(), 0);
  director()->runFrames(6);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 20.f);  // the two moves add up
  // After 12 of its 30 frames the second move has covered 12/30 of 50, which is 20.
  EXPECT_NEAR(node_->getPositionY(), 20.f, 1e-3f);
  EXPECT_EQ(framesUntilIdle(), 18);
  EXPECT_TRUE(node_->getPosition().fuzzyEquals(Vec2(20, 50), 1e-4f));
}

TEST_F(Actions, RepeatRestartsItsActionAndEndsAfterTheLastRound) {
  int rounds = 0;
  node_->setPosition(0, 0);
  // A round lasts 6 frames, so three take 18. MoveBy is relative, so each round starts where the
  // previous one stopped and x reaches 3 * 10 = 30.
  node_->runAction(
      engine::Repeat::create(engine::Sequence::create(engine::MoveBy::create(0.1f, Vec2(10, 0)),
                                                      engine::CallFunc::create([&] { ++rounds; })),
                             3));
  EXPECT_EQ(framesUntilIdle(), 18);
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(node_->getPosition(), Vec2(30, 0));
}

TEST_F(Actions, RepeatForeverCarriesOverTimeAndNeverEnds) {
  int rounds = 0;
  // One round is 0.25 s: 60 frames hold 4 of them, and the 600 frames after that another 40, hence
  // 44. Time lost at each restart would make the total fall behind.
  node_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(0.25f), engine::CallFunc::create([&] { ++rounds; }))));
  director()->runFrames(60);
  EXPECT_EQ(rounds, 4);
  director()->runFrames(600);
  EXPECT_EQ(rounds, 44);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, ALongFrameRunsEverySequencePartItCoversInOrder) {
  // One frame now covers 0.25 s: both 0.1 s moves and the first 0.05 s of the fade.
  director()->setAnimationInterval(0.25f);
  node_->setPosition(0, 0);
  std::vector<std::string> events;
  auto record = [&](const char* what) {
    // The callbacks look at the opacity while the frame is still being worked through. A fade
    // started before the instants ahead of it would already show a lower value.
    return engine::CallFunc::create([&events, what, this] {
      events.push_back(what);
      EXPECT_EQ(node_->getOpacity(), 255) << what;  // before the fade
    });
  };
  node_->runAction(engine::Sequence::create(engine::MoveBy::create(0.1f, Vec2(10, 0)), record("moved"),
                                            engine::MoveBy::create(0.1f, Vec2(0, 10)), record("moved again"),
                                            engine::FadeOut::create(0.1f)));
  director()->mainLoop();
  // Both moves reached their exact ends; the fade is half way.
  EXPECT_EQ(node_->getPosition(), Vec2(10, 10));
  EXPECT_EQ(events, (std::vector<std::string>{"moved", "moved again"}));
  // Half of the fade leaves 255 * 0.5 = 127.5; the margin of 1 accepts either rounding.
  EXPECT_NEAR(node_->getOpacity(), 128, 1);
  // The second frame reaches 0.5 s, past the total of 0.3 s, so the fade has to stop at 0 instead
  // of running on.
  director()->mainLoop();
  EXPECT_EQ(node_->getOpacity(), 0);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatForeverWrapsWithinAFrameAndCarriesTheRestIntoTheNextRound) {
  int rounds = 0;
  node_->setPosition(0, 0);
  node_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::MoveBy::create(0.2f, Vec2(20, 0)), engine::CallFunc::create([&] { ++rounds; }))));
  // rounds and x are totals since the start, not the change made by one frame.
  struct Step {
    float dt;
    int rounds;
    float x;
  };
  // One round ends inside the frame; then two; then five at once.
  const Step steps[] = {{0.25f, 1, 25.f}, {0.25f, 2, 50.f}, {0.35f, 4, 85.f}, {1.05f, 9, 190.f}};
  // The node moves 20 per 0.2 s, so x is 100 times the elapsed time. After 0.25 s one round (20)
  // and 0.05 s of the next (5) give 25; after 0.85 s four rounds and 0.05 s give 85; after 1.9 s
  // nine rounds and 0.1 s give 190.
  for (const Step& step : steps) {
    director()->setAnimationInterval(step.dt);
    director()->mainLoop();
    EXPECT_EQ(rounds, step.rounds) << step.dt;
    EXPECT_NEAR(node_->getPositionX(), step.x, 1e-3f) << step.dt;
  }
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, ElasticEasingOvershootsButLandsExactlyOnTheEnd) {
  // Starting from 0 makes the target 1 the top of the plain scale, so any value above 1 comes from
  // the easing.
  node_->setScale(0.f);
  node_->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(0.4f, 1.f), 0.7f));
  float peak = 0.f;
  // The action takes 24 frames. The loop watches the first 23, which leaves exactly one for the
  // idle check below.
  for (int i = 0; i < 23; ++i) {
    director()->mainLoop();
    peak = std::max(peak, node_->getScaleX());
  }
  EXPECT_GT(peak, 1.f);
  EXPECT_EQ(framesUntilIdle(), 1);
  EXPECT_EQ(node_->getScaleX(), 1.f);

  // This one starts from the scale of 1 just reached and takes 0.35 * 60 = 21 frames.
  node_->runAction(engine::EaseElasticIn::create(engine::ScaleTo::create(0.35f, 0.f), 0.7f));
  EXPECT_EQ(framesUntilIdle(), 21);
  EXPECT_EQ(node_->getScaleX(), 0.f);
}

TEST_F(Actions, BlinkTogglesVisibilityAndRestoresItAtTheEnd) {
  // Two blinks in 60 frames make a period of 30: hidden for about 15 frames, then visible for 15.
  node_->runAction(engine::Blink::create(1.f, 2));
  std::vector<bool> seen;
  for (int frame = 1; frame <= 59; ++frame) {
    director()->mainLoop();
    // Samples are taken at frames 10, 25, 40 and 55, well inside each half period, so the exact
    // frame of a toggle does not matter.
    if (frame % 15 == 10) seen.push_back(node_->isVisible());
  }
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
  director()->mainLoop();
  EXPECT_TRUE(node_->isVisible());
}

TEST_F(Actions, TaggedActionsCanBeFoundAndStopped) {
  // Three actions are stopped in three ways: by tag, by pointer, and the untagged one with all the
  // rest.
  auto* move = engine::MoveBy::create(1.f, Vec2(10, 0));
  move->setTag(5);
  node_->runAction(move);
  auto* fade = engine::FadeOut::create(1.f);
  fade->setTag(6);
  node_->runAction(fade);
  node_->runAction(engine::RotateBy::create(1.f, 10));
  EXPECT_EQ(node_->getActionByTag(5), move);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 3u);
  node_->stopActionByTag(5);
  EXPECT_EQ(node_->getActionByTag(5), nullptr);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 2u);
  node_->stopAction(fade);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
  node_->stopAllActions();
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
  // No frame ran while the move was active, so a position still at zero shows that a stopped
  // action is not stepped later.
  director()->runFrames(60);
  EXPECT_EQ(node_->getPosition(), Vec2::ZERO);
}

TEST_F(Actions, RemoveSelfAtTheEndOfASequenceDestroysTheNodeSafely) {
  bool destroyed = false;
  auto* effect = Probe::create(&destroyed);
  scene_->addChild(effect);
  bool after = false;
  // The fade ends on frame 6 and RemoveSelf runs in that same frame, while the sequence that
  // called it is still being stepped.
  effect->runAction(engine::Sequence::create(engine::FadeOut::create(0.1f), engine::RemoveSelf::create(),
                                             engine::CallFunc::create([&] { after = true; })));
  director()->runFrames(6);
  // effect may not be used from here on, so the test reads the flag set by the destructor. The one
  // child left in the scene is node_.
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(after);  // cleanup stopped the rest of the sequence
  EXPECT_EQ(scene_->getChildrenCount(), 1u);
}

TEST_F(Actions, AnActionMayStopEveryActionOfItsNodeIncludingItself) {
  int later = 0;
  // The order of these two runAction calls matters. The delay ends on frame 6 and its callback
  // stops everything before the move gets its sixth step; at 1 unit per frame that leaves x at 5.
  node_->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                            engine::CallFunc::create([&] { node_->stopAllActions(); }),
                                            engine::CallFunc::create([&] { ++later; })));
  node_->runAction(engine::MoveBy::create(1.f, Vec2(60, 0)));
  director()->runFrames(60);
  EXPECT_EQ(later, 0);
  // The move came after the sequence in this frame, so it stepped 5 times.
  EXPECT_FLOAT_EQ(node_->getPositionX(), 5.f);
}

TEST_F(Actions, ARunningActionIsRefusedOnASecondNodeButItsCloneRuns) {
  // The capture has to exist before the refused call, or its log line would be missed.
  engine::LogCapture capture;
  auto* other = Node::create();
  scene_->addChild(other);
  auto* move = engine::MoveBy::create(0.1f, Vec2(10, 0));
  node_->runAction(move);
  other->runAction(move);
  EXPECT_TRUE(capture.contains("already running"));
  // The clone keeps its own target and progress, so both nodes can finish the same move in the
  // same 6 frames.
  other->runAction(move->clone());
  director()->runFrames(6);
  EXPECT_EQ(node_->getPosition(), Vec2(10, 0));
  EXPECT_EQ(other->getPosition(), Vec2(10, 0));
}

TEST_F(Actions, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
  auto* loose = Node::create();
  // No parent holds this node yet, so without the extra reference it would be released with the
  // pool of the first frame.
  loose->retain();
  loose->runAction(engine::MoveBy::create(0.1f, Vec2(10, 0)));
  // Ten frames are more than the 6 the move needs, so a move that did not wait would have finished
  // here.
  director()->runFrames(10);
  EXPECT_EQ(loose->getPosition(), Vec2::ZERO);
  scene_->addChild(loose);
  director()->runFrames(6);
  EXPECT_EQ(loose->getPosition(), Vec2(10, 0));
  // Balances the retain above; the scene still holds the node as its child.
  loose->release();
}

TEST_F(Actions, CreatingCompositionsFromNothingFailsWithALogLine) {
  engine::LogCapture capture;
  EXPECT_EQ(engine::Sequence::create(std::vector<engine::FiniteTimeAction*>{}), nullptr);
  // A list holding only a null entry counts as empty.
  EXPECT_EQ(engine::Spawn::create(std::vector<engine::FiniteTimeAction*>{nullptr}), nullptr);
  EXPECT_EQ(engine::Repeat::create(nullptr, 2), nullptr);
  EXPECT_EQ(engine::EaseElasticOut::create(nullptr), nullptr);
  EXPECT_EQ(node_->runAction(nullptr), nullptr);
  // Each of the five refused calls logs exactly one line.
  EXPECT_EQ(capture.lines().size(), 5u);
}

}  // namespace
