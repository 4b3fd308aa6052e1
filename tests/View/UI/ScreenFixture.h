// Shared fixture of the campaign screen tests: the packaged content (the
// configuration database, optionally changed by a few SQL statements in a
// copy of it; layouts and art), a scene at the design resolution holding the
// city root layer, and the player driven through the engine's input API.
// Toasts are read off the scene and taken away, so the next one shows at
// once. Header-only.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "App/GameLayer.h"
#include "App/LS.h"
#include "Data/DB/DBUtils.h"
#include "Data/DB/SkillDB.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/LevelPool.h"
#include "Data/Pool/UserPool.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/TestEnv.h"

namespace screenfx {

// A copy of the packaged configuration with `changes` applied, loaded as the
// process's configuration; its path into `copy` (a server may read it too).
inline bool openContent(const std::string& changes = std::string(), std::string* copy = nullptr) {
  const std::string path = testenv::makeTempSubdir("content") + "/velto";
  if (copy != nullptr) *copy = path;
  std::error_code ec;
  std::filesystem::copy_file(testenv::packageDir() + "/velto/common/velto", path, ec);
  if (ec) {
    ADD_FAILURE() << "cannot copy the packaged configuration: " << ec.message();
    return false;
  }
  if (!changes.empty()) {
    sqlite3* db = nullptr;
    char* error = nullptr;
    const bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, changes.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok) ADD_FAILURE() << (error ? error : "cannot open the copy");
    sqlite3_free(error);
    sqlite3_close(db);
    if (!ok) return false;
  }
  return Utils::DBUtils::openDatabase(path);
}

struct Hero {
  int id, level, star, color;
};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    d->setFrameSize(1024, 615);
    d->setDesignResolutionSize(1024, 615, engine::ResolutionPolicy::EXACT_FIT);
    engine::FileUtils::getInstance()->setSearchPaths({"velto"});
    ASSERT_TRUE(openContent(contentChanges()));
    LS::getInstance()->prefix = "tester";
    UserPool* user = UserPool::getInstance();
    user->setUserLv(30);
    user->energy = 60;
    user->vip_level = 0;
    GameLayer::reset();
    scene = engine::Scene::create();
    scene->addChild(GameLayer::getInstance());
    d->runWithScene(scene);
    frames(1);
  }
  void TearDown() override {
    GameLayer::reset();
    engine::Director::getInstance()->reset();
  }

  // SQL applied to the copy of the packaged configuration.
  virtual std::string contentChanges() const { return std::string(); }

  static void frames(int n) { engine::Director::getInstance()->runFrames(n); }
  static void tap(const std::string& name) { EXPECT_TRUE(engine::input::tapWidget(name)) << name; }
  // Taps the named widget of one window (names repeat across windows).
  static void tapIn(engine::Node* window, const std::string& name) {
    engine::ui::Widget* w = window ? engine::ui::Helper::seekWidgetByName(window, name) : nullptr;
    ASSERT_NE(w, nullptr) << name;
    EXPECT_TRUE(engine::input::tap(w->getWorldCenter())) << name;
  }
  static engine::ui::Widget* widget(const std::string& name) { return engine::input::findWidget(name); }
  // The text of a Text widget, or the title of a button.
  static std::string text(const std::string& name) {
    engine::ui::Widget* w = widget(name);
    if (auto* t = dynamic_cast<engine::ui::Text*>(w)) return t->getString();
    if (auto* b = dynamic_cast<engine::ui::Button*>(w)) return b->getTitleText();
    return "<no text widget " + name + ">";
  }
  // Shown: the widget and every ancestor visible.
  static bool shown(const std::string& name) {
    engine::ui::Widget* w = widget(name);
    return w != nullptr && w->isVisible() && w->isAncestorsVisible();
  }
  // The toast on screen (empty when none), taken away.
  std::string takeToast() {
    std::string shownText;
    std::vector<engine::Node*> toast;
    for (engine::Node* child : scene->getChildren()) {
      if (child == GameLayer::getInstance() || child->getLocalZOrder() != 999) continue;
      if (auto* t = dynamic_cast<engine::ui::Text*>(child)) shownText = t->getString();
      toast.push_back(child);
    }
    for (engine::Node* node : toast) node->removeFromParent();
    frames(1);
    return shownText;
  }

  static void give(const std::vector<Hero>& heroes) {
    for (const Hero& h : heroes) {
      HeroPool::getInstance()->insertHero(h.id, h.level, 0, h.star, h.color);
      const SkillDB skills(h.id, 0);
      for (int i = 0; i < skills.getRowCount(); ++i) {
        HeroPool::getInstance()->insertHeroSkill(h.id, skills.getSkillID(i), h.level);
      }
    }
  }
  static void pass(int checkPointId, int stars, int count) {
    LevelPool::getInstance()->insertCommonLevel(checkPointId, stars, count);
  }

  engine::LogCapture log;
  engine::Scene* scene = nullptr;
};

}  // namespace screenfx
