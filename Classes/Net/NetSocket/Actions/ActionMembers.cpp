/*
 * Builds the JSON members of the game-server actions from plain arguments, with no state kept
 * between calls. A typical function starts from an explicit object value, fills in its members and
 * returns it by value, while small helpers turn numeric types and win flags into the texts that
 * are sent. Lists differ on purpose in their empty form: those started as arrayValue are always
 * arrays, while those started as a default Json::Value stay null until something is added.
 * Changing how a list is initialised therefore changes what is sent for empty input.
 */
#include "Net/NetSocket/Actions/ActionMembers.h"

#include "Data/DB/ShopDB.h"

namespace ActionMembers {

namespace {

// Uses find rather than the index operator, which a const map does not offer and which would
// insert missing keys. An unknown key gives an empty string.
std::string lookup(const std::map<int, std::string>& names, int key) {
  auto it = names.find(key);
  return it == names.end() ? std::string() : it->second;
}

}  // namespace

// The names come from ShopDB, so the requests and the shop data share one table.
std::string storeName(int storeType) { return ShopDB::storeName(storeType); }

std::string emailTypeName(int emailType) {
  switch (emailType) {
    case 0:
      return "system_emails";
    case 1:
      return "user_emails";
    case 2:
      return "pvp_rank";
    case 3:
      return "pvp_upgrade";
    default:
      return "";
  }
}

std::string taskTypeName(int taskType) {
  switch (taskType) {
    // Two kinds share one name, so the mapping cannot be reversed: "check_point" does not tell
    // whether the kind was 0 or 1.
    case 0:
    case 1:
      return "check_point";
    case 2:
      return "hero_color";
    case 3:
      return "user_level";
    case 4:
      return "hero_count";
    default:
      return "";
  }
}

const char* battleStatus(bool win) { return win ? "success" : "failure"; }

Json::Value idArrayOrNull(const std::vector<int>& ids) {
  Json::Value out;  // null until the first append
  for (int id : ids) out.append(id);
  return out;
}

Json::Value modifyNickname(const std::string& nickname) {
  Json::Value m(Json::objectValue);
  m["nickname"] = nickname;
  return m;
}

Json::Value setupAvatar(int avatar) {
  Json::Value m(Json::objectValue);
  m["avatar"] = avatar;
  return m;
}

Json::Value guideCompleteStage(int stage) {
  Json::Value m(Json::objectValue);
  m["stage"] = stage;
  return m;
}

Json::Value upgradeExp(int itemId, const std::map<int, int>& heroIdToCount) {
  // Left as null on purpose; the first append turns it into an array. With itemId 50 and the map
  // {7: 2, 3: 1}, the result is an entry for hero 3 with count 1, then one for hero 7 with count
  // 2, both with item 50.
  Json::Value args;
  for (const auto& [heroId, count] : heroIdToCount) {
    Json::Value entry(Json::objectValue);
    entry["hero_id"] = heroId;
    entry["item_count"] = count;
    entry["item_id"] = itemId;
    args.append(entry);
  }
  Json::Value m(Json::objectValue);
  m["args"] = args;
  return m;
}

Json::Value upgradeSkill(int skillId, int skillLevel) {
  Json::Value m(Json::objectValue);
  m["skill_id"] = skillId;
  m["skill_level"] = skillLevel;
  return m;
}

Json::Value heroIdOnly(int heroId) {
  Json::Value m(Json::objectValue);
  m["hero_id"] = heroId;
  return m;
}

Json::Value wearEquipment(int heroId, int slot, int equipId, const std::vector<int>& currentIds) {
  Json::Value ids(Json::arrayValue);
  // Slots count from 1 while currentIds counts from 0, hence the s - 1. With slot 2, equipId 90
  // and currentIds {11, 12, -1}, the entries are 11, 90, null, null, null, null. A slot outside 1
  // to 6 matches no entry, so equipId would not be in the list.
  for (int s = 1; s <= 6; ++s) {
    int id = s == slot ? equipId : (static_cast<size_t>(s - 1) < currentIds.size() ? currentIds[s - 1] : -1);
    // The -1 test covers equipId too, so passing -1 for the chosen slot sends null there, the same
    // as an empty slot.
    ids.append(id == -1 ? Json::Value() : Json::Value(id));
  }
  Json::Value m(Json::objectValue);
  m["hero_id"] = heroId;
  m["equipment_ids"] = ids;
  return m;
}

Json::Value upgradeEquipment(int heroId, int wearIndex, const std::map<int, int>& itemIdToCount,
                             const std::map<int, std::string>& itemIdToCatalog) {
  Json::Value upgrades;
  for (const auto& [itemId, count] : itemIdToCount) {
    // Leaves out items that were listed but not chosen. If every count is 0, nothing is appended
    // and "upgrades" is sent as null, not as an empty array.
    if (count == 0) continue;
    Json::Value entry(Json::objectValue);
    entry["catalog"] = lookup(itemIdToCatalog, itemId);
    entry["count"] = count;
    entry["id"] = itemId;
    upgrades.append(entry);
  }
  Json::Value m(Json::objectValue);
  m["upgrades"] = upgrades;
  m["wear_index"] = wearIndex;
  m["hero_id"] = heroId;
  return m;
}

Json::Value diamondUpgradeEquipment(int heroId, int wearIndex, int targetStar) {
  Json::Value m(Json::objectValue);
  m["wear_index"] = wearIndex;
  m["hero_id"] = heroId;
  m["target_star"] = targetStar;
  return m;
}

Json::Value mixin(int itemId) {
  Json::Value m(Json::objectValue);
  m["item_id"] = itemId;
  return m;
}

Json::Value startBattle(int checkPointId, const std::vector<int>& heroIds) {
  Json::Value position(Json::arrayValue);
  // Pads or cuts to five places. Ids {4, 9} give 4, 9, null, null, null, and a sixth id would be
  // ignored. Keeping the nulls means an entry's index is still its place in the line-up.
  for (size_t i = 0; i < 5; ++i) {
    position.append(i < heroIds.size() ? Json::Value(heroIds[i]) : Json::Value());
  }
  Json::Value m(Json::objectValue);
  m["check_point_id"] = checkPointId;
  m["position"] = position;
  return m;
}

Json::Value endBattle(int checkPointId, const std::vector<int>& heroIds, bool win, int star, int count) {
  Json::Value m(Json::objectValue);
  m["check_point_id"] = checkPointId;
  m["status"] = battleStatus(win);
  // Unlike "position" in startBattle, this list is not padded: two heroes give two entries, and no
  // heroes give null.
  m["hero_ids"] = idArrayOrNull(heroIds);
  m["count"] = count;
  m["star"] = star;
  return m;
}

Json::Value buyItems(int refreshGroup, int storeItemId, const std::string& storeName) {
  // One item is bought per call, but "store_ids" is still an array, here with exactly one entry.
  Json::Value ids(Json::arrayValue);
  ids.append(storeItemId);
  Json::Value m(Json::objectValue);
  m["refresh_group"] = refreshGroup;
  m["store_name"] = storeName;
  m["store_ids"] = ids;
  return m;
}

Json::Value refreshStore(int refreshGroup, const std::string& storeName) {
  Json::Value m(Json::objectValue);
  m["refresh_group"] = refreshGroup;
  m["store_name"] = storeName;
  return m;
}

Json::Value sellItems(const std::map<int, int>& itemIdToCount,
                      const std::map<int, std::string>& itemIdToCatalog) {
  Json::Value items;
  // Zero counts are not skipped here, unlike in upgradeEquipment, so callers have to leave out the
  // items they do not want to list.
  for (const auto& [itemId, count] : itemIdToCount) {
    Json::Value entry(Json::objectValue);
    entry["id"] = itemId;
    entry["count"] = count;
    entry["catalog"] = lookup(itemIdToCatalog, itemId);
    items.append(entry);
  }
  Json::Value m(Json::objectValue);
  m["items"] = items;
  return m;
}

Json::Value buyGolds(int buyId) {
  Json::Value m(Json::objectValue);
  m["buy_id"] = buyId;
  return m;
}

Json::Value oneDraw(const std::string& drawType, int freeDraw) {
  Json::Value m(Json::objectValue);
  m["draw_type"] = drawType;
  m["free_draw"] = freeDraw;
  return m;
}

Json::Value tenDraw(const std::string& drawType) {
  Json::Value m(Json::objectValue);
  m["draw_type"] = drawType;
  return m;
}

Json::Value setupTopHeros(const std::vector<int>& heroIds) {
  Json::Value m(Json::objectValue);
  m["hero_ids"] = idArrayOrNull(heroIds);
  return m;
}

Json::Value pvpEndBattle(const std::string& rivalUsername, bool win) {
  Json::Value m(Json::objectValue);
  m["rival_username"] = rivalUsername;
  m["status"] = battleStatus(win);
  return m;
}

Json::Value pveGetRival(int checkPointId) {
  Json::Value m(Json::objectValue);
  m["check_point_id"] = checkPointId;
  return m;
}

Json::Value unitStates(const std::vector<UnitState>& units) {
  Json::Value out;  // null for an empty list
  for (const UnitState& u : units) {
    Json::Value state(Json::objectValue);
    state["hp"] = u.hp;
    state["EP"] = u.energy;
    // Indexing by a string turns the null value into an object. A unit with id 12, hp 300 and
    // energy 40 becomes "12": {"hp": 300, "EP": 40}. The order of the input list is not kept,
    // because the id is the key. Note that energy is sent under the upper-case name "EP".
    out[std::to_string(u.heroId)] = state;
  }
  return out;
}

Json::Value pveEndBattle(int stageId, bool win, const std::vector<UnitState>& ownUnits,
                         const std::vector<UnitState>& stageUnits) {
  Json::Value m(Json::objectValue);
  m["stage_id"] = stageId;
  m["status"] = battleStatus(win);
  m["heros"] = unitStates(ownUnits);
  m["stage_heros"] = unitStates(stageUnits);
  return m;
}

Json::Value sendToWorld(int latestMessageId, const std::string& message) {
  Json::Value m(Json::objectValue);
  m["message"] = message;
  m["latest_message_id"] = latestMessageId;
  return m;
}

Json::Value sendToPlayer(int latestMessageId, const std::string& receiver, const std::string& message) {
  Json::Value m(Json::objectValue);
  m["latest_message_id"] = latestMessageId;
  m["message"] = message;
  m["receiver"] = receiver;
  return m;
}

Json::Value mailReward(int emailId, int emailType, const std::string& emailTime) {
  Json::Value m(Json::objectValue);
  m["email_id"] = emailId;
  // The type goes out as text while the id stays a number; a type outside 0 to 3 sends an empty
  // "email_type".
  m["email_type"] = emailTypeName(emailType);
  m["email_time"] = emailTime;
  return m;
}

Json::Value finishTask(int taskType, int taskId) {
  Json::Value m(Json::objectValue);
  m["task_type"] = taskTypeName(taskType);
  m["task_id"] = taskId;
  return m;
}

Json::Value finishActivity(const std::string& actionName) {
  // Started as an array so that the single name is always sent inside a list.
  Json::Value actions(Json::arrayValue);
  actions.append(actionName);
  Json::Value m(Json::objectValue);
  m["reward_actions"] = actions;
  return m;
}

}  // namespace ActionMembers
