#include "server/rules/GameRules.h"

#include <sstream>

#include "App/Log.h"
#include "server/rules/RuleContext.h"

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

// "1,2,3" or "501:3,502:1" lists of the starting-state settings.
std::vector<std::pair<int, int>> pairList(const std::string& text, int defaultCount) {
  std::vector<std::pair<int, int>> out;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    if (part.empty()) continue;
    size_t colon = part.find(':');
    int id = std::atoi(part.substr(0, colon).c_str());
    int count = colon == std::string::npos ? defaultCount : std::atoi(part.substr(colon + 1).c_str());
    if (id > 0 && count > 0) out.emplace_back(id, count);
  }
  return out;
}

int firstId(const ConfigTables& cfg, const char* table) {
  return intOf(cfg.row(std::string("SELECT MIN(id) AS id FROM ") + table), "id", 0);
}

}  // namespace

GameRules::GameRules(const ConfigTables& config, PlayerStore& store, Clock clock, uint32_t seed)
    : config_(config),
      store_(store),
      clock_(clock ? std::move(clock) : [] { return std::time(nullptr); }),
      rng_(seed) {}

bool GameRules::handles(const std::string& action) { return ruleTable().count(action) != 0; }

std::string GameRules::dateTimeText(std::time_t t) { return rules::dateTimeText(t); }

ActionReply GameRules::apply(int64_t userId, const std::string& action, const Json::Value& request) {
  std::lock_guard<std::mutex> lock(mutex_);
  ActionReply reply;
  auto it = ruleTable().find(action);
  if (it == ruleTable().end()) {
    reply.status = kRefused;
    reply.message = "unknown action " + action;
    return reply;
  }
  if (!request.isObject()) {
    reply.status = kRefused;
    reply.message = "request is not an object";
    return reply;
  }
  if (!store_.begin()) {
    reply.status = kRefused;
    reply.message = "player state unavailable";
    return reply;
  }
  Json::Value me;
  if (!store_.load(userId, &me)) {
    store_.rollback();
    reply.status = kRefused;
    reply.message = "unknown player";
    return reply;
  }
  Ctx c{config_, store_, userId, me, request, reply.result, clock_(), rng_, {}, 0, {}};
  normalize(c);
  it->second(c);
  bool ok = !c.refused() && store_.save(userId, me);
  for (auto& [id, state] : c.others) {
    if (!ok) break;
    if (id != userId) ok = store_.save(id, state);
  }
  if (!ok) {
    store_.rollback();
    reply.status = c.refused() ? c.status : kRefused;
    reply.message = c.refused() ? c.message : "player state could not be saved";
    reply.result = Json::Value(Json::objectValue);
    Log::autoLog("rules: %s refused for player %lld: %s", action.c_str(), static_cast<long long>(userId),
                 reply.message.c_str());
    return reply;
  }
  if (!store_.commit()) {
    store_.rollback();
    reply = ActionReply();
    reply.status = kRefused;
    reply.message = "player state could not be saved";
  }
  return reply;
}

bool GameRules::createPlayer(int64_t userId, const std::string& username) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::time_t now = clock_();
  Json::Value me(Json::objectValue);
  me["username"] = username;
  me["nickname"] = "";
  me["avatar"] = config_.config("new_player_avatar", "1");
  me["user_level"] = 1;
  me["user_exp"] = 0;
  me["golds"] = config_.configInt("new_player_golds", 10000);
  me["diamond"] = config_.configInt("new_player_diamond", 100);
  me["energy"] = config_.configInt("new_player_energy", 60);
  me["energy_time"] = static_cast<Json::Int64>(now);
  me["skill_point"] = config_.configInt("max_skill_point", 10);
  me["skill_point_time"] = static_cast<Json::Int64>(now);
  me["vip_level"] = 0;
  me["diamond_total"] = 0;
  me["pvp_coins"] = 0;
  me["pve_coins"] = 0;
  me["complete_user_guide"] = 0;
  me["guide_complete_stage"] = 0;
  me["heros"] = Json::Value(Json::objectValue);
  for (auto [heroId, unused] : pairList(config_.config("new_player_heros"), 1)) {
    (void)unused;
    me["heros"][std::to_string(heroId)] = newHero(config_, heroId);
  }
  me["package"] = Json::Value(Json::objectValue);
  Json::Value result;
  Ctx c{config_, store_, userId, me, Json::Value(), result, now, rng_, {}, 0, {}};
  for (auto [itemId, count] : pairList(config_.config("new_player_items"), 1)) addToBag(c, itemId, count);
  me["tasks"]["normal"] = firstId(config_, "task_check_point_reward");
  me["tasks"]["hard"] = firstId(config_, "task_check_point_reward");
  me["tasks"]["hero_color"] = firstId(config_, "task_hero_color");
  me["tasks"]["hero_count"] = firstId(config_, "task_hero_count");
  me["tasks"]["user_level"] = firstId(config_, "task_user_level");
  me["login_reward_days"] = Json::Value(Json::arrayValue);
  normalize(c);  // starts today's counters
  return store_.createPlayer(userId, username, me);
}

Json::Value GameRules::snapshot(int64_t userId) {
  std::lock_guard<std::mutex> lock(mutex_);
  Json::Value me;
  if (!store_.load(userId, &me)) return Json::Value();
  Json::Value out(Json::objectValue);
  Ctx c{config_, store_, userId, me, Json::Value(), out, clock_(), rng_, {}, 0, {}};
  normalize(c);
  store_.save(userId, me);
  for (const char* k : {"buy_golds_count", "buy_energy_count", "diamond", "golds", "energy", "user_exp",
                        "complete_user_guide", "vip_level", "pve_coins", "pvp_coins", "user_level",
                        "buy_skill_point_count", "guide_complete_stage", "skill_point"}) {
    out[k] = intOf(me, k);
  }
  out["energy_remain_seconds"] = energyRemainSeconds(c);
  out["skill_point_remain_seconds"] = skillPointRemainSeconds(c);
  out["avatar"] = textOf(me, "avatar");
  out["nickname"] = textOf(me, "nickname");
  out["login_reward_days"] =
      me["login_reward_days"].isArray() ? me["login_reward_days"] : Json::Value(Json::arrayValue);
  Json::Value heros(Json::objectValue);
  for (const std::string& id : me["heros"].getMemberNames()) heros[id] = heroSection(me["heros"][id]);
  out["heros"] = heros;
  out["package"] = packageSection(me);
  out["check_point"] = checkPointSection(me);
  out["task_rewards"] = taskSection(c);
  out["daily_action_reward"] = activitySection(c);
  out["buy_items"] = storeSection(c);
  out["draw"] = drawSection(c);
  return out;
}

}  // namespace rules
