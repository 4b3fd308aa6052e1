/*
 * Plays the movements of the hero_a fixture and checks which events come out, in which update, and
 * where the colliders end up. Recorder hooks into both callbacks of an ArmatureAnimation and
 * stamps each event with the number of the update that sent it, so timing can be stated as plain
 * update numbers. The animations are built with a null armature, which shows that playback, events
 * and bones work without a node. Events are sent from inside update, so a test has to attach its
 * recorder before the updates it wants to see.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace {

using engine::armature::ArmatureAnimation;
using engine::armature::ArmatureFileData;
using engine::armature::Bone;
using engine::armature::MovementEventType;

// The fixture runs at 60 frames a second, so at speed scale 1 one update of this length moves the
// playhead by one frame, and update n stands at frame n.
constexpr float kFrame = 1.0f / 60;

// Parses the file directly instead of going through the shared data manager, so tests do not
// depend on what is cached. An unreadable file becomes empty text, which then fails in the parser
// with a message.
std::shared_ptr<const ArmatureFileData> heroA() {
  auto text =
      engine::FileUtils::readFile(testenv::sourceDir() + "/tests/fixtures/engine/armature/hero_a.ExportJson");
  std::string error;
  auto data = engine::armature::parseArmatureFile(text.value_or(""), "hero_a", &error);
  EXPECT_TRUE(data) << error;
  return data;
}

// Records every event with the update number it arrived in.
struct Recorder {
  struct Entry {
    int update;
    std::string what;
  };
  std::vector<Entry> entries;
  int update = 0;
  // Both callbacks capture this recorder by address, so it must neither move nor go away while the
  // animation is still being updated.
  void attach(ArmatureAnimation& anim) {
    anim.setMovementEventCallFunc(
        [this](engine::armature::Armature*, MovementEventType type, const std::string& id) {
          // Indexed by the enum value, so the names must stay in the order of MovementEventType,
          // and a new event type needs an entry here.
          static const char* names[] = {"start", "complete", "loop"};
          entries.push_back({update, std::string(names[static_cast<int>(type)]) + ":" + id});
        });
    // The text reads "frame:go@12/20 weapon": the event's name, the frame it is set at, the frame
    // playback had reached, and the bone if there is one.
    anim.setFrameEventCallFunc([this](Bone* bone, const std::string& name, int origin, int current) {
      entries.push_back({update, "frame:" + name + "@" + std::to_string(origin) + "/" +
                                     std::to_string(current) + (bone ? " " + bone->getName() : "")});
    });
  }
  void run(ArmatureAnimation& anim, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) {
      // Raised before the update so that events sent during it carry its number. Counting starts
      // at 1 and goes on across calls to run.
      ++update;
      anim.update(dt);
    }
  }
  // Keeps the order of arrival, so comparing the result also checks which of two events in the
  // same update came first.
  std::vector<std::string> at(int u) const {
    std::vector<std::string> out;
    for (const auto& e : entries) {
      if (e.update == u) out.push_back(e.what);
    }
    return out;
  }
  size_t count(const std::string& what) const {
    size_t n = 0;
    for (const auto& e : entries) n += e.what == what;
    return n;
  }
};

TEST(ArmatureAnimation, FiresTheFrameEventOnceAtItsFrameAndCompletesAfterTheLast) {
  auto data = heroA();
  ArmatureAnimation anim(data, nullptr);
  Recorder rec;
  // Played before the recorder is attached, and the start event is still seen in update 1, so it
  // is update that sends it and not play.
  anim.play("attack");
  rec.attach(anim);
  rec.run(anim, 40);
  EXPECT_EQ(rec.at(1), std::vector<std::string>{"start:attack"});
  EXPECT_EQ(rec.at(12), std::vector<std::string>{"frame:go@12/12 weapon"});
  EXPECT_EQ(rec.at(30), std::vector<std::string>{"complete:attack"});
  EXPECT_EQ(rec.count("frame:go@12/12 weapon"), 1u);
  // Start, frame event and completion make three, so updates 31 to 40 sent nothing more.
  EXPECT_EQ(rec.entries.size(), 3u);
  EXPECT_TRUE(anim.isComplete());
  EXPECT_EQ(anim.getCurrentMovementID(), "");
}

TEST(ArmatureAnimation, ReportsAnEventPassedWithinOneLongUpdate) {
  auto data = heroA();
  ArmatureAnimation anim(data, nullptr);
  Recorder rec;
  rec.attach(anim);
  anim.play("attack");
  rec.run(anim, 1, 20 * kFrame);  // from frame 0 straight to 20
  // The first number is the event's own frame and the second the one reached: the update jumped
  // from 0 to 20 and passed 12 on the way. The next one would reach 40, past the 30 frames, and
  // completes the movement.
  EXPECT_EQ(rec.count("frame:go@12/20 weapon"), 1u);
  rec.run(anim, 1, 20 * kFrame);
  EXPECT_EQ(rec.count("complete:attack"), 1u);
  EXPECT_EQ(rec.entries.size(), 3u);
}

TEST(ArmatureAnimation, LoopingMovementReportsEachCycleAndItsEventsAgain) {
  auto data = heroA();
  ArmatureAnimation anim(data, nullptr);
  Recorder rec;
  rec.attach(anim);
  anim.play("walk", 0);  // 10 frames, events at 0 and 5
  rec.run(anim, 30);
  EXPECT_EQ(rec.count("loop:walk"), 3u);
  EXPECT_EQ(rec.count("complete:walk"), 0u);
  EXPECT_EQ(rec.count("frame:step@0/1 root"), 1u) << "frame 0 arrives with the first update";
  // Thirty updates wrap at 10, 20 and 30, and each wrap lands on frame 0 and reports its event
  // there. The event at frame 5 comes in updates 5, 15 and 25.
  EXPECT_EQ(rec.count("frame:step@0/0 root"), 3u) << "and again at every wrap";
  EXPECT_EQ(rec.count("frame:step@5/5 root"), 3u);
  // The loop event is sent before the events of the new cycle's first frame.
  EXPECT_EQ(rec.at(10), (std::vector<std::string>{"loop:walk", "frame:step@0/0 root"}));
  EXPECT_EQ(anim.getCurrentMovementID(), "walk");
}

TEST(ArmatureAnimation, LoopOverrideAndSpeedScaleChangeTheTiming) {
  auto data = heroA();
  ArmatureAnimation anim(data, nullptr);
  Recorder rec;
  rec.attach(anim);
  anim.setSpeedScale(2);
  // The third argument overrides the file's loop setting: 0 plays a looping movement once. Ten
  // frames at two per update end in update 5.
  anim.play("walk", 0, 0);  // once, at double speed: 5 updates
  rec.run(anim, 10);
  EXPECT_EQ(rec.at(5), std::vector<std::string>{"complete:walk"});
  EXPECT_EQ(rec.count("loop:walk"), 0u);

  rec.entries.clear();
  rec.update = 0;
  anim.setSpeedScale(1);
  // An override of 1 makes the one-shot attack loop, so 60 updates over its 30 frames wrap twice
  // and never complete.
  anim.play("attack", 0, 1);  // looped
  rec.run(anim, 60);
  EXPECT_EQ(rec.count("loop:attack"), 2u);
  EXPECT_EQ(rec.count("complete:attack"), 0u);
}

TEST(ArmatureAnimation, BrokenOrHugeSpeedScalesKeepThePlayheadAFrameNumber) {
  auto data = heroA();
  ArmatureAnimation anim(data, nullptr);
  Recorder rec;
  rec.attach(anim);
  anim.play("walk", 0, 0);
  anim.setSpeedScale(std::numeric_limits<float>::infinity());  // advances nothing
  rec.run(anim, 5);
  EXPECT_EQ(rec.count("complete:walk"), 0u);
  // Still a finite float, but the step it gives is far larger than an integer frame number can
  // hold. It must end the movement once, and the remaining updates must not report it again.
  anim.setSpeedScale(3e38f);  // far past any movement: ends it at once
  rec.run(anim, 5);
  EXPECT_EQ(rec.count("complete:walk"), 1u);
}

TEST(ArmatureAnimation, PausedPlaybackReportsNothingAndResumesWhereItStood) {
  auto data = heroA();
  ArmatureAnimation anim(data, nullptr);
  Recorder rec;
  rec.attach(anim);
  anim.play("attack");
  rec.run(anim, 10);
  anim.pause();
  // The recorder goes on counting while playback stands still, which is why the event at frame 12
  // arrives in update 10 + 100 + 2 = 112.
  rec.run(anim, 100);
  EXPECT_EQ(rec.count("frame:go@12/12 weapon"), 0u);
  EXPECT_EQ(anim.getCurrentFrameIndex(), 10);
  anim.resume();
  rec.run(anim, 2);
  EXPECT_EQ(rec.at(112), std::vector<std::string>{"frame:go@12/12 weapon"});
}

TEST(ArmatureAnimation, PlayingFromACallbackCancelsTheRestOfTheOldMovement) {
  auto data = heroA();
  ArmatureAnimation anim(data, nullptr);
  std::vector<std::string> seen;
  anim.setFrameEventCallFunc([&](Bone*, const std::string& name, int origin, int) {
    seen.push_back(name + std::to_string(origin));
    // The call replaces the movement while update is still handling the old one. The rest of
    // skill_tx, including its completion, must then stay silent.
    if (origin == 10) anim.play("stand");  // interrupts skill_tx after its first "go"
  });
  anim.setMovementEventCallFunc(
      [&](engine::armature::Armature*, MovementEventType type, const std::string& id) {
        if (type != MovementEventType::START) seen.push_back(id + std::to_string(static_cast<int>(type)));
      });
  anim.play("skill_tx", 0);
  for (int i = 0; i < 60; ++i) anim.update(kFrame);
  // The 2 is the value of the loop event, so "stand2" twice means that the new movement wrapped
  // twice. Its start event is filtered out above.
  EXPECT_EQ(seen, (std::vector<std::string>{"go10", "stand2", "stand2"}));
}

TEST(ArmatureAnimation, TransitionDelaysTheNewMovementOnlyAfterAnotherOne) {
  auto data = heroA();
  ArmatureAnimation anim(data, nullptr);
  Recorder rec;
  rec.attach(anim);
  anim.play("walk");  // durationTo 5, but nothing showed before
  rec.run(anim, 1);
  EXPECT_EQ(rec.count("frame:step@0/1 root"), 1u);

  // The second argument is the number of blend frames. Another movement is showing now, so attack
  // waits 6 updates before frame 0, and its event at frame 12 arrives in update 6 + 12 = 18.
  anim.play("attack", 6);
  rec.entries.clear();
  rec.update = 0;
  rec.run(anim, 20);
  EXPECT_EQ(rec.at(18), std::vector<std::string>{"frame:go@12/12 weapon"}) << "6 blend frames, then frame 12";
}

TEST(ArmatureAnimation, UnknownMovementsAreLoggedAndIgnored) {
  engine::LogCapture capture;
  auto data = heroA();
  ArmatureAnimation anim(data, nullptr);
  anim.play("stand");
  anim.play("fly");
  anim.playWithIndex(9);
  // Neither failed call disturbs the movement that is already playing. The valid index 1 then
  // switches to attack, following the order of the file.
  EXPECT_EQ(anim.getCurrentMovementID(), "stand");
  EXPECT_TRUE(capture.contains("armature \"hero_a\" has no movement \"fly\""));
  EXPECT_TRUE(capture.contains("has no movement at index 9 (it has 4)"));
  anim.playWithIndex(1);
  EXPECT_EQ(anim.getCurrentMovementID(), "attack");
}

TEST(ArmatureAnimation, CollidersFollowTheBoneChainAndTheKeyFrames) {
  auto data = heroA();
  ArmatureAnimation anim(data, nullptr);
  const Bone* body = anim.getBone("body");
  const Bone* weapon = anim.getBone("weapon");
  ASSERT_TRUE(body && weapon);
  // Set-up pose: body at (0, 60), its box from (-30, 0) to (30, 120).
  const auto& box = body->getColliderBodies().at(0).vertices;
  // No movement has been played, so the box must already be placed by the set-up pose.
  EXPECT_FLOAT_EQ(box[0].x, -30);
  EXPECT_FLOAT_EQ(box[0].y, 0);
  EXPECT_FLOAT_EQ(box[2].y, 120);
  // The weapon hangs at (40, 0) of the body, turned 90 degrees clockwise:
  // its local (20, 0) points down.
  const auto& blade = weapon->getColliderBodies().at(0).vertices;
  // The weapon's origin is the body's (0, 60) plus (40, 0). A quarter turn clockwise takes (20, 0)
  // to (0, -20), so the second vertex is at (40, 40).
  EXPECT_NEAR(blade[0].x, 40, 1e-4);
  EXPECT_NEAR(blade[0].y, 60, 1e-4);
  EXPECT_NEAR(blade[1].x, 40, 1e-4);
  EXPECT_NEAR(blade[1].y, 40, 1e-4);

  anim.play("attack");  // body moves from x 0 to 30 over 30 frames
  for (int i = 0; i < 15; ++i) anim.update(kFrame);
  // After 15 of 30 frames the body has moved by 15, so its left edge goes from -30 to -15. The
  // weapon is carried along, from 40 to 55.
  EXPECT_NEAR(body->getColliderBodies()[0].vertices[0].x, -15, 1e-3);
  EXPECT_NEAR(weapon->getColliderBodies()[0].vertices[0].x, 55, 1e-3);
}

}  // namespace
