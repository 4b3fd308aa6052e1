#include "Fight/FightResult.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <string>

#include "App/Log.h"
#include "Data/DB/RewardDB.h"
#include "Data/Pool/LevelPool.h"

namespace {

// Reward item types.
enum RewardType {
  kRewardGold = 0,
  kRewardUserExp = 1,
  kRewardHeroExp = 2,
  kRewardItemFirst = 3,
  kRewardItemLast = 8
};

}  // namespace

FightResult* FightResult::create(const rapidjson::Value& reply) {
  auto* result = new FightResult();
  if (!result->init(reply)) {
    delete result;
    return nullptr;
  }
  result->autorelease();
  return result;
}

bool FightResult::init(const rapidjson::Value& reply) {
  if (!engine::Layer::init()) return false;
  parseFightResult(reply);
  return true;
}

void FightResult::parseFightResult(const rapidjson::Value& reply) {
  checkPointId = -1;
  if (reply.IsObject() && reply.HasMember("check_point_id") && reply["check_point_id"].IsInt()) {
    checkPointId = reply["check_point_id"].GetInt();
  }
  if (checkPointId == -1) {
    Log::autoLog("FightResult: no check point in the reply, failure window");
    return;
  }
  parseSuccessJson(reply);
}

void FightResult::parseSuccessJson(const rapidjson::Value& reply) {
  const LevelPoolModel* level = LevelPool::getInstance()->getLevel(checkPointId);
  stars = level ? level->star : 0;
  if (reply.HasMember("rewards") && reply["rewards"].IsArray()) {
    for (const rapidjson::Value& group : reply["rewards"].GetArray()) {
      if (!group.IsArray()) continue;
      for (const rapidjson::Value& id : group.GetArray()) {
        if (!id.IsInt()) continue;
        RewardDB row;
        row.initWithID(id.GetInt());
        if (row.isEmpty()) {
          Log::autoLog("FightResult: unknown reward %d", id.GetInt());
          continue;
        }
        int type = row.getItemType();
        int count = row.getCount();
        if (type == kRewardGold) {
          gold += count;
        } else if (type == kRewardUserExp) {
          userExp += count;
        } else if (type == kRewardHeroExp) {
          heroExp += count;
        } else if (type >= kRewardItemFirst && type <= kRewardItemLast) {
          items[row.getItemID()] = count;  // a later reward of the same item replaces the count
        }
      }
    }
  }
  if (reply.HasMember("heros") && reply["heros"].IsObject()) {
    for (const auto& member : reply["heros"].GetObject()) {
      const char* name = member.name.GetString();
      char* end = nullptr;
      long id = std::strtol(name, &end, 10);
      if (end == name || *end != '\0') continue;
      heroIds.push_back(static_cast<int>(id));
    }
  }
}
