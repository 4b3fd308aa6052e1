// Turns the sections of game-server replies into the player-state pools.
// Stateless singleton, main thread only (the pools are main-thread state).
//
// Reading rules everywhere: an integer or text key that is absent, null or
// of another JSON type yields its default (a wrong type is also logged); a
// section that is absent or of the wrong type is skipped; counts replace
// what the pools hold. Nothing here walks a document recursively.
//
// Sections: heroes, bag, check points, tasks, activities, draws, mail, other
// players, own arena and expedition, VIP, stores, diamond ranking, account,
// the account service's server list, and the login snapshot that applies
// most of them in order.
#pragma once

#include <rapidjson/fwd.h>

#include <functional>
#include <string>

class HeroPoolModel;
class PVPUserModel;

class JsonHelper {
 public:
  static JsonHelper* getInstance();

  // A number written as text ("12", an avatar); anything else reads as 0
  // (logged).
  static int textToInt(const std::string& text);

  // Kinds of other players for getRivalInfo.
  enum RivalKind : int {
    kArenaTopList = 998,
    kArenaRival = 997,
    kCurrentPveRival = 996,
    kPassedPveStage = 995,
  };

  // Heroes: "heros" (array or object of hero objects) of `reply`.
  void parseHeros(const rapidjson::Value& reply);
  void parseHeroProperty(const rapidjson::Value& hero);
  void parseHeroSkills(int heroId, const rapidjson::Value& hero);
  void parseHeroEquips(int heroId, const rapidjson::Value& hero);

  // Bag: "package" of `reply`.
  void parsePackage(const rapidjson::Value& reply);

  // Check points: "check_point" of `reply`.
  void parseLoginBattleInfo(const rapidjson::Value& reply);
  // End of battle: the first-pass hook for levels passed for the first
  // time, then the levels.
  void parseBattleInfo(const rapidjson::Value& reply);
  void parseNormalAndHardBattleInfo(const rapidjson::Value& checkPoint);
  void parseFristBattleInfo(const rapidjson::Value& section, bool hard);

  // Tasks: "task_rewards"; activities: "daily_action_reward".
  void parseTaskLists(const rapidjson::Value& reply);
  void parseActivityLists(const rapidjson::Value& reply);
  void parseActivitySubList(const rapidjson::Value& activity, int number);

  // Draws.
  void parseOneDraw(const rapidjson::Value& reply);
  void parseTenDraw(const rapidjson::Value& reply);
  void parseHotDraw(const rapidjson::Value& reply);
  void setFreeDraw(const rapidjson::Value& reply);

  // Mail.
  void parseMailList(const rapidjson::Value& reply);
  void getUseReadMailId(const rapidjson::Value& reply);

  // Other players; returns the stored player or null.
  PVPUserModel* getRivalInfo(int kind, const rapidjson::Value& player);
  void parsePvpGetRival(const rapidjson::Value& reply);
  void parsePvpRankList(const rapidjson::Value& reply);
  void parseGetPveRival(const rapidjson::Value& reply);

  // Own arena and expedition.
  void parseMyPvp(const rapidjson::Value& reply);
  void parseMyPve(const rapidjson::Value& reply);

  void parseGetVipInfo(const rapidjson::Value& reply);
  void parseStoreInfo(const rapidjson::Value& reply);
  void parseRankList(const rapidjson::Value& reply);
  // The account service's server list: every server object of "result"
  // (an array) replaces the list in ServerListPool, under the key "id" + 1.
  // An entry without an id of 0 or more or without a port from 1 to 65535
  // is skipped (logged). Returns the
  // number stored; a reply without a "result" array leaves the pool as it is.
  int parseServerList(const rapidjson::Value& reply);
  void parseUserInfo(const rapidjson::Value& object);

  // The login snapshot, in order: stores, account, heroes, bag, check
  // points, tasks, activities, store refresh times, free draws, guide stage,
  // skill-point purchases.
  void parseLoginSnapshot(const rapidjson::Value& result);

  // Rules that live elsewhere, plugged in by their owners. Without them a
  // hero's fight power is left as it is, no first-pass event is raised and
  // no store refresh time is saved.
  using HeroFightFunc = std::function<int(const HeroPoolModel& hero)>;
  using FirstPassFunc = std::function<void(int levelId, int star)>;
  using StoreRefTimeFunc = std::function<void()>;
  void setHeroFightFunc(HeroFightFunc f) { heroFight_ = std::move(f); }
  void setFirstPassLevelFunc(FirstPassFunc f) { firstPass_ = std::move(f); }
  void setStoreRefTimeFunc(StoreRefTimeFunc f) { storeRefTime_ = std::move(f); }

 private:
  JsonHelper() = default;
  void parseRivalHeros(PVPUserModel* player, const rapidjson::Value& heros);

  HeroFightFunc heroFight_;
  FirstPassFunc firstPass_;
  StoreRefTimeFunc storeRefTime_;
};
