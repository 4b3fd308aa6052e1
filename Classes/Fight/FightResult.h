// The campaign battle's result window, shown over the battle background once
// the server has answered the end-battle request: stars, gold, player and
// hero experience counting up, the heroes that gained experience and the
// item rewards; or the failure window. Its buttons return to the city.
// Added by the battle controller at z-order 10. Main thread only.
#pragma once

#include <map>
#include <vector>

#include <rapidjson/fwd.h>

#include "engine/core/Scene.h"

class FightResult : public engine::Layer {
 public:
  // Null only when the layer cannot be made; a reply without
  // "check_point_id" gives the failure window.
  static FightResult* create(const rapidjson::Value& reply);
  using engine::Layer::init;
  bool init(const rapidjson::Value& reply);

  void parseFightResult(const rapidjson::Value& reply);
  void parseSuccessJson(const rapidjson::Value& reply);

  bool isSuccess() const { return checkPointId != -1; }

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
};
