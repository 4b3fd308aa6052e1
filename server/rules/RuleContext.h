// What one rule works on while an action is applied, and the helpers the
// rule families share: currencies, the bag, heroes, experience, rewards,
// daily counters and the reply sections in the shapes the client parses.
// Internal to the rules; runs on the service's worker of the action.
//
// The player's state document is the login snapshot's shape (the server
// core's format): the account members, "heros" (id -> {"id", "level", "exp",
// "star", "color", "skills": {id: {"id", "level"}}, "wear": [6 x
// null|{"id", "star", "upgrade_star_remaining"}]}), "package" (catalogue ->
// id -> {"id", "count"}), "check_point" (kind -> id -> {"id", "count",
// "star"}), "task_rewards", "daily_action_reward", "buy_items", "draw".
// The rules' own bookkeeping lives under "private" and never leaves the
// server: "energy_time", "skill_point_time", "day", "battle" (the started
// campaign battle), "stores" (the last scheduled restock of each store),
// "draw_time", "draw_count" (draws made, for a seeded server), "guide_draws",
// "pvp", "pve", "mail", "last_sign_day", "monthly", "diamond_total".
#pragma once

#include <json/value.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Net/NetSocket/ReplyStatus.h"
#include "core/ActionContext.h"
#include "core/PlayerStore.h"
#include "rules/ConfigTables.h"

