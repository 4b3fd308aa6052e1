/*
 * Gathers the rules of six families into one table keyed by action name and registers each with
 * the game service. A request for such an action goes through run(), which refuses a missing
 * player state, brings the state up to now with normalize(), calls the rule and logs a refusal.
 * handles() and actionNames() read the same table, so they agree with what is registered.
 */
#include "rules/GameRules.h"

#include "App/Log.h"
#include "core/GameService.h"
#include "rules/RuleContext.h"

namespace rules {

namespace {

const std::map<std::string, Rule>& ruleTable() {
  static const std::map<std::string, Rule> table = [] {
    std::map<std::string, Rule> t;
    registerHeroRules(t);
    registerBattleRules(t);
    registerShopRules(t);
    registerArenaRules(t);
    registerSocialRules(t);
    registerAccountRules(t);
    return t;
  }();
  return table;
}

// Every game rule starts from the player's state brought up to now.
void run(RuleFn rule, Ctx& c) {
  // normalize() writes into the state, so a missing one must be refused first.
  if (!c.me.isObject()) return c.refuse(ReplyStatus::kRefused, "no player state");
  normalize(c);
  rule(c);
  if (c.refused()) {
    Log::autoLog("rules: %s refused for account %lld: %s", textOf(c.req, "action").c_str(),
                 static_cast<long long>(c.userId), c.message.c_str());
  }
}

}  // namespace

void registerGameRules(vserver::GameService& service) {
  if (!service.configTables().isOpen()) {
    Log::autoLog("rules: no configuration database; every game action will be refused");
  }
  ChatLog::createTable(service.store().handle());
  for (const auto& [name, rule] : ruleTable()) {
    RuleFn fn = rule.fn;
    service.addAction(
        name, [fn](Ctx& c) { run(fn, c); }, vserver::GameService::Access::Session, rule.reach);
  }
  seedArenaBots(service);
}

bool handles(const std::string& action) { return ruleTable().count(action) != 0; }

std::vector<std::string> actionNames() {
  std::vector<std::string> names;
  for (const auto& entry : ruleTable()) names.push_back(entry.first);
  return names;
}

}  // namespace rules
