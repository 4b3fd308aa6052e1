// The core actions: socket registration, password login, channel login and
// the server clock, plus the starting state of a new account. The password
// work of a login runs outside every lock; only the account and session
// rows are written as the one writer.
#include <json/value.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "App/Log.h"
#include "Net/NetSocket/ChannelToken.h"
#include "Net/NetSocket/ReplyStatus.h"
#include "common/AccountNames.h"
#include "core/GameService.h"
#include "engine/base/Utf8.h"
#include "rules/RuleContext.h"

namespace vserver {

namespace {

using rules::intOf;
using rules::textOf;

// Account names of the channel namespace: "channel:<channel>:<user id>".
constexpr const char* kChannelPrefix = "channel:";

// "a,b,c" → integers; "id:count" pairs when `pairs`.
std::vector<std::pair<int, int>> parseList(const std::string& text, bool pairs) {
  std::vector<std::pair<int, int>> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (item.empty()) continue;
    int a = std::atoi(item.c_str());
    int b = 1;
    size_t colon = item.find(':');
    if (pairs && colon != std::string::npos) b = std::atoi(item.c_str() + colon + 1);
    if (a > 0 && b > 0) out.emplace_back(a, b);
  }
  return out;
}

// A starting hero: level 1, star 1, colour 1, with the skills of the slots
// colour 1 opens at level 1, nothing worn.
Json::Value startingHero(const rules::ConfigTables& cfg, int heroId) {
  Json::Value hero(Json::objectValue);
  hero["id"] = heroId;
  hero["level"] = 1;
  hero["exp"] = 0;
  hero["star"] = 1;
  hero["color"] = 1;
  hero["skills"] = Json::Value(Json::objectValue);
  for (const Json::Value& skill :
       cfg.rows("SELECT s.id FROM skill s JOIN skill_level l ON l.skill_sequence = s.sequence AND "
                "l.skill_level = 1 WHERE s.hero_id = ? AND l.open_hero_color <= 1 ORDER BY s.sequence",
                {heroId})) {
    const int id = intOf(skill, "id");
    Json::Value entry(Json::objectValue);
    entry["id"] = id;
    entry["level"] = 1;
    hero["skills"][std::to_string(id)] = entry;
  }
  Json::Value wear(Json::arrayValue);
  for (int i = 0; i < 6; ++i) wear.append(Json::Value());
  hero["wear"] = wear;
  return hero;
}

// Opens a session for the account (its state loaded and brought up to now,
// or the starting state for a new one) and answers the login snapshot.
// Inside the writer's transaction.
bool openSession(ActionContext& c, int64_t accountId, bool isNew) {
  if (isNew) {
    c.me = c.service.newPlayerState();
    if (!c.store.saveState(accountId, c.me)) {
      c.refuse(ReplyStatus::kRefused, "cannot create the player");
      return false;
    }
  } else if (!c.store.loadState(accountId, &c.me)) {
    c.refuse(ReplyStatus::kRefused, "player state unavailable");
    return false;
  }
  // the snapshot speaks the present form of an older document (the next
  // action stores it)
  rules::upgradeTasks(c.cfg, c.me);
  c.userId = accountId;
  // A player who has played before sees the state as of now: the day's
  // counters and free draws, regenerated energy, the stores restocked on
  // their schedule. A new player's state is fresh already; its first day
  // starts with its first action.
  if (c.me.get("private", Json::Value()).isMember("day")) {
    rules::normalize(c);
    rules::restockDueStores(c);
    if (!c.store.saveState(accountId, c.me)) {
      c.refuse(ReplyStatus::kRefused, "player state unavailable");
      return false;
    }
  }
  const std::string session = c.store.createSession(accountId, c.now, GameService::kSessionIdleSeconds);
  if (session.empty()) {
    c.refuse(ReplyStatus::kRefused, "cannot open a session");
    return false;
  }
  c.result = GameService::loginSnapshot(c.me, session);
  return true;
}

void registerUser(ActionContext& c) {
  const std::string username = textOf(c.req, "username");
  const std::string password = textOf(c.req, "password");
  if (!isValidUserName(username) || !isValidPassword(password)) {
    return c.refuse(ReplyStatus::kBadName, "user name or password malformed or of a wrong length");
  }
  Account existing;
  if (c.store.findAccount(username, &existing)) return c.refuse(ReplyStatus::kBadName, "user name taken");
  PasswordHash hash;
  if (!hashPassword(password, c.service.config().passwordIterations, &hash)) {
    return c.refuse(ReplyStatus::kRefused, "cannot store the password");
  }
  const Json::Value state = c.service.newPlayerState();
  int64_t id = -1;
  const bool ok = c.service.write(c.store, [&] {
    id = c.store.createAccount(username, &hash, c.now);
    return id >= 0 && c.store.saveState(id, state);
  });
  if (!ok) return c.refuse(ReplyStatus::kBadName, "user name taken");
  Log::autoLog("GameService: account %lld registered", static_cast<long long>(id));
}

void loginUser(ActionContext& c) {
  Account account;
  const bool known = c.store.findAccount(textOf(c.req, "username"), &account);
  if (!c.service.checkPassword(known ? &account : nullptr, textOf(c.req, "password"))) {
    return c.refuse(ReplyStatus::kBadCredentials, "wrong user name or password");
  }
  if (!c.service.write(c.store, [&] { return openSession(c, account.id, false); }) && !c.refused()) {
    c.refuse(ReplyStatus::kRefused, "storage failure");
  }
}

void checkChannelLogin(ActionContext& c) {
  const std::string userId = textOf(c.req, "userId");
  const std::string channel = textOf(c.req, "channel");
  const std::string productCode = textOf(c.req, "productCode");
  const ChannelToken::Check check =
      ChannelToken::verify(c.service.config().channelKey, textOf(c.req, "token"), userId, channel,
                           productCode, c.now, c.service.config().tokenMaxAgeSeconds);
  // The channel name holds no ':', so "channel:<channel>:<user id>" names
  // one channel user only.
  const bool namesOk = engine::utf8::storableLength(userId) > 0 &&
                       engine::utf8::storableLength(channel) > 0 && channel.find(':') == std::string::npos;
  if (!namesOk || check != ChannelToken::Check::Valid) {
    Log::autoLog("GameService: channel login refused (%s)",
                 namesOk ? ChannelToken::checkName(check) : "malformed user id or channel");
    return c.refuse(ReplyStatus::kBadCredentials, "channel token refused");
  }
  const std::string name = kChannelPrefix + channel + ":" + userId;
  const bool committed = c.service.write(c.store, [&] {
    Account account;
    const bool known = c.store.findAccount(name, &account);
    if (known && account.hasPassword) {
      // Only an account made by a channel login is handed to a channel user.
      Log::autoLog(
          "GameService: account %lld holds a channel user's name but has a password; not handed over",
          static_cast<long long>(account.id));
      c.refuse(ReplyStatus::kBadCredentials, "channel account unavailable");
      return false;
    }
    const int64_t id = known ? account.id : c.store.createAccount(name, nullptr, c.now);
    if (id < 0) {
      c.refuse(ReplyStatus::kRefused, "cannot create the account");
      return false;
    }
    return openSession(c, id, !known);
  });
  if (!committed && !c.refused()) c.refuse(ReplyStatus::kRefused, "storage failure");
}

void serverDateTime(ActionContext& c) { c.result["server_datetime"] = formatDateTime(c.now); }

}  // namespace