namespace rules {

// The context of a rule is the service's action context.
using Ctx = vserver::ActionContext;

using RuleFn = void (*)(Ctx&);
// A rule and what it may change beyond the player's own document.
struct Rule {
  // not explicit: a bare function is a rule of own reach
  Rule(RuleFn f = nullptr, vserver::Reach r = vserver::Reach::Own) : fn(f), reach(r) {}
  RuleFn fn;
  vserver::Reach reach;
};

// --- time ---
std::string dateText(std::time_t t);       // "%d-%02d-%02d"
std::string dateTimeText(std::time_t t);   // "%d-%02d-%02d %02d:%02d:%02d"
std::string timeOfDayText(std::time_t t);  // "%02d:%02d:%02d"
int daysInMonth(std::time_t t);            // of the month holding t

// --- account ---
// Daily reset, energy and skill points regenerated up to now.
void normalize(Ctx& c);
// What a new day brings besides the counters (the arena's daily rank mail).
void onNewDay(Ctx& c);
// What a player's first day brings (the welcome mail).
void onFirstDay(Ctx& c);
// Gives each store ("normal", "pvp", "pve", "vip") its first refresh group
// when it has none yet.
void ensureStores(Ctx& c);
// The store name of a store type (0 "normal", 1 "pvp", 2 "pve", 3 "vip").
const char* storeName(int storeType);
// A store at its lowest refresh group, nothing bought.
Json::Value storeSection(const ConfigTables& cfg, int storeType);
// --- store restocks: free at the scheduled times (ShopDB::restockTimes),
// each covering every scheduled time since the store's last one; the time
// of the last one is kept in "private"."stores" ---
// A client this much ahead of the server's clock still gets the free
// restock it asks for at the scheduled time.
constexpr int kRestockGraceSeconds = 60;
// A scheduled restock of the store has come since its last one.
bool restockDue(Ctx& c, const std::string& store);
// The store moves to its next refresh group with nothing bought, stamped as
// restocked now (or at the scheduled time it came a little ahead of).
void restock(Ctx& c, const std::string& store);
// Every store whose restock is due (the login's snapshot shows them new).
void restockDueStores(Ctx& c);
// The refresh group after `current` (ShopDB::nextRefreshGroup).
int nextStoreGroup(const Ctx& c, int storeType, int current);
// The store section at `group`, nothing bought.
void stockStore(Ctx& c, Json::Value& store, int storeType, int group);
int energyCap(const Ctx& c);
int energyRemainSeconds(const Ctx& c);
int skillPointRemainSeconds(const Ctx& c);
// The buy_skill_point row of the player's VIP level (the highest not above
// it): its "limit" caps the free points, its "id" is today's purchase limit.
Json::Value skillPointTier(const Ctx& c);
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
// A hero's maximum hit points as the battle computes them (HeroHitPoints):
// its configuration rows at its star, level and colour, and what it wears.
int heroMaxHp(const ConfigTables& cfg, const Json::Value& hero);
// The hero in the reply's "heros" object (keyed by decimal id).
void replyHero(Ctx& c, int heroId);
Json::Value heroSection(const Json::Value& hero);

// --- bag ---
int bagCount(const Json::Value& me, int itemId);
// Catalogue of an item id: "equipment" for an equipment row, otherwise that
// of the item's kind (ItemDB::getCatalogueName); empty for an unknown id.
std::string catalogOf(const ConfigTables& cfg, int itemId);
// Sets the absolute count (0 removes) and answers it in "package".
void setBag(Ctx& c, int itemId, int count);
bool takeFromBag(Ctx& c, int itemId, int count);
void addToBag(Ctx& c, int itemId, int count);

// --- rewards: type 0 gold, 1 player exp, 2 hero exp (to `heroIds`),
// 7 hero fragment, 9 diamonds, 3-6 and 8 an item or equipment by id ---
void grantReward(Ctx& c, int type, int itemId, int count, const std::vector<int>& heroIds = {});

// --- daily activities and tasks ---
// Activity number of a "daily_action_reward" section key; -1 when unknown.
int activityNumber(const std::string& key);
// Every "daily_action_reward" section key, in reply order.
std::vector<std::string> activityKeys();
// An activity's section at the start of a day (its daily_reward count).
Json::Value activitySection(const ConfigTables& cfg, const std::string& key);
// The section of `key`, created at its daily_reward count when missing.
Json::Value& activity(Ctx& c, const std::string& key);
void bumpActivity(Ctx& c, const std::string& key, int by = 1);
void replyActivities(Ctx& c);
// Tasks ("task_rewards"). The check point chains (task_check_point_reward,
// whose ids are check point ids) keep one model per campaign kind,
// "normal" and "hard": {"check_point_id" (the task waiting to be claimed),
// "done_count", "get_reward", "max_count"}; once the last task of a chain is
// claimed it stays with "get_reward" true. The chains "hero_color",
// "hero_count" and "user_level" keep the id of their last claimed task, 0
// before the first: the task to claim is the one after it (the first row
// of the table after 0), and a next id of 0 ends the chain.
Json::Value newTaskSection(const ConfigTables& cfg);
// The task after `lastClaimed` in a chain table; 0 at its end.
int nextTaskId(const ConfigTables& cfg, const char* table, int lastClaimed);
// Gives a document without tasks the starting chains, and brings one
// written before the chains kept their last claimed task to the present
// form (idempotent; marked in "private").
void upgradeTasks(const ConfigTables& cfg, Json::Value& me);
// Creates a missing check point model at the first task of its kind and
// recounts the done counts: of the max_count check points of the kind up to
// and including the task's own (back along required_id), those passed.
void refreshTaskCounts(Ctx& c);
void replyTasks(Ctx& c);
Json::Value checkPointSection(const Json::Value& me);

// --- other players ---
// An arena rank as the client reads it: ranks are stored from 1 (0 = none)
// and answered from 0 (-1 = none).
inline int arenaRankShown(int stored) { return stored > 0 ? stored - 1 : -1; }
// A player object as the client reads it (rankings, rivals, stages):
// "username", "nickname", "avatar", "user_level", "rank" (as answered) and
// "heros" (the given ids, keyed by decimal id; carried hp and EP when
// given).
Json::Value playerObject(const Json::Value& player, const std::vector<int>& heroIds,
                         const Json::Value& carried = Json::Value());
// Requested id list: integers only, each once; false when malformed.
bool readIdList(const Json::Value& v, std::vector<int>* out, bool allowNull);

// The rules' private bookkeeping of a player document.
Json::Value& priv(Json::Value& me);
// A player's user name (kept in the private part once looked up).
std::string usernameOf(Ctx& c, int64_t accountId, Json::Value& player);

// World and private chat, in a table next to the players.
struct ChatMessage {
  int64_t id = 0;
  std::string channel;  // "world" or "private"
  std::string sender, receiver, nickname, avatar, message, adddate;
  int level = 0;
};
namespace ChatLog {
bool createTable(sqlite3* db);
// The new message's id (> 0), 0 on failure.
int64_t add(sqlite3* db, const ChatMessage& m);
// Deletes the channel's messages beyond the newest `keep`.
void trim(sqlite3* db, const std::string& channel, int keep);
// Messages after `afterId`, newest first, at most `limit`: the oldest ones
// after `afterId` (a client that polls rarely pages through everything it
// missed), or the newest ones when `afterId` is 0 (a window just opened).
// Private ones only those sent or received by `username`.
std::vector<ChatMessage> since(sqlite3* db, const std::string& channel, int64_t afterId,
                               const std::string& username, int limit);
}  // namespace ChatLog

// --- rule families ---
void registerHeroRules(std::map<std::string, Rule>& table);
void registerBattleRules(std::map<std::string, Rule>& table);
void registerShopRules(std::map<std::string, Rule>& table);
void registerArenaRules(std::map<std::string, Rule>& table);
void registerSocialRules(std::map<std::string, Rule>& table);
void registerAccountRules(std::map<std::string, Rule>& table);
// Creates the arena bots the settings ask for that do not exist yet, each
// at the next free rank (at start, before requests are served).
void seedArenaBots(vserver::GameService& service);

}  // namespace rules
