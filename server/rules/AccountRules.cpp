// Account rules: nickname, avatar, energy, guide; tasks, daily activities,
// VIP, the monthly card and the daily sign-in.
#include <set>

#include "App/Log.h"
#include "Data/DB/ActivityDB.h"
#include "Data/DB/EnergyGiftWindows.h"
#include "Data/DB/UserGuideDB.h"
#include "engine/base/Utf8.h"
#include "rules/RuleContext.h"

namespace rules {

namespace {

std::string key(int id) { return std::to_string(id); }

// The account members the client's account parser reads.
void replyUserInfo(Ctx& c) {
  replyAccount(c, {"buy_golds_count", "buy_energy_count", "diamond", "golds", "energy", "user_exp",
                   "complete_user_guide", "vip_level", "pve_coins", "pvp_coins", "user_level"});
  c.result["energy_remain_seconds"] = energyRemainSeconds(c);
}

// "user.modify_nickname": 1 to 8 characters of storable text without blanks
// at either end, not used by another player (shared reach: two players
// cannot take one nickname at once).
void modifyNickname(Ctx& c) {
  const std::string nickname = textOf(c.req, "nickname");
  const long length = engine::utf8::storableLength(nickname);
  if (length < 1 || length > 8 || nickname.front() == ' ' || nickname.back() == ' ') {
    return c.refuse(ReplyStatus::kBadNickname, "nickname illegal or of a wrong length");
  }
  if (c.store.nicknameTaken(nickname, c.userId))
    return c.refuse(ReplyStatus::kNicknameTaken, "nickname taken");
  c.me["nickname"] = nickname;
  c.result["nickname"] = nickname;
}

// "user.setup_avatar": one of the standard heads, or an owned hero whose
// colour is above 5.
void setupAvatar(Ctx& c) {
  static const std::set<int> standard = {1, 5, 10, 11, 12, 13, 14, 15, 16, 17};
  const int avatar = intOf(c.req, "avatar", -1);
  Json::Value* hero = findHero(c.me, avatar);
  if (!standard.count(avatar) && !(hero && intOf(*hero, "color") > 5)) {
    return c.refuse(ReplyStatus::kRefused, "head image " + key(avatar) + " is not available");
  }
  c.me["avatar"] = key(avatar);
  c.result["avatar"] = key(avatar);
}

// "user.refresh_energy": the energy regenerated up to now.
void refreshEnergy(Ctx& c) {
  replyAccount(c, {"energy"});
  c.result["energy_remain_seconds"] = energyRemainSeconds(c);
}

// "user.guide_complete_stage": the guide stage only moves forward.
void guideCompleteStage(Ctx& c) {
  const int stage = intOf(c.req, "stage", -1);
  if (stage < 0) return c.refuse(ReplyStatus::kRefused, "bad guide stage");
  c.me["guide_complete_stage"] = std::max(stage, intOf(c.me, "guide_complete_stage"));
  replyAccount(c, {"guide_complete_stage"});
}

// "user.complete_user_guide": once; grants the guide heroes of user_guide
// row 1 (one the player owns already stays as it is) and answers every hero.
void completeUserGuide(Ctx& c) {
  if (intOf(c.me, "complete_user_guide") != 0)
    return c.refuse(ReplyStatus::kGuideDone, "guide completed already");
  const Json::Value row =
      c.cfg.row("SELECT heros FROM user_guide WHERE id = ?", {UserGuideDB::kGuideHeroRow});
  for (int heroId : UserGuideDB::guideHeroIds(textOf(row, "heros"))) {
    if (findHero(c.me, heroId)) continue;
    if (c.cfg.row("SELECT id FROM hero WHERE id = ?", {heroId}).isNull()) {
      return c.refuse(ReplyStatus::kRefused, "guide hero " + key(heroId) + " is not in the configuration");
    }
    c.me["heros"][key(heroId)] = newHero(c.cfg, heroId);
  }
  c.me["complete_user_guide"] = 1;
  for (const std::string& id : c.me["heros"].getMemberNames()) replyHero(c, std::atoi(id.c_str()));
  replyAccount(c, {"complete_user_guide"});
}

// "temp.get_all_items": the whole bag.
void getAllItems(Ctx& c) { c.result["package"] = c.me["package"]; }

// --- tasks ---

int heroesAtColour(Ctx& c, int colour) {
  int n = 0;
  for (const std::string& id : c.me["heros"].getMemberNames())
    n += intOf(c.me["heros"][id], "color") >= colour;
  return n;
}

void grantRow(Ctx& c, const Json::Value& row, const char* type, const char* id, const char* count) {
  grantReward(c, intOf(row, type), intOf(row, id), intOf(row, count));
}

// "task.get_reward": the task waiting in its chain, once its goal is met;
// nothing else of a chain can be claimed. A check point task waits in the
// model of its kind and is done when its check points are passed; the
// model moves to the next task, or stays taken at the end of the chain.
// The other chains take the task after their last claimed one: a hero-colour
// task wants hero_count heroes at hero_color or above, a hero-count task as
// many heroes as its id, a player-level task the level of its id.
void finishTask(Ctx& c) {
  const std::string type = textOf(c.req, "task_type");
  const int taskId = intOf(c.req, "task_id", -1);
  Json::Value& tasks = c.me["task_rewards"];
  if (type == "check_point") {
    refreshTaskCounts(c);
    for (const char* kind : {"normal", "hard"}) {
      Json::Value& t = tasks["check_point"][kind];
      if (!t.isObject() || intOf(t, "check_point_id") != taskId) continue;
      if (t["get_reward"].isBool() && t["get_reward"].asBool())
        return c.refuse(ReplyStatus::kRefused, "task taken already");
      if (intOf(t, "done_count") < intOf(t, "max_count"))
        return c.refuse(ReplyStatus::kRefused, "task not done yet");
      Json::Value row = c.cfg.row("SELECT * FROM task_check_point_reward WHERE id = ?", {taskId});
      grantRow(c, row, "item_type", "item_id", "item_count");
      const int next = intOf(row, "next_id");
      Json::Value nextRow =
          c.cfg.row("SELECT check_point_count FROM task_check_point_reward WHERE id = ?", {next});
      if (next <= 0 || nextRow.isNull()) {
        t["get_reward"] = true;
      } else {
        t["check_point_id"] = next;
        t["max_count"] = intOf(nextRow, "check_point_count");
        t["get_reward"] = false;
      }
      replyTasks(c);
      return replyUserInfo(c);
    }
    return c.refuse(ReplyStatus::kRefused, "no such task waiting");
  }
  const char* table = type == "hero_color"   ? "task_hero_color"
                      : type == "hero_count" ? "task_hero_count"
                      : type == "user_level" ? "task_user_level"
                                             : nullptr;
  if (!table) return c.refuse(ReplyStatus::kRefused, "unknown task type " + type);
  if (taskId <= 0 || taskId != nextTaskId(c.cfg, table, intOf(tasks, type.c_str())))
    return c.refuse(ReplyStatus::kRefused, "not the next task of its chain");
  Json::Value row = c.cfg.row(std::string("SELECT * FROM ") + table + " WHERE id = ?", {taskId});
  if (row.isNull()) return c.refuse(ReplyStatus::kRefused, "unknown task");
  bool done = false;
  if (type == "hero_color") done = heroesAtColour(c, intOf(row, "hero_color")) >= intOf(row, "hero_count");
  if (type == "hero_count") done = static_cast<int>(c.me["heros"].size()) >= taskId;
  if (type == "user_level") done = intOf(c.me, "user_level", 1) >= taskId;
  if (!done) return c.refuse(ReplyStatus::kRefused, "task not done yet");
  grantRow(c, row, "item_type", "item_id", "item_count");
  tasks[type] = taskId;
  replyTasks(c);
  replyUserInfo(c);
}

// --- daily activities ---

// A daily_reward reward, by that table's own item types.
void grantActivityReward(Ctx& c, int type, int itemId, int count) {
  if (count <= 0) return;
  switch (type) {
    case ActivityDB::kRewardGold:
      return addCurrency(c, "golds", count);
    case ActivityDB::kRewardExp:
      return addUserExp(c, count);
    case ActivityDB::kRewardDiamond:
      return addCurrency(c, "diamond", count);
    case ActivityDB::kRewardPveCoin:
      return addCurrency(c, "pve_coins", count);
    case ActivityDB::kRewardPvpCoin:
      return addCurrency(c, "pvp_coins", count);
    case ActivityDB::kRewardEnergy:
      return addCurrency(c, "energy", count);
    default:
      if (ActivityDB::isItemReward(type)) return addToBag(c, itemId, count);
      Log::autoLog("rules: daily reward type %d (item %d) is unknown; not granted", type, itemId);
  }
}

// "daily_action.get_reward": an activity done today as often as its
// daily_reward count asks, once a day; the energy gift once in each of the
// day's windows (EnergyGiftWindows: none before the first time of the day
// or exactly on a boundary).
void finishActivity(Ctx& c) {
  const Json::Value& names = c.req["reward_actions"];
  if (!names.isArray() || names.size() != 1 || !names[0].isString())
    return c.refuse(ReplyStatus::kRefused, "bad reward_actions");
  const std::string name = names[0].asString();
  const int number = activityNumber(name);
  if (number < 0) return c.refuse(ReplyStatus::kRefused, "unknown activity " + name);
  Json::Value& a = activity(c, name);
  if (name == "gift_energy") {
    const int window = EnergyGiftWindows::windowOf(c.cfg.config("refresh_energy"), timeOfDayText(c.now));
    const std::string stamp = dateText(c.now) + "#" + key(window);
    if (window < 0 || textOf(priv(c.me), "gift_window") == stamp)
      return c.refuse(ReplyStatus::kRefused, "no energy gift now");
    priv(c.me)["gift_window"] = stamp;
  } else {
    if (a["get_reward"].isBool() && a["get_reward"].asBool())
      return c.refuse(ReplyStatus::kRefused, "reward taken today");
    if (intOf(a, "done_count") < intOf(a, "max_count"))
      return c.refuse(ReplyStatus::kRefused, "activity not done yet");
    a["get_reward"] = true;
  }
  a["last_get_reward_datetime"] = dateTimeText(c.now);
  Json::Value row = c.cfg.row("SELECT * FROM daily_reward WHERE action = ?", {number});
  for (int n : {1, 2}) {
    const std::string i = key(n);
    grantActivityReward(c, intOf(row, ("item_type_" + i).c_str()), intOf(row, ("item_id_" + i).c_str()),
                        intOf(row, ("item_count_" + i).c_str()));
  }
  replyUserInfo(c);
  replyActivities(c);
}

// --- VIP and the monthly card ---

Json::Value& monthly(Ctx& c) { return priv(c.me)["monthly"]; }

// "vip.get_monthly_diamond": once a day while the card runs (its end date
// not before today); the diamonds are the month_reward activity's reward
// (daily_reward action 11), else game_config "monthly_card_diamond".
void getMonthlyDiamond(Ctx& c) {
  Json::Value& card = monthly(c);
  const std::string today = dateText(c.now);
  const std::string end = textOf(card, "end_datetime");
  if (end.empty() || end.substr(0, 10) < today) return c.refuse(ReplyStatus::kRefused, "no monthly card");
  if (textOf(card, "last_buy_date").substr(0, 10) == today)
    return c.refuse(ReplyStatus::kRefused, "taken today");
  Json::Value row = c.cfg.row("SELECT * FROM daily_reward WHERE action = 11");
  if (intOf(row, "item_type_1", -1) == ActivityDB::kRewardDiamond) {
    grantActivityReward(c, ActivityDB::kRewardDiamond, 0, intOf(row, "item_count_1"));
  } else {
    addCurrency(c, "diamond", c.cfg.configInt("monthly_card_diamond", 100));
  }
  card["last_buy_date"] = dateTimeText(c.now);
  replyAccount(c, {"diamond"});
}

// "vip.get_vip_info": VIP level, diamonds bought and the monthly card.
void getVipInfo(Ctx& c) {
  replyAccount(c, {"golds", "diamond", "vip_level"});
  c.result["diamond_total"] = intOf(priv(c.me), "diamond_total");
  Json::Value card(Json::objectValue);
  card["end_datetime"] = textOf(monthly(c), "end_datetime");
  card["last_buy_date"] = textOf(monthly(c), "last_buy_date");
  c.result["vip_buy_diamond"]["1"] = card;
}

// "user.get_login_reward": the next day of this month's sign-in, once per
// calendar day and never beyond the month's days, from the login table; the
// VIP form when the player's VIP level is above the day's. The reply's
// "login_reward_days" ends with the day just signed.
void signIn(Ctx& c) {
  Json::Value& p = priv(c.me);
  const std::string today = dateText(c.now);
  if (textOf(p, "last_sign_day") == today) return c.refuse(ReplyStatus::kRefused, "signed in today already");
  if (textOf(p, "sign_month") != today.substr(0, 7))
    c.me["login_reward_days"] = Json::Value(Json::arrayValue);
  Json::Value& days = c.me["login_reward_days"];
  if (!days.isArray()) days = Json::Value(Json::arrayValue);
  const int day = static_cast<int>(days.size()) + 1;
  if (day > daysInMonth(c.now)) return c.refuse(ReplyStatus::kRefused, "every day of this month is signed");
  Json::Value row = c.cfg.row("SELECT * FROM login WHERE id = ?", {day});
  if (row.isNull()) return c.refuse(ReplyStatus::kRefused, "no reward for day " + key(day));
  addCurrency(c, "diamond", intOf(row, "diamond"));
  int count = intOf(row, "item_count");
  if (intOf(row, "vip_show") != 0 && intOf(c.me, "vip_level") > intOf(row, "vip_level")) {
    count = intOf(row, "vip_item_count");
  }
  grantReward(c, intOf(row, "item_type"), intOf(row, "item_id"), count);
  days.append(day);
  p["last_sign_day"] = today;
  p["sign_month"] = today.substr(0, 7);
  c.result["login_reward_days"] = days;
  replyUserInfo(c);
}

}  // namespace

void registerAccountRules(std::map<std::string, Rule>& t) {
  t["user.modify_nickname"] = {modifyNickname, vserver::Reach::Shared};
  t["user.setup_avatar"] = setupAvatar;
  t["user.refresh_energy"] = refreshEnergy;
  t["user.guide_complete_stage"] = guideCompleteStage;
  t["user.complete_user_guide"] = completeUserGuide;
  t["temp.get_all_items"] = getAllItems;
  t["task.get_reward"] = finishTask;
  t["daily_action.get_reward"] = finishActivity;
  t["vip.get_monthly_diamond"] = getMonthlyDiamond;
  t["vip.get_vip_info"] = getVipInfo;
  t["user.get_login_reward"] = signIn;
}

}  // namespace rules
