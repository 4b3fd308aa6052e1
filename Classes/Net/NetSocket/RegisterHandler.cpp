/*
 * Pairs each game-server action name with a factory for its handler and serves both halves from
 * one table. Registration walks the table, runs each factory and passes the new handler to the
 * manager; the name list walks the same table and copies out the strings. Since both loops read
 * the same rows, their order and length agree. The table is built on the first call of either
 * method and then kept for the life of the process.
 */
#include "Net/NetSocket/RegisterHandler.h"

#include <functional>
#include <string>

#include "Net/NetSocket/Actions/AccountActions.h"
#include "Net/NetSocket/Actions/ArenaActions.h"
#include "Net/NetSocket/Actions/HeroActions.h"
#include "Net/NetSocket/Actions/ShopActions.h"
#include "Net/NetSocket/Actions/SocialActions.h"
#include "Net/NetSocket/LoginActions.h"
#include "Net/NetSocket/NetHandlerManager.h"

namespace {

// One row of the table. The two fields are used apart: registration calls only make and never
// passes action on, so changing the string alone alters actionNames() but not what the manager
// receives.
struct Entry {
  // Points at a string literal, so the pointer stays valid for the whole run and can be handed out
  // without a copy.
  const char* action;
  // Builds a new handler on each call, so holding the table creates no handlers by itself.
  std::function<NetHandler*()> make;
};

// A function-local static is initialised on first use, so the table is ready even for a caller
// that runs during static initialisation. A new action needs one row here, and its place in the
// list becomes its place in both walks.
const std::vector<Entry>& entries() {
  static const std::vector<Entry> table = {
      {"user.register", [] { return new HandlerRegister(); }},
      {"user.login", [] { return new HandlerLogin(); }},
      {"temp.get_all_items", [] { return new HandlerTemp(); }},
      {"battle.start_battle", [] { return new HandlerStartBattle(); }},
      {"battle.end_battle", [] { return new HandlerEndBattle(); }},
      {"hero.wear_equipment", [] { return new HandlerHeroWear(); }},
      {"item.mixin", [] { return new HandlerItemCombine(); }},
      {"hero.upgrade_color", [] { return new HandlerHeroUpQuality(); }},
      {"hero.upgrade_star", [] { return new HandlerHeroUpStar(); }},
      {"hero.upgrade_skill", [] { return new HandlerAddSkillLv(); }},
      {"user.complete_user_guide", [] { return new HandlerUserGuide(); }},
      {"user.modify_nickname", [] { return new HandlerModifyName(); }},
      {"user.setup_avatar", [] { return new HandlerNetModifyHeadImg(); }},
      {"shop.buy_energy", [] { return new HandlerBuyEnergy(); }},
      {"hero.upgrade_exp", [] { return new HandlerAddExp(); }},
      {"shop.sell_item", [] { return new HandlerSellItem(); }},
      {"shop.buy_golds", [] { return new HandlerBuyGolds(); }},
      {"task.get_reward", [] { return new HandlerFinishTask(); }},
      {"daily_action.get_reward", [] { return new HandlerFinishActivity(); }},
      {"shop.buy_items", [] { return new HandlerBuyItems(); }},
      {"shop.refresh_store", [] { return new HandlerNetRefreshStore(); }},
      {"rank.get_diamond_ranking", [] { return new HandlerRank(); }},
      {"draw.one_draw", [] { return new HandlerOneDraw(); }},
      {"draw.ten_draw", [] { return new HandlerTenDraw(); }},
      {"draw.hot_draw", [] { return new HandlerHotDraw(); }},
      {"user.guide_complete_stage", [] { return new HandlerGuideStage(); }},
      {"hero.upgrade_equipment", [] { return new HandNetUpEqUseGold(); }},
      {"hero.diamond_upgrade_equipment", [] { return new HandNetUpEqUseDiam(); }},
      {"user.get_login_reward", [] { return new HandNetSignIn(); }},
      {"email.list", [] { return new HandNetGetUseMailList(); }},
      {"shop.refresh_skill_point", [] { return new HandlerGetSkillPoint(); }},
      {"email.get_reward", [] { return new HandNetGetMailReward(); }},
      {"pvp.get_top_players", [] { return new HandlerPvpGetTopPlayers(); }},
      {"pvp.get_rival", [] { return new HandlerGetRival(); }},
      {"pvp.get_my_pvp", [] { return new HandlerGetMyPvp(); }},
      {"pvp.setup_top_heros", [] { return new HandlerSetupTopHeros(); }},
      {"pvp.buy_pvp_points", [] { return new HandlerBuyPvpPoint(); }},
      {"user.refresh_energy", [] { return new HandlerRefreshEnergy(); }},
      {"chat.send_to_world", [] { return new HandlerNetWoldTalk(); }},
      {"chat.send_to_player", [] { return new HandlerNetPrivateTalk(); }},
      {"pvp.end_battle", [] { return new HandlerNetPVPEndBattle(); }},
      {"pvp.cancel_cooldown", [] { return new HandlerPvpCancelCooldown(); }},
      {"pve.get_my_pve", [] { return new HandlerNetGetMyPve(); }},
      {"pve.reset", [] { return new HandlerResetPve(); }},
      {"pve.get_rival", [] { return new HandlerNetGetPveRival(); }},
      {"pve.end_battle", [] { return new HandlerPVEEndBattle(); }},
      {"shop.buy_skill_point", [] { return new HandlerBuySkillPoint(); }},
      {"hero.create", [] { return new HandlerGetHero(); }},
      {"server.get_datetime", [] { return new HandlerGetSeverDateTime(); }},
      {"tarvin.check_login", [] { return new HandlerTarvinCheckLogin(); }},
      {"vip.get_vip_info", [] { return new HandlerGetVipInfo(); }},
      {"vip.get_monthly_diamond", [] { return new HandlerGetMonthlyDiamond(); }},
  };
  return table;
}

}  // namespace

// Each call runs all the factories again, so a second call would hand the manager a second full
// set of new objects.
void RegisterHandler::registerNetHandler(NetHandlerManager* manager) {
  for (const Entry& e : entries()) {
    // The raw pointer goes straight to the manager; no copy is kept here and nothing here deletes
    // it.
    manager->addHandler(e.make());
  }
}

// Returns a reference to one cached list, so repeated calls cost nothing and the pointers in it do
// not expire.
const std::vector<const char*>& RegisterHandler::actionNames() {
  // The lambda runs once, on the first call, and fills the list in table order: index 0 is
  // "user.register", index 1 "user.login".
  static const std::vector<const char*> names = [] {
    std::vector<const char*> out;
    for (const Entry& e : entries()) out.push_back(e.action);
    return out;
  }();
  return names;
}
