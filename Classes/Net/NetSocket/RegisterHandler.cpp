#include "Net/NetSocket/RegisterHandler.h"

#include <functional>
#include <string>

#include "App/Log.h"
#include "Net/NetSocket/LoginActions.h"
#include "Net/NetSocket/NetHandlerManager.h"

namespace {

// Registered for an action whose reply rules have not been written yet: it
// applies nothing and lets the screen's callbacks run.
class HandlerUnapplied : public NetHandler {
 public:
  explicit HandlerUnapplied(const char* name) : name_(name) {}
  std::string getName() const override { return name_; }
  bool execute(const std::string& action, int, const rapidjson::Value&, const std::string&) override {
    Log::autoLog("NetHandler %s: reply not applied to the player state", action.c_str());
    return true;
  }

 private:
  std::string name_;
};

struct Entry {
  const char* action;
  std::function<NetHandler*()> make;  // null: HandlerUnapplied
};

const std::vector<Entry>& entries() {
  static const std::vector<Entry> table = {
      {"user.register", [] { return new HandlerRegister(); }},
      {"user.login", [] { return new HandlerLogin(); }},
      {"temp.get_all_items", nullptr},
      {"battle.start_battle", nullptr},
      {"battle.end_battle", nullptr},
      {"hero.wear_equipment", nullptr},
      {"item.mixin", nullptr},
      {"hero.upgrade_color", nullptr},
      {"hero.upgrade_star", nullptr},
      {"hero.upgrade_skill", nullptr},
      {"user.complete_user_guide", nullptr},
      {"user.modify_nickname", nullptr},
      {"user.setup_avatar", nullptr},
      {"shop.buy_energy", nullptr},
      {"hero.upgrade_exp", nullptr},
      {"shop.sell_item", nullptr},
      {"shop.buy_golds", nullptr},
      {"task.get_reward", nullptr},
      {"daily_action.get_reward", nullptr},
      {"shop.buy_items", nullptr},
      {"shop.refresh_store", nullptr},
      {"rank.get_diamond_ranking", nullptr},
      {"draw.one_draw", nullptr},
      {"draw.ten_draw", nullptr},
      {"draw.hot_draw", nullptr},
      {"user.guide_complete_stage", nullptr},
      {"hero.upgrade_equipment", nullptr},
      {"hero.diamond_upgrade_equipment", nullptr},
      {"user.get_login_reward", nullptr},
      {"email.list", nullptr},
      {"shop.refresh_skill_point", nullptr},
      {"email.get_reward", nullptr},
      {"pvp.get_top_players", nullptr},
      {"pvp.get_rival", nullptr},
      {"pvp.get_my_pvp", nullptr},
      {"pvp.setup_top_heros", nullptr},
      {"pvp.buy_pvp_points", nullptr},
      {"user.refresh_energy", nullptr},
      {"chat.send_to_world", nullptr},
      {"chat.send_to_player", nullptr},
      {"pvp.end_battle", nullptr},
      {"pvp.cancel_cooldown", nullptr},
      {"pve.get_my_pve", nullptr},
      {"pve.reset", nullptr},
      {"pve.get_rival", nullptr},
      {"pve.end_battle", nullptr},
      {"shop.buy_skill_point", nullptr},
      {"hero.create", nullptr},
      {"server.get_datetime", [] { return new HandlerGetSeverDateTime(); }},
      {"tarvin.check_login", [] { return new HandlerTarvinCheckLogin(); }},
      {"vip.get_vip_info", nullptr},
      {"vip.get_monthly_diamond", nullptr},
  };
  return table;
}

}  // namespace

void RegisterHandler::registerNetHandler(NetHandlerManager* manager) {
  for (const Entry& e : entries()) {
    manager->addHandler(e.make ? e.make() : new HandlerUnapplied(e.action));
  }
}

const std::vector<const char*>& RegisterHandler::actionNames() {
  static const std::vector<const char*> names = [] {
    std::vector<const char*> out;
    for (const Entry& e : entries()) out.push_back(e.action);
    return out;
  }();
  return names;
}
