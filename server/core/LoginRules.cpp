// The core actions: socket registration, password login, channel login and
// the server clock, plus the starting state of a new account.
#include <json/value.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "App/Log.h"
#include "Data/DB/DBUtils.h"
#include "Data/DB/ItemDB.h"
#include "Net/NetSocket/ChannelToken.h"
#include "common/AccountNames.h"
#include "core/GameService.h"

namespace vserver {

namespace {

std::string configText(const char* key, const std::string& def) {
  Utils::DBUtils* db = Utils::DBUtils::getInstance();
  if (db == nullptr) return def;
  Json::Value row = db->queryRow("select value from game_config where key = ?", {key});
  return row.isObject() && row["value"].isString() ? row["value"].asString() : def;
}

int configInt(const char* key, int def) {
  const std::string text = configText(key, std::string());
  if (text.empty()) return def;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  return end && *end == '\0' ? static_cast<int>(v) : def;
}

Json::Value rowsOf(const std::string& sql, std::initializer_list<Utils::SqlArg> args) {
  Utils::DBUtils* db = Utils::DBUtils::getInstance();
  if (db == nullptr) return Json::Value(Json::arrayValue);
  Json::Value rows = db->queryRows(sql, args);
  return rows.isArray() ? rows : Json::Value(Json::arrayValue);
}

int intColumn(const Json::Value& row, const char* column, int def = 0) {
  const Json::Value& v = row[column];
  return v.isInt() ? v.asInt() : def;
}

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

// Bag catalogue of a starting item: "equipment" for an equipment, otherwise
// the catalogue of its item kind (a supply when the item has no row).
const char* catalogueOf(int itemId) {
  Utils::DBUtils* db = Utils::DBUtils::getInstance();
  if (!db) return ItemDB::getCatalogueName(ItemDB::SUPPLY);
  if (db->queryRow("select id from equipment where id = ?", {itemId}).isObject()) {
    return ItemDB::getCatalogueName(ItemDB::EQUIPMENT);
  }
  Json::Value row = db->queryRow("select type from item where item_id = ?", {itemId});
  return ItemDB::getCatalogueName(row.isObject() ? intColumn(row, "type", ItemDB::SUPPLY) : ItemDB::SUPPLY);
}

Json::Value newHero(int heroId) {
  Json::Value hero(Json::objectValue);
  hero["id"] = heroId;
  hero["level"] = 1;
  hero["exp"] = 0;
  hero["star"] = 1;
  hero["color"] = 1;
  hero["skills"] = Json::Value(Json::objectValue);
  // Skills of the slots open at colour 1, at level 1.
  for (const Json::Value& skill :
       rowsOf("select s.id from skill s join skill_level l on l.skill_sequence = s.sequence and "
              "l.skill_level = 1"
              " where s.hero_id = ? and l.open_hero_color <= 1 order by s.sequence",
              {heroId})) {
    const int id = intColumn(skill, "id");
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

Json::Value storeSection(int storeType) {
  Json::Value store(Json::objectValue);
  Json::Value rows = rowsOf(
      "select id, refresh_group from normal_store where store_type = ? and refresh_group ="
      " (select min(refresh_group) from normal_store where store_type = ?) order by id",
      {storeType, storeType});
  store["refresh_group"] = rows.empty() ? 0 : intColumn(rows[0], "refresh_group");
  store["buy_ids"] = Json::Value(Json::arrayValue);
  store["store_ids"] = Json::Value(Json::arrayValue);
  for (const Json::Value& row : rows) store["store_ids"].append(intColumn(row, "id"));
  return store;
}

int firstTask(const char* table) {
  Json::Value rows = rowsOf(std::string("select min(id) as id from ") + table, {});
  return rows.empty() ? 0 : intColumn(rows[0], "id", 0);
}

// The account's state and a new session, into the reply. A new account
// starts from the starting state; an existing one whose state cannot be
// read is refused rather than reset.
void answerLogin(ActionContext& c, ActionReply& r, int64_t accountId, bool isNew) {
  if (isNew) {
    c.state = c.service.newPlayerState();
  } else if (!c.store.loadState(accountId, &c.state)) {
    c.state = Json::Value();
    r.status = kError;
    r.message = "player state unavailable";
    return;
  }
  c.accountId = accountId;
  const std::string session = c.store.createSession(accountId, c.now);
  if (session.empty()) {
    r.status = kError;
    r.message = "cannot open a session";
    return;
  }
  r.result = GameService::loginSnapshot(c.state, session);
}

void registerUser(ActionContext& c, ActionReply& r) {
  const std::string username = c.stringParam("username");
  const std::string password = c.stringParam("password");
  if (!isValidUserName(username) || !isValidPassword(password)) {
    r.status = kBadName;
    r.message = "user name or password of a wrong length";
    return;
  }
  Account existing;
  if (c.store.findAccount(username, &existing)) {
    r.status = kBadName;
    r.message = "user name taken";
    return;
  }
  PasswordHash hash;
  if (!hashPassword(password, c.config.passwordIterations, &hash)) {
    r.status = kError;
    r.message = "cannot store the password";
    return;
  }
  const int64_t id = c.store.createAccount(username, &hash, c.now);
  if (id < 0) {
    r.status = kBadName;
    r.message = "user name taken";
    return;
  }
  c.accountId = id;
  c.state = c.service.newPlayerState();
  Log::autoLog("GameService: account %lld registered", static_cast<long long>(id));
}

void loginUser(ActionContext& c, ActionReply& r) {
  Account account;
  if (!c.store.findAccount(c.stringParam("username"), &account) || !account.hasPassword ||
      !verifyPassword(c.stringParam("password"), account.password)) {
    r.status = kBadCredentials;
    r.message = "wrong user name or password";
    return;
  }
  answerLogin(c, r, account.id, false);
}

void checkChannelLogin(ActionContext& c, ActionReply& r) {
  const std::string userId = c.stringParam("userId");
  const std::string channel = c.stringParam("channel");
  const std::string productCode = c.stringParam("productCode");
  const ChannelToken::Check check =
      ChannelToken::verify(c.config.channelKey, c.stringParam("token"), userId, channel, productCode, c.now,
                           c.config.tokenMaxAgeSeconds);
  if (userId.empty() || check != ChannelToken::Check::Valid) {
    Log::autoLog("GameService: channel login refused (%s)", ChannelToken::checkName(check));
    r.status = kBadCredentials;
    r.message = "channel token refused";
    return;
  }
  // Channel users have their own account names; they never have a password.
  const std::string name = "channel:" + channel + ":" + userId;
  Account account;
  const bool known = c.store.findAccount(name, &account);
  const int64_t id = known ? account.id : c.store.createAccount(name, nullptr, c.now);
  if (id < 0) {
    r.status = kError;
    r.message = "cannot create the account";
    return;
  }
  answerLogin(c, r, id, !known);
}

void serverDateTime(ActionContext& c, ActionReply& r) { r.result["server_datetime"] = formatDateTime(c.now); }

}  // namespace

void GameService::registerCoreActions() {
  addAction("user.register", registerUser, Access::Public);
  addAction("user.login", loginUser, Access::Public);
  addAction("tarvin.check_login", checkChannelLogin, Access::Public);
  addAction("server.get_datetime", serverDateTime);
}

Json::Value GameService::newPlayerState() const {
  Json::Value s(Json::objectValue);
  s["user_level"] = configInt("new_user_level", 1);
  s["user_exp"] = configInt("new_user_exp", 0);
  s["golds"] = configInt("new_user_golds", 0);
  s["diamond"] = configInt("new_user_diamond", 0);
  s["energy"] = configInt("new_user_energy", 0);
  s["vip_level"] = configInt("new_user_vip_level", 0);
  s["skill_point"] = configInt("new_user_skill_point", 0);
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
  for (const auto& [heroId, unused] : parseList(configText("new_user_heroes", ""), false)) {
    (void)unused;
    heros[std::to_string(heroId)] = newHero(heroId);
  }
  s["heros"] = heros;

  Json::Value package(Json::objectValue);
  for (const char* section :
       {"equipment", "equipment_broken", "hero_broken", "page", "page_broken", "supply"}) {
    package[section] = Json::Value(Json::objectValue);
  }
  for (const auto& [itemId, count] : parseList(configText("new_user_items", ""), true)) {
    Json::Value entry(Json::objectValue);
    entry["id"] = itemId;
    entry["count"] = count;
    package[catalogueOf(itemId)][std::to_string(itemId)] = entry;
  }
  s["package"] = package;

  Json::Value checkPoint(Json::objectValue);
  for (const char* section : {"normal", "hard", "time_walker", "trial", "expedition", "explore"}) {
    checkPoint[section] = Json::Value(Json::objectValue);
  }
  s["check_point"] = checkPoint;

  Json::Value tasks(Json::objectValue);
  tasks["check_point"] = Json::Value(Json::objectValue);
  Json::Value levelTask =
      rowsOf("select id, check_point_count from task_check_point_reward order by id limit 1", {});
  if (!levelTask.empty()) {
    Json::Value normal(Json::objectValue);
    normal["check_point_id"] = intColumn(levelTask[0], "id", -1);
    normal["done_count"] = 0;
    normal["get_reward"] = false;
    normal["max_count"] = intColumn(levelTask[0], "check_point_count");
    tasks["check_point"]["normal"] = normal;
  }
  tasks["hero_color"] = firstTask("task_hero_color");
  tasks["hero_count"] = firstTask("task_hero_count");
  tasks["user_level"] = firstTask("task_user_level");
  s["task_rewards"] = tasks;

  // Daily activities by their number in the daily_reward table.
  static const std::pair<int, const char*> activities[] = {
      {0, "normal"}, {1, "hard"},          {2, "time_walker"},       {3, "trial"},
      {4, "pve"},    {5, "upgrade_skill"}, {6, "upgrade_equipment"}, {7, "draw"},
      {9, "pvp"},    {10, "buy_golds"},    {12, "gift_energy"},
  };
  Json::Value daily(Json::objectValue);
  for (const auto& [number, key] : activities) {
    Json::Value rows = rowsOf("select count from daily_reward where action = ?", {number});
    if (rows.empty()) continue;
    Json::Value a(Json::objectValue);
    a["action_name"] = key;
    a["done_count"] = 0;
    a["get_reward"] = false;
    a["max_count"] = intColumn(rows[0], "count");
    a["last_get_reward_datetime"] = "";
    daily[key] = a;
  }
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
  stores["normal"] = storeSection(0);
  stores["pvp"] = storeSection(1);
  stores["pve"] = storeSection(2);
  stores["vip"] = storeSection(3);
  s["buy_items"] = stores;
  return s;
}

}  // namespace vserver
