// What one rule works on while an action is applied, and the helpers the
// rule families share: currencies, the bag, heroes, experience, rewards,
// daily counters and the reply sections in the shapes the client parses.
// Internal to the rules; used under GameRules' lock.
//
// Stored player document (one JSON object per player):
//   account   "username", "nickname", "avatar" (text), "user_level",
//             "user_exp", "golds", "diamond", "energy", "energy_time",
//             "vip_level", "diamond_total", "pvp_coins", "pve_coins",
//             "skill_point", "skill_point_time", "buy_golds_count",
//             "buy_energy_count", "buy_skill_point_count", "day",
//             "complete_user_guide", "guide_complete_stage"
//   "heros"   id -> {"id", "level", "exp", "star", "color",
//             "skills": {skill id: level}, "wear": [6 x null|{"id", "star",
//             "upgrade_star_remaining"}]}
//   "package" item id -> {"catalog", "count"}
//   "check_point" "normal"/"hard"/"time_walker"/"trial" -> id -> {"star", "count"}
//   "battle"  the started campaign battle {"check_point_id", "heros"} or null
//   "tasks", "daily", "draw", "stores", "pvp", "pve", "mail",
//   "login_reward_days", "last_sign_day", "monthly": see the rule families.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "server/rules/ConfigTables.h"
#include "server/rules/PlayerStore.h"

namespace rules {

// Error codes of the protocol used by refusals.
enum RefusalCode : int {
  kRefused = 1,         // the player cannot do this (shown as the generic tip)
  kBadNickname = 7,     // nickname illegal or of a wrong length
  kGuideDone = 8,       // the guide was completed already
  kNicknameTaken = 10,  // nickname used by another player
};

struct Ctx {
  const ConfigTables& cfg;
  PlayerStore& store;
  int64_t userId;
  Json::Value& me;
  const Json::Value& req;
  Json::Value& result;
  std::time_t now;
  std::mt19937& rng;
  // Other players this action changes; written back with the player's own
  // state in the same savepoint.
  std::map<int64_t, Json::Value> others;
  int status = 0;
  std::string message;

  // Records the refusal; rules `return refuse(...)`.
  void refuse(int code, const std::string& why) {
    status = code;
    message = why;
  }
  bool refused() const { return status != 0; }
  // Another player's document (loaded once, saved with this action); null
  // when unknown.
  Json::Value* other(int64_t userId);
};

using Rule = void (*)(Ctx&);

// --- time ---
std::string dateText(std::time_t t);       // "%d-%02d-%02d"
std::string dateTimeText(std::time_t t);   // "%d-%02d-%02d %02d:%02d:%02d"
std::string timeOfDayText(std::time_t t);  // "%02d:%02d:%02d"

// --- account ---
// Daily reset, energy and skill points regenerated up to now.
void normalize(Ctx& c);
// Gives each store ("normal", "pvp", "pve", "vip") its first refresh group
// when it has none yet.
void ensureStores(Ctx& c);
int energyCap(const Ctx& c);
int energyRemainSeconds(const Ctx& c);
int skillPointRemainSeconds(const Ctx& c);
// Adds player experience (levels up with the user_level table, grants the
// level's add_energy) and answers "user_exp", "user_level", "energy".
void addUserExp(Ctx& c, int amount);
// Copies the named members of the account into the reply.
void replyAccount(Ctx& c, std::initializer_list<const char*> keys);
// Spends `amount` of a currency member ("golds", "diamond", "energy",
// "pvp_coins", "pve_coins", "skill_point"); refuses when short.
bool spend(Ctx& c, const char* currency, int amount);
void addCurrency(Ctx& c, const char* currency, int amount);

// --- heroes ---
Json::Value* findHero(Json::Value& me, int heroId);
Json::Value newHero(const ConfigTables& cfg, int heroId);
// Adds hero experience up to the level the player's level allows.
void addHeroExp(Ctx& c, Json::Value& hero, int amount);
// The hero in the reply's "heros" object (keyed by decimal id).
void replyHero(Ctx& c, int heroId);
Json::Value heroSection(const Json::Value& hero);

// --- bag ---
int bagCount(const Json::Value& me, int itemId);
// Catalogue of an item id: "equipment" for an equipment row, otherwise by
// the item table's type (4 "hero_broken", 0 "equipment_broken",
// 1 "page_broken", 2 "page", others "supply"); empty for an unknown id.
std::string catalogOf(const ConfigTables& cfg, int itemId);
// Sets the absolute count (0 removes) and answers it in "package".
void setBag(Ctx& c, int itemId, int count);
bool takeFromBag(Ctx& c, int itemId, int count);
void addToBag(Ctx& c, int itemId, int count);
Json::Value packageSection(const Json::Value& me);

// --- rewards: type 0 gold, 1 player exp, 2 hero exp (to `heroIds`),
// 7 hero fragment, 9 diamonds, 3-6 and 8 an item or equipment by id ---
void grantReward(Ctx& c, int type, int itemId, int count, const std::vector<int>& heroIds = {});

// --- daily activities and tasks ---
void bumpActivity(Ctx& c, const std::string& key, int by = 1);
Json::Value activitySection(const Ctx& c);
void replyActivities(Ctx& c);
Json::Value taskSection(const Ctx& c);
void replyTasks(Ctx& c);
Json::Value checkPointSection(const Json::Value& me);
Json::Value storeSection(const Ctx& c);
Json::Value drawSection(const Ctx& c);

// --- other players ---
// A player object as the client reads it (rankings, rivals, stages):
// "username", "nickname", "avatar", "user_level", "rank" and "heros" (the
// given ids, keyed by decimal id; carried hp and EP when given).
Json::Value playerObject(const Json::Value& player, const std::vector<int>& heroIds,
                         const Json::Value& carried = Json::Value());
// Requested id list: integers only, each once; false when malformed.
bool readIdList(const Json::Value& v, std::vector<int>* out, bool allowNull);

// --- rule families ---
void registerHeroRules(std::map<std::string, Rule>& table);
void registerBattleRules(std::map<std::string, Rule>& table);
void registerShopRules(std::map<std::string, Rule>& table);
void registerArenaRules(std::map<std::string, Rule>& table);
void registerSocialRules(std::map<std::string, Rule>& table);
void registerAccountRules(std::map<std::string, Rule>& table);

}  // namespace rules
