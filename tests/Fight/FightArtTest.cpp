// The packaged battle animations: every unit has the movements the battle
// plays, "go" events where hits land, a collision body and pictures on its
// bones; every effect the battle names exists with its movement.
#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/core/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace {

using engine::armature::ArmatureFileData;

// Reads the packaged animation files straight from disk and checks that they offer what a battle
// asks for, without starting a battle. The unit tests take their names from the folder listing of
// unitNames, load each file and count its "go" events with goEvents; the last test walks a fixed
// list of shared effects. A file that cannot be read gives null with no failure of its own, so
// callers have to check the result, while a file that does not parse is reported here with the
// parser's message.
std::shared_ptr<const ArmatureFileData> load(const std::string& rel) {
  std::string path = testenv::packageDir() + "/velto/armature/" + rel;
  auto text = engine::FileUtils::readFile(path);
  if (!text) return nullptr;
  std::string error;
  auto data = engine::armature::parseArmatureFile(*text, path, &error);
  EXPECT_TRUE(data) << error;
  return data;
}

// Returns -1 when the movement does not exist, which keeps it apart from one without events.
// Comparing with 0 or asking for at least 1 therefore also proves that the movement is there.
int goEvents(const ArmatureFileData& d, const std::string& movement) {
  const auto* m = d.animation.find(movement);
  if (!m) return -1;
  int n = 0;
  for (const auto& e : m->events) n += e.name == "go";
  return n;
}

// Unit folders: armature/fight/<bone>/ without an effect suffix.
std::vector<std::string> unitNames() {
  std::vector<std::string> names;
  std::string dir = testenv::packageDir() + "/velto/armature/fight";
  DIR* d = opendir(dir.c_str());
  // An empty list would let the loops over units pass without checking anything; the minimum of 15
  // units in the first test catches that.
  if (!d) return names;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n[0] == '.' || n.find('.') != std::string::npos) continue;
    if (n.rfind("common_", 0) == 0 || n.rfind("underatk_", 0) == 0) continue;
    // Effect folders sit beside the units and carry these marks, so a unit whose own name
    // contained one would be skipped unnoticed.
    if (n.find("_tx") != std::string::npos || n.find("_att_") != std::string::npos) continue;
    names.push_back(n);
  }
  closedir(d);
  return names;
}

TEST(FightArt, EveryUnitHasTheMovementsAndEventsTheBattlePlays) {
  std::vector<std::string> units = unitNames();
  ASSERT_GE(units.size(), 15u);
  for (const std::string& bone : units) {
    auto unit = load("fight/" + bone + "/" + bone + ".ExportJson");
    ASSERT_TRUE(unit) << bone;
    EXPECT_EQ(unit->armature.name, bone);
    // A hit lands at a "go" event, so these movements must have none, or merely standing or
    // walking would strike.
    for (const char* m : {"stand", "walk", "skill_3", "be_attack", "lose", "win"}) {
      EXPECT_EQ(goEvents(*unit, m), 0) << bone << " " << m;
    }
    for (const char* m : {"attack", "skill_1", "skill_2", "skill_tx"}) {
      EXPECT_GE(goEvents(*unit, m), 1) << bone << " " << m;
    }
    // A looping defeat would make the fallen unit rise and fall again.
    EXPECT_FALSE(unit->animation.find("lose")->loop) << bone;
    bool collider = false;
    // One bone with a collider is enough, whichever it is.
    for (const auto& b : unit->armature.bones) collider |= !b.colliders.empty();
    EXPECT_TRUE(collider) << bone;
    auto tx = load("fight/" + bone + "_tx/" + bone + "_tx.ExportJson");
    ASSERT_TRUE(tx) << bone;
    // The separate effect file must have exactly one event, while the unit's own skill_tx may have
    // several.
    EXPECT_EQ(goEvents(*tx, "skill_tx"), 1) << bone;
  }
}

TEST(FightArt, EveryUnitBoneShowsAPictureOfThePackage) {
  for (const std::string& bone : unitNames()) {
    auto unit = load("fight/" + bone + "/" + bone + ".ExportJson");
    ASSERT_TRUE(unit) << bone;
    int shown = 0;
    for (const auto& b : unit->armature.bones) {
      // Bones without a picture are allowed and are left out of the count.
      if (b.display.empty()) continue;
      ++shown;
      engine::Size size;
      // Display paths are relative to the velto folder. Reading the size shows that the picture
      // exists and has a readable header.
      EXPECT_TRUE(engine::Sprite::readImageSize(testenv::packageDir() + "/velto/" + b.display, &size))
          << bone << " " << b.name << " " << b.display;
    }
    // The count is exact, so a unit drawn with a fourth picture fails here until this number is
    // changed.
    EXPECT_EQ(shown, 3) << bone;  // body, head, weapon
  }
}

TEST(FightArt, SomeAttacksHitTwice) {
  int multi = 0;
  for (const std::string& bone : unitNames()) {
    auto unit = load("fight/" + bone + "/" + bone + ".ExportJson");
    if (unit && goEvents(*unit, "attack") > 1) ++multi;
  }
  // Keeps at least one unit with several hits per attack in the package, so that this case stays
  // represented.
  EXPECT_GE(multi, 1);
}

TEST(FightArt, SharedEffectsExistWithTheirMovements) {
  struct Case {
    const char* file;
    const char* movement;
  };
  for (Case c : {Case{"fight/underatk_phy_cool", "cool"}, Case{"fight/underatk_phy_warm", "warm"},
                 Case{"fight/underatk_magic_cool", "cool"}, Case{"fight/underatk_magic_warm", "warm"},
                 Case{"fight/common_revert", "revert"}, Case{"fight/common_silent", "silent"},
                 Case{"fight/common_swim", "swim"}, Case{"fight/common_sleep", "sleep"},
                 Case{"fight/common_atk_self", "atk_self"}, Case{"fight/common_pre_core", "pre_core"},
                 Case{"dh_jnsfts", "dh_jnsfts_1"}, Case{"dh_jnsfax", "dh_jnsfax"},
                 Case{"dh_jntdh", "dh_jntdh"}, Case{"dh_yd", "dh_yd"}, Case{"dh_ck", "dh_ck"}}) {
    std::string file = c.file;
    // Folder and file share the last part of the path: "fight/common_swim" gives "common_swim".
    // Without a slash rfind returns npos, and adding 1 wraps to 0, so "dh_yd" is kept whole.
    std::string name = file.substr(file.rfind('/') + 1);
    auto d = load(file + "/" + name + ".ExportJson");
    ASSERT_TRUE(d) << c.file;
    EXPECT_NE(d->animation.find(c.movement), nullptr) << c.file;
  }
}

}  // namespace
