// The action members of every game-server request other than the login ones:
// each function returns a JSON object holding exactly the members its action
// adds next to the envelope ("id", "sessionid", "action", "version"). The
// request classes copy them into their request object before sending; tests
// check them without a transport. Arrays built from maps follow ascending
// key order; optional entries are JSON null. Pure functions, any thread.
#pragma once

#include <json/value.h>

#include <map>
#include <string>
#include <vector>

namespace ActionMembers {

// Store names by store type: 0 "normal", 1 "pvp", 2 "pve", 3 "vip"; any
// other type gives the empty text.
std::string storeName(int storeType);
// "email_type" by mail type: 0 "system_emails", 1 "user_emails",
// 2 "pvp_rank", 3 "pvp_upgrade"; any other value the empty text.
std::string emailTypeName(int emailType);
// "task_type" by task kind: 0 and 1 "check_point", 2 "hero_color",
// 3 "user_level", 4 "hero_count"; any other value the empty text.
std::string taskTypeName(int taskType);
// "success" or "failure".
const char* battleStatus(bool win);

// A list of ids as an array in the given order; null when empty.
Json::Value idArrayOrNull(const std::vector<int>& ids);

// --- account ---
Json::Value modifyNickname(const std::string& nickname);
Json::Value setupAvatar(int avatar);
Json::Value guideCompleteStage(int stage);

// --- heroes ---
// "args": one {"hero_id", "item_count", "item_id"} per hero in ascending
// hero id; null when the map is empty.
Json::Value upgradeExp(int itemId, const std::map<int, int>& heroIdToCount);
Json::Value upgradeSkill(int skillId, int skillLevel);
Json::Value heroIdOnly(int heroId);  // "hero.upgrade_color", "hero.upgrade_star", "hero.create"
// "equipment_ids": exactly six entries for slots 1-6; entry slot-1 is
// equipId, the others the hero's current ids (-1 = empty slot -> null).
// `currentIds` holds the six current ids in slot order (missing ones count
// as empty).
Json::Value wearEquipment(int heroId, int slot, int equipId, const std::vector<int>& currentIds);
// "upgrades": one {"catalog", "count", "id"} per item with a non-zero count
// in ascending item id; "catalog" from `itemIdToCatalog` (empty when
// missing).
Json::Value upgradeEquipment(int heroId, int wearIndex, const std::map<int, int>& itemIdToCount,
                             const std::map<int, std::string>& itemIdToCatalog);
Json::Value diamondUpgradeEquipment(int heroId, int wearIndex, int targetStar);

// --- items ---
Json::Value mixin(int itemId);

// --- battles ---
// "position": exactly five entries, the i-th hero id or null.
Json::Value startBattle(int checkPointId, const std::vector<int>& heroIds);
Json::Value endBattle(int checkPointId, const std::vector<int>& heroIds, bool win, int star, int count);

// --- stores and exchanges ---
Json::Value buyItems(int refreshGroup, int storeItemId, const std::string& storeName);
Json::Value refreshStore(int refreshGroup, const std::string& storeName);
// "items": one {"id", "count", "catalog"} per entry in ascending item id;
// "catalog" from `itemIdToCatalog` (the bag's catalogue names; empty when
// missing).
Json::Value sellItems(const std::map<int, int>& itemIdToCount,
                      const std::map<int, std::string>& itemIdToCatalog);
Json::Value buyGolds(int buyId);

// --- draws ---
Json::Value oneDraw(const std::string& drawType, int freeDraw);
Json::Value tenDraw(const std::string& drawType);

// --- arena ---
Json::Value setupTopHeros(const std::vector<int>& heroIds);
Json::Value pvpEndBattle(const std::string& rivalUsername, bool win);

// --- expedition ---
// One battle unit's state at the end of an expedition battle.
struct UnitState {
  int heroId;
  int hp;
  int energy;
};
Json::Value pveGetRival(int checkPointId);
// "heros" / "stage_heros": objects keyed by the decimal hero id with
// {"hp", "EP"}; a later unit with the same id overwrites the earlier one;
// an empty list gives null.
Json::Value pveEndBattle(int stageId, bool win, const std::vector<UnitState>& ownUnits,
                         const std::vector<UnitState>& stageUnits);
Json::Value unitStates(const std::vector<UnitState>& units);

// --- chat ---
Json::Value sendToWorld(int latestMessageId, const std::string& message);
Json::Value sendToPlayer(int latestMessageId, const std::string& receiver, const std::string& message);

// --- mail, tasks, activities ---
Json::Value mailReward(int emailId, int emailType, const std::string& emailTime);
Json::Value finishTask(int taskType, int taskId);
// "reward_actions": the one activity action name.
Json::Value finishActivity(const std::string& actionName);

}  // namespace ActionMembers
