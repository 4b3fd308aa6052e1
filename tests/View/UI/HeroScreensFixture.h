// Shared fixture of the hero and equipment screen tests: a ScreenSession
// (the reference server, a logged-in player, the city), the player's
// document changed before the login, and the screens opened as a player
// opens them: the hero list pushed as the city's side menu pushes it, a
// hero's detail by a tap on its cell. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "App/GameLayer.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/NetMask.h"
#include "View/UI/UIHero.h"
#include "View/UI/UIHeroMain.h"
#include "View/Widget/UIManager.h"
#include "support/game/ScreenSession.h"

namespace herofx {

// The sample content's new player owns hero 6 (star 1, colour 1, level 1).
constexpr int kHero = 6;
constexpr int kHeroFragment = 7006;

inline Json::Value bagEntry(int id, int count) {
  Json::Value e(Json::objectValue);
  e["id"] = id;
  e["count"] = count;
  return e;
}

// Check points `from`..`to` of `kind` ("normal" or "hard") won with three
// stars and not fought today.
inline void passCheckPoints(Json::Value& s, const char* kind, int from, int to) {
  for (int id = from; id <= to; ++id) {
    Json::Value& level = s["check_point"][kind][std::to_string(id)];
    level["id"] = id;
    level["star"] = 3;
    level["count"] = 0;
  }
}

inline Json::Value worn(int id, int star = 0, int points = 0) {
  Json::Value w(Json::objectValue);
  w["id"] = id;
  w["star"] = star;
  w["upgrade_star_remaining"] = points;
  return w;
}

class HeroScreensTest : public ::testing::Test {
 protected:
  // Changes the player's stored state, then logs in. The player is past
  // the new-player guide unless the change says otherwise.
  void play(const std::function<void(Json::Value&)>& change = {}) {
    session().edit([&](Json::Value& s) {
      s["guide_complete_stage"] = 9;
      if (change) change(s);
    });
    ASSERT_TRUE(session().login());
  }
  ScreenSession& session() { return *session_; }
  // A new server, player and city (one case of a table after another).
  void restart() {
    session_.reset();
    session_ = std::make_unique<ScreenSession>();
  }

  static engine::Node* root() { return GameLayer::getInstance(); }
  template <typename T>
  static T* window(const char* name) {
    return dynamic_cast<T*>(ScreenSession::find(root(), name));
  }

  // The hero list as the side menu opens it, filled.
  UIHero* openList() {
    UIHero* list = UIHero::create();
    EXPECT_NE(list, nullptr);
    if (list == nullptr) return nullptr;
    UIManager::getInstance()->pushUI(list, 1, true);
    EXPECT_TRUE(ScreenSession::waitFor([list] { return list->isFilled(); }));
    return list;
  }
  // A hero's detail, opened by a tap on its cell in the list.
  UIHeroMain* openHero(int heroId) {
    UIHero* list = openList();
    if (list == nullptr) return nullptr;
    EXPECT_TRUE(ScreenSession::tapIn(list, "hero_frame_" + std::to_string(heroId)));
    return window<UIHeroMain>("UIHeroMain");
  }
  // Waits for the reply of the request just sent (the loading overlay goes).
  static bool replied();

  std::unique_ptr<ScreenSession> session_ = std::make_unique<ScreenSession>();
};

inline bool HeroScreensTest::replied() {
  return ScreenSession::waitFor([] { return !NetMask::getInstance()->isMaskShown(); }, 15000);
}

}  // namespace herofx
