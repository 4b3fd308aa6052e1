#include "rules/GameRules.h"

#include <memory>
#include <random>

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

// What every rule of one service shares: its own read-only connection to
// the configuration and the draw generator.
struct Shared {
  ConfigTables config;
  std::mt19937 rng{std::random_device{}()};
};

void run(Shared& shared, Rule rule, vserver::ActionContext& ac, vserver::ActionReply& reply) {
  if (!ac.state.isObject()) {
    reply.status = kRefused;
    reply.message = "no player state";
    return;
  }
  Ctx c{shared.config, ac.store,   ac.accountId, ac.state, ac.request, reply.result,
        ac.now,        shared.rng, {},           0,        {}};
  normalize(c);
  rule(c);
  for (auto& [id, state] : c.others) {
    if (c.refused()) break;
    if (id != ac.accountId && !ac.store.saveState(id, state))
      c.refuse(kRefused, "player state could not be saved");
  }
  if (c.refused()) {
    reply.status = c.status;
    reply.message = c.message;
    reply.result = Json::Value(Json::objectValue);
    Log::autoLog("rules: %s refused for account %lld: %s", textOf(ac.request, "action").c_str(),
                 static_cast<long long>(ac.accountId), c.message.c_str());
  }
}

}  // namespace

void registerGameRules(vserver::GameService& service) {
  auto shared = std::make_shared<Shared>();
  if (!shared->config.open(service.config().configDb)) {
    Log::autoLog("rules: no configuration database; every game action will be refused");
  }
  ChatLog::createTable(service.store().handle());
  for (const auto& [name, rule] : ruleTable()) {
    Rule r = rule;
    service.addAction(name, [shared, r](vserver::ActionContext& ac, vserver::ActionReply& reply) {
      run(*shared, r, ac, reply);
    });
  }
}

bool handles(const std::string& action) { return ruleTable().count(action) != 0; }

std::vector<std::string> actionNames() {
  std::vector<std::string> names;
  for (const auto& entry : ruleTable()) names.push_back(entry.first);
  return names;
}

}  // namespace rules
