// Store, exchange and draw actions: request classes (short-lived locals of a
// screen) and their reply handlers (registered once). Main thread only.
#pragma once

#include <map>
#include <string>

#include "Net/NetSocket/NetBase.h"
#include "Net/NetSocket/NetHandler.h"

class NetBuyItems : public NetBase {
 public:
  std::string getName() const override { return "shop.buy_items"; }
  void doNetBuyItems(int refreshGroup, int storeItemId, const std::string& storeName);
};
// Gold, diamonds, energy, arena and expedition coins, stores, bag.
class HandlerBuyItems : public NetHandler {
 public:
  std::string getName() const override { return "shop.buy_items"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetRefreshStore : public NetBase {
 public:
  std::string getName() const override { return "shop.refresh_store"; }
  void doNetRefreshStore(int refreshGroup, const std::string& storeName);
};
// Gold, energy, diamonds, stores.
class HandlerNetRefreshStore : public NetHandler {
 public:
  std::string getName() const override { return "shop.refresh_store"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetSellItem : public NetBase {
 public:
  std::string getName() const override { return "shop.sell_item"; }
  // Catalogue names come from the bag.
  void doSellItem(const std::map<int, int>& itemIdToCount);
  void doSellItem(int itemId, int count);
};
// Gold, bag.
class HandlerSellItem : public NetHandler {
 public:
  std::string getName() const override { return "shop.sell_item"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetBuyGolds : public NetBase {
 public:
  std::string getName() const override { return "shop.buy_golds"; }
  void doNetBuyGolds(int buyId);
};
// Gold, gold purchases, diamonds, activities.
class HandlerBuyGolds : public NetHandler {
 public:
  std::string getName() const override { return "shop.buy_golds"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetBuyEnergy : public NetBase {
 public:
  std::string getName() const override { return "shop.buy_energy"; }
  void doBuyEnergy();
};
// Energy purchases, diamonds, energy.
class HandlerBuyEnergy : public NetHandler {
 public:
  std::string getName() const override { return "shop.buy_energy"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetBuySkillPoint : public NetBase {
 public:
  std::string getName() const override { return "shop.buy_skill_point"; }
  void doBuySkillPoint();
};
// Skill points, diamonds, skill-point purchases.
class HandlerBuySkillPoint : public NetHandler {
 public:
  std::string getName() const override { return "shop.buy_skill_point"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetGetSkillPoint : public NetBase {
 public:
  std::string getName() const override { return "shop.refresh_skill_point"; }
  void doGetSkillPoint();
};
// Skill points and the seconds to the next one.
class HandlerGetSkillPoint : public NetHandler {
 public:
  std::string getName() const override { return "shop.refresh_skill_point"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetOneDraw : public NetBase {
 public:
  std::string getName() const override { return "draw.one_draw"; }
  // freeDraw 1 uses the free draw, 0 pays
  void doOneDraw(const std::string& drawType, int freeDraw);
};
// Bag, the heroes of the guide's draws, gold, diamonds, free draws, the draw
// result, activities.
class HandlerOneDraw : public NetHandler {
 public:
  std::string getName() const override { return "draw.one_draw"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetTenDraw : public NetBase {
 public:
  std::string getName() const override { return "draw.ten_draw"; }
  void doTenDraw(const std::string& drawType);
};
// Bag, gold, diamonds, the ten results, activities.
class HandlerTenDraw : public NetHandler {
 public:
  std::string getName() const override { return "draw.ten_draw"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

class NetHotDraw : public NetBase {
 public:
  std::string getName() const override { return "draw.hot_draw"; }
  void doHotDraw();
};
// Bag, gold, diamonds, energy, activities, the hot-draw result.
class HandlerHotDraw : public NetHandler {
 public:
  std::string getName() const override { return "draw.hot_draw"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};
