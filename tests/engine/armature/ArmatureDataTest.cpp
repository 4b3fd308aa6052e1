/*
 * Checks how armature files are loaded, cached and rejected. The tests go through
 * ArmatureDataManager for caching and lookup by name, and call parseArmatureFile directly where
 * the text or the error message matters. The manager is a shared instance that keeps its entries
 * between tests, so a test that counts on a fresh load has to clear it first. The last test parses
 * the sample from the package instead of a fixture.
 */
#include "engine/armature/ArmatureData.h"

#include <gtest/gtest.h>

#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace {

using engine::armature::ArmatureDataManager;
using engine::armature::parseArmatureFile;

std::string fixture(const std::string& name) {
  return testenv::sourceDir() + "/tests/fixtures/engine/armature/" + name;
}

TEST(ArmatureData, LoadsBonesCollidersMovementsAndEventsOnce) {
  auto* cache = ArmatureDataManager::getInstance();
  // Without this, data cached by an earlier test would let the load below succeed without reading
  // the file.
  cache->removeAll();
  ASSERT_TRUE(cache->addArmatureFileInfo(fixture("hero_a.ExportJson")));
  auto data = cache->getArmatureData("hero_a");
  ASSERT_TRUE(data);
  EXPECT_TRUE(cache->addArmatureFileInfo(fixture("hero_a.ExportJson")));
  // The pointers are compared, so an equal but newly parsed copy would fail.
  EXPECT_EQ(cache->getArmatureData("hero_a"), data) << "a loaded file is not parsed again";

  const auto& bones = data->armature.bones;
  ASSERT_EQ(bones.size(), 3u);
  // parentIndex is a position in this same list: the weapon at index 2 hangs on the body at index
  // 1. This works because a parent has to be listed before its child.
  EXPECT_EQ(bones[2].parentIndex, 1);
  EXPECT_EQ(bones[2].pose.rotation, 90);
  ASSERT_EQ(bones[1].colliders.size(), 1u);
  EXPECT_EQ(bones[1].colliders[0].vertices[2].y, 60);

  const auto& anim = data->animation;
  EXPECT_EQ(anim.frameRate, 60);
  ASSERT_EQ(anim.movements.size(), 4u);
  EXPECT_EQ(anim.indexOf("walk"), 2);
  const auto* attack = anim.find("attack");
  ASSERT_TRUE(attack);
  EXPECT_EQ(attack->duration, 30);
  EXPECT_FALSE(attack->loop);
  ASSERT_EQ(attack->events.size(), 1u);
  EXPECT_EQ(attack->events[0].frame, 12);
  EXPECT_EQ(attack->events[0].bone, "weapon");
  // Tracks are looked up by the bone's index, so 1 is the body and not the second track in the
  // file.
  ASSERT_EQ(attack->tracks.at(1).size(), 2u);
  EXPECT_EQ(attack->tracks.at(1)[0].pose.y, 60) << "missing key values take the set-up pose";
  EXPECT_EQ(anim.find("walk")->durationTo, 5);
  EXPECT_EQ(anim.find("nope"), nullptr);

  // Removal drops only the manager's own reference. The shared pointer held by the test still
  // keeps the data valid.
  cache->removeArmatureFileInfo(fixture("hero_a.ExportJson"));
  EXPECT_FALSE(cache->hasArmatureData("hero_a"));
  EXPECT_EQ(data->armature.name, "hero_a") << "holders keep removed data alive";
}

TEST(ArmatureData, MissingFileIsLoggedAndNotCached) {
  // The capture has to exist before the call that logs, or the message would be missed.
  engine::LogCapture capture;
  auto* cache = ArmatureDataManager::getInstance();
  EXPECT_FALSE(cache->addArmatureFileInfo("armature/none/none.ExportJson"));
  EXPECT_TRUE(capture.contains("animation file armature/none/none.ExportJson not found"));
  EXPECT_FALSE(cache->hasArmatureData("none"));
}

