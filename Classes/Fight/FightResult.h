// The campaign battle's result window, shown over the battle background once
// the server has answered the end-battle request: stars, gold, player and
// hero experience counting up, the heroes that gained experience and the
// item rewards ("check_point_reward.json"); or the failure window
// ("check_point_lost.json"). Its buttons return to the city. Added by the
// battle controller at z-order 10. PVPFightResult is the arena's variant.
// Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "engine/core/Scene.h"

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

class FightResult : public engine::Layer {
 public:
  static constexpr float kCountInterval = 0.02f;
  static constexpr float kPanelStagger = 0.2f;

  // Null only when its layout cannot be loaded (logged); a reply without
  // "check_point_id" gives the failure window.
  static FightResult* create(const rapidjson::Value& reply);
  using engine::Layer::init;
  bool init(const rapidjson::Value& reply);

  void parseFightResult(const rapidjson::Value& reply);
  void parseSuccessJson(const rapidjson::Value& reply);
  bool goFightSuccessUI();
  bool goFightFailedUI();
  void initSuccessUI();
  void runSuccessAction();
  void showStarIcon();
  static void runStarAction(engine::Node* star);
  void showUserInfo();
  void runGoldLabelAction(float dt);
  void runExpLabelAction(float dt);
  void showHerosIconAndExp();
  void showHerosIcon();
  void showHerosExpBar();
  void runHeroExpLabelAction(float dt);
  void showRewardIcon();
  void onTouchAgainBtn();
  void onTouchNextBtn();
  void onTouchExitBtn();
  void goBattleInfoUI();
  void goBattleMapUI();
  // The guide's steps on this window while the guide stage is 7: 74 (the
  // window is built) singles out the next button with a hand and a mask,
  // 75 (it is pressed) removes them, saves stage 7 and starts stage 8.
  void doNewbeeSeven(int step, engine::ui::Widget* button);
  static constexpr int kGuideStage = 7;

  bool isSuccess() const { return checkPointId != -1; }
  engine::ui::Widget* getRoot() const { return root_; }
  // A widget of the window by name, or null.
  engine::ui::Widget* find(const std::string& name) const;

  int checkPointId = -1;
  int stars = 0;
  int gold = 0;
  int userExp = 0;
  int heroExp = 0;
  std::map<int, int> items;  // item id -> count
  std::vector<int> heroIds;  // heroes that gained experience
  // Values the labels show while they count up.
  int shownGold = 0;
  int shownUserExp = 0;
  int shownHeroExp = 0;

 protected:
  FightResult() = default;
  // Loads a layout as the window; false (logged) when it cannot be loaded.
  bool loadLayout(const char* file);
  // Calls `fn` on touch ended of the named button.
  void onButton(const char* name, void (FightResult::*fn)());
  void showStars(int count);
  // Whether the success window ends with the item rewards.
  virtual bool showsItems() const { return true; }

  engine::ui::Widget* root_ = nullptr;
};

// The arena's result window: a win shows all three stars, the player's
// level and the heroes of the battle, with nothing gained (gold and
// experience count to +0, no items); a loss the failure window. Leaving
// returns to the city and pops one window (the arena formation).
class PVPFightResult : public FightResult {
 public:
  static PVPFightResult* create(bool win, const std::vector<int>& heroIds);
  bool initWithResult(bool win, const std::vector<int>& heroIds);
  void onTouchExitBtn();

 protected:
  bool showsItems() const override { return false; }

 private:
  PVPFightResult() = default;
};
