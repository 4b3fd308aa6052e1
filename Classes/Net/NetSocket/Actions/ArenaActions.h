// Arena, expedition and ranking actions: request classes (short-lived
// locals of a screen) and their reply handlers (registered once). Main
// thread only.
#pragma once

#include <string>
#include <vector>
#include "Net/NetSocket/Actions/ActionMembers.h"

#include "Net/NetSocket/NetBase.h"
#include "Net/NetSocket/NetHandler.h"

// Declares the arena, expedition and ranking actions as pairs of a request class and a reply
// handler that return the same action string. A screen calls the do method, or endBattle for an
// arena battle, and the result later arrives in the handler's execute, which stores it in shared
// data. Nothing is handed back through the request object by the classes declared here, and they
// hold no data members of their own. Both strings of a pair have to be changed together.
// ActionMembers.h is included for UnitState, which the expedition end-of-battle call takes in its
// parameters.
class NetGetMyPvp : public NetBase {
 public:
  std::string getName() const override { return "pvp.get_my_pvp"; }
  void doGetMyPvp();
};
// The player's arena state.
class HandlerGetMyPvp : public NetHandler {
 public:
  std::string getName() const override { return "pvp.get_my_pvp"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// Takes no argument, unlike NetGetPveRival, which has to name a check point.
class NetGetRival : public NetBase {
 public:
  std::string getName() const override { return "pvp.get_rival"; }
  void doGetRival();
};
// The rival list.
class HandlerGetRival : public NetHandler {
 public:
  std::string getName() const override { return "pvp.get_rival"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// Fetches the arena's own top list. NetRank is a separate action with a separate parser, so one
// does not refresh the other.
class NetPvpGetTopPlayers : public NetBase {
 public:
  std::string getName() const override { return "pvp.get_top_players"; }
  void doGetTopPlayers();
};
// The arena top list.
class HandlerPvpGetTopPlayers : public NetHandler {
 public:
  std::string getName() const override { return "pvp.get_top_players"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// The ids are sent in the given order and without padding. The reply stores nothing, so the arena
// state held locally does not change through this action alone.
class NetSetupTopHeros : public NetBase {
 public:
  std::string getName() const override { return "pvp.setup_top_heros"; }
  void doSetupTopHeros(const std::vector<int>& heroIds);
};
// Applies nothing.
class HandlerSetupTopHeros : public NetHandler {
 public:
  std::string getName() const override { return "pvp.setup_top_heros"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// The request names no amount. Code that reads the free battle count after the reply has to allow
// for -1, since a missing member overwrites the earlier value.
class NetBuyPvpPoints : public NetBase {
 public:
  std::string getName() const override { return "pvp.buy_pvp_points"; }
  void doBuyPvpPoints();
};
// Diamonds; the free battle count always (-1 when absent).
class HandlerBuyPvpPoint : public NetHandler {
 public:
  std::string getName() const override { return "pvp.buy_pvp_points"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// The reply brings the diamond counter only. The stored arena state keeps its values until a reply
// that carries that state is handled.
class NetPvpCancelCooldown : public NetBase {
 public:
  std::string getName() const override { return "pvp.cancel_cooldown"; }
  void doCancelCooldown();
};
// Diamonds.
class HandlerPvpCancelCooldown : public NetHandler {
 public:
  std::string getName() const override { return "pvp.cancel_cooldown"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// The rival is named by username, and the outcome goes out as "success" or "failure". No unit
// states are sent, unlike at the end of an expedition battle.
class NetPVPEndBattle : public NetBase {
 public:
  std::string getName() const override { return "pvp.end_battle"; }
  void endBattle(const std::string& rivalUsername, bool win);
};
// Energy, activities, the player's arena state.
class HandlerNetPVPEndBattle : public NetHandler {
 public:
  std::string getName() const override { return "pvp.end_battle"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// Shares its reply parser with NetResetPve, so the two replies have to keep the same layout.
class NetGetMyPve : public NetBase {
 public:
  std::string getName() const override { return "pve.get_my_pve"; }
  void doGetMypve();
};
// The player's expedition state.
class HandlerNetGetMyPve : public NetHandler {
 public:
  std::string getName() const override { return "pve.get_my_pve"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// The reply already carries the state after the reset and is applied directly, so the handler does
// not rely on a following NetGetMyPve.
class NetResetPve : public NetBase {
 public:
  std::string getName() const override { return "pve.reset"; }
  void doResetpve();
};
// The player's expedition state.
class HandlerResetPve : public NetHandler {
 public:
  std::string getName() const override { return "pve.reset"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// The argument is sent as "check_point_id", whereas NetPVEEndBattle sends its number as
// "stage_id"; the two member names are not interchangeable.
class NetGetPveRival : public NetBase {
 public:
  std::string getName() const override { return "pve.get_rival"; }
  void dogetPveRival(int checkPointId);
};
// The stage's rival.
class HandlerNetGetPveRival : public NetHandler {
 public:
  std::string getName() const override { return "pve.get_rival"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// Reports the outcome together with the remaining hp and energy of both sides. An empty side is
// sent as null. The reply does not update the stored expedition state, so that needs one of the
// two actions that fetch it.
class NetPVEEndBattle : public NetBase {
 public:
  std::string getName() const override { return "pve.end_battle"; }
  // Units as (hero id, hp, energy); "heros" and "stage_heros" are keyed by
  // the decimal hero id.
  void doEndBattle(int stageId, bool win, const std::vector<ActionMembers::UnitState>& ownUnits,
                   const std::vector<ActionMembers::UnitState>& stageUnits);
};
// Bag, heroes, activities, gold.
class HandlerPVEEndBattle : public NetHandler {
 public:
  std::string getName() const override { return "pve.end_battle"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};

// Ranks by diamonds and not by arena results, as the action string shows, and takes no arguments.
class NetRank : public NetBase {
 public:
  std::string getName() const override { return "rank.get_diamond_ranking"; }
  void doRank();
};
// The diamond ranking.
class HandlerRank : public NetHandler {
 public:
  std::string getName() const override { return "rank.get_diamond_ranking"; }
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override;
};