TEST(ArmatureData, RejectsMalformedFilesNamingTheElement) {
  // The smallest armature the parser accepts, with one bone "b". Rows that test the animation part
  // build on it, so the rule they break is the only possible cause of the error.
  const std::string bones = "\"armature\": {\"name\": \"a\", \"bones\": [{\"name\": \"b\"}]}";
  struct Case {
    std::string text;
    const char* fragment;
  };
  // Each row breaks one rule and gives a piece of the message it must produce. Limits are tried
  // right at the edge where possible: an event at frame 10 of a 10-frame movement is refused
  // because frames run from 0 to 9, and two key frames both at 5 are not increasing. The rate 1e30
  // still fits a float and fails the upper limit, while 1e308 fits only a double and is refused as
  // not finite.
  std::vector<Case> cases = {
      {"{", "not valid JSON"},
      {"{\"animation\": {}}", "missing \"armature\""},
      {"{\"armature\": {\"name\": \"\"}, \"animation\": {}}", "the armature needs a name"},
      {"{" + bones + "}", "missing \"animation\""},
      {"{\"armature\": {\"name\": \"a\", \"bones\": [{\"name\": \"c\", \"parent\": \"b\"}]}, \"animation\": "
       "{}}",
       "parent \"b\" must be listed before its child"},
      {"{\"armature\": {\"name\": \"a\", \"bones\": [{\"name\": \"b\"}, {\"name\": \"b\"}]}, \"animation\": "
       "{}}",
       "duplicate bone name"},
      {"{\"armature\": {\"name\": \"a\", \"bones\": [{\"name\": \"b\", \"colliders\": [{\"vertices\": "
       "[[0,0],[1,1]]}]}]},"
       " \"animation\": {}}",
       "bones[0] (\"b\")/colliders[0]: a contour needs at least three vertices"},
      {"{" + bones + ", \"animation\": {\"frameRate\": 0}}", "\"frameRate\" must be above 0"},
      // Rates and scales so large that a frame's step would overflow.
      {"{" + bones + ", \"animation\": {\"frameRate\": 1e30}}", "\"frameRate\" must be above 0 and at most"},
      {"{" + bones + ", \"animation\": {\"frameRate\": 1e308}}", "\"frameRate\" must be a finite number"},
      {"{" + bones +
           ", \"animation\": {\"movements\": [{\"name\": \"m\", \"duration\": 4, \"scale\": 1e30}]}}",
       "\"scale\" must be above 0 and at most 100"},
      {"{" + bones + ", \"animation\": {\"movements\": [{\"name\": \"m\"}]}}",
       "(\"m\"): missing \"duration\""},
      {"{" + bones + ", \"animation\": {\"movements\": [{\"name\": \"m\", \"duration\": 0}]}}",
       "\"duration\" must be an integer in 1..1000000"},
      {"{" + bones +
           ", \"animation\": {\"movements\": [{\"name\": \"m\", \"duration\": 10, \"events\": [{\"name\": "
           "\"go\", \"frame\": 10}]}]}}",
       "\"frame\" must be an integer in 0..9"},
      {"{" + bones +
           ", \"animation\": {\"movements\": [{\"name\": \"m\", \"duration\": 10, \"events\": [{\"name\": "
           "\"go\", \"frame\": 1, \"bone\": \"x\"}]}]}}",
       "unknown bone \"x\""},
      {"{" + bones +
           ", \"animation\": {\"movements\": [{\"name\": \"m\", \"duration\": 10, \"bones\": {\"b\": "
           "[{\"frame\": 5}, {\"frame\": 5}]}}]}}",
       "key frames must be in increasing frame order"},
      {"{" + bones +
           ", \"animation\": {\"movements\": [{\"name\": \"m\", \"duration\": 4}, {\"name\": \"m\", "
           "\"duration\": 4}]}}",
       "duplicate movement \"m\""},
  };
  // Three thousand open brackets must end in an ordinary error at the depth limit. A recursive
  // parser without one would use up stack for every level.
  cases.push_back({std::string(3000, '['), "nested deeper than 100 levels"});
  for (const auto& c : cases) {
    std::string error;
    // These checks do not stop the test, so one failing row does not hide the others, and the text
    // is printed to identify the row.
    EXPECT_FALSE(parseArmatureFile(c.text, "bad.ExportJson", &error)) << c.text;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
  }
}

}  // namespace

namespace {

TEST(ArmatureData, PackagedSampleAnimationParses) {
  auto text = engine::FileUtils::readFile(testenv::packageDir() +
                                          "/velto/samples/sample_hero/sample_hero.ExportJson");
  // Fatal, because the text is dereferenced below and an empty optional must not be.
  ASSERT_TRUE(text.has_value());
  std::string error;
  auto data = parseArmatureFile(*text, "sample_hero.ExportJson", &error);
  // Also fatal: the lines after it read through the pointer, which is null when parsing fails.
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->armature.name, "sample_hero");
  EXPECT_TRUE(data->animation.find("attack"));
}

}  // namespace