void GameService::registerCoreActions() {
  addAction("user.register", registerUser, Access::Public);
  addAction("user.login", loginUser, Access::Public);
  addAction("tarvin.check_login", checkChannelLogin, Access::Public);
  addAction("server.get_datetime", serverDateTime);
}

Json::Value GameService::newPlayerState() const {
  const rules::ConfigTables& cfg = configTables_;
  Json::Value s(Json::objectValue);
  s["user_level"] = cfg.configInt("new_user_level", 1);
  s["user_exp"] = cfg.configInt("new_user_exp", 0);
  s["golds"] = cfg.configInt("new_user_golds", 0);
  s["diamond"] = cfg.configInt("new_user_diamond", 0);
  s["energy"] = cfg.configInt("new_user_energy", 0);
  s["vip_level"] = cfg.configInt("new_user_vip_level", 0);
  s["skill_point"] = cfg.configInt("new_user_skill_point", 0);
  s["skill_point_remain_seconds"] = 0;
  s["energy_remain_seconds"] = 0;
  s["buy_golds_count"] = 0;
  s["buy_energy_count"] = 0;
  s["buy_skill_point_count"] = 0;
  s["complete_user_guide"] = 0;
  s["guide_complete_stage"] = 0;
  s["pve_coins"] = 0;
  s["pvp_coins"] = 0;
  s["nickname"] = "";
  s["avatar"] = "1";
  s["login_reward_days"] = Json::Value(Json::arrayValue);

  Json::Value heros(Json::objectValue);
  for (const auto& [heroId, unused] : parseList(cfg.config("new_user_heroes", ""), false)) {
    (void)unused;
    heros[std::to_string(heroId)] = startingHero(cfg, heroId);
  }
  s["heros"] = heros;

  Json::Value package(Json::objectValue);
  for (const char* section :
       {"equipment", "equipment_broken", "hero_broken", "page", "page_broken", "supply"}) {
    package[section] = Json::Value(Json::objectValue);
  }
  for (const auto& [itemId, count] : parseList(cfg.config("new_user_items", ""), true)) {
    // an item without a row of its own is a supply
    std::string catalog = rules::catalogOf(cfg, itemId);
    if (catalog.empty()) catalog = "supply";
    Json::Value entry(Json::objectValue);
    entry["id"] = itemId;
    entry["count"] = count;
    package[catalog][std::to_string(itemId)] = entry;
  }
  s["package"] = package;

  Json::Value checkPoint(Json::objectValue);
  for (const char* section : {"normal", "hard", "time_walker", "trial", "expedition", "explore"}) {
    checkPoint[section] = Json::Value(Json::objectValue);
  }
  s["check_point"] = checkPoint;

  rules::upgradeTasks(cfg, s);  // a document without tasks starts every chain

  Json::Value daily(Json::objectValue);
  for (const std::string& key : rules::activityKeys()) daily[key] = rules::activitySection(cfg, key);
  s["daily_action_reward"] = daily;

  Json::Value draw(Json::objectValue);
  for (const auto& [key, free] : {std::pair<const char*, int>{"diamond", 1}, {"normal", 5}, {"vip11", 0}}) {
    Json::Value d(Json::objectValue);
    d["free_draw_count"] = free;
    d["last_draw_datetime"] = "";
    draw[key] = d;
  }
  s["draw"] = draw;

  Json::Value stores(Json::objectValue);
  for (int type = 0; type < 4; ++type) stores[rules::storeName(type)] = rules::storeSection(cfg, type);
  s["buy_items"] = stores;
  return s;
}

}  // namespace vserver
