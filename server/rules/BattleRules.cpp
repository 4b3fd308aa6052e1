// Campaign and dungeon battles: the start (energy, attempts, unlock, the
// dungeons' open days) and the end (stars, first pass, daily counts,
// rewards), and the sweep of a campaign check point already passed with
// three stars.
#include <set>

#include "Data/DB/BigCheckPointDB.h"
#include "rules/RuleContext.h"

namespace rules {

namespace {

std::string key(int id) { return std::to_string(id); }

// The level map a check point type is kept in; null for an unknown type.
const char* kindOf(int type) {
  switch (type) {
    case 0:
      return "normal";
    case 1:
      return "hard";
    case 2:
      return "time_walker";
    case 3:
      return "trial";
    default:
      return nullptr;
  }
}

// Check point types of the campaign; the others are the special dungeons.
bool isCampaign(int type) { return type == 0 || type == 1; }

// Sweeps are a VIP right.
constexpr int kSweepVipLevel = 1;

int weekdayOf(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_wday;
}

bool isPassed(const Json::Value& me, int id) {
  for (const char* kind : {"normal", "hard", "time_walker", "trial"}) {
    if (me["check_point"][kind].isMember(key(id))) return true;
  }
  return false;
}

struct CheckPoint {
  Json::Value row;
  const char* kind = nullptr;
};

bool readCheckPoint(Ctx& c, CheckPoint* cp) {
  const int id = intOf(c.req, "check_point_id", -1);
  cp->row = c.cfg.row("SELECT * FROM check_point WHERE id = ?", {id});
  cp->kind = cp->row.isNull() ? nullptr : kindOf(intOf(cp->row, "type"));
  if (!cp->kind) {
    c.refuse(ReplyStatus::kRefused, "unknown check point " + key(id));
    return false;
  }
  return true;
}

// Today's attempts left; a limit of 0 means no daily limit.
int attemptsLeft(const Ctx& c, const CheckPoint& cp) {
  const int limit = intOf(cp.row, "limit");
  if (limit <= 0) return 1000000;
  return limit - intOf(c.me["check_point"][cp.kind][key(intOf(cp.row, "id"))], "count");
}

bool ownsAll(Ctx& c, const std::vector<int>& ids) {
  for (int id : ids) {
    if (!findHero(c.me, id)) {
      c.refuse(ReplyStatus::kRefused, "unknown hero " + key(id));
      return false;
    }
  }
  return true;
}

// "battle.start_battle": the check point must be unlocked (its required
// check point passed, the player level reached), have attempts left today
// and the energy must suffice; the team is up to five owned heroes.
void startBattle(Ctx& c) {
  CheckPoint cp;
  if (!readCheckPoint(c, &cp)) return;
  const Json::Value& position = c.req["position"];
  if (!position.isArray() || position.size() > 5)
    return c.refuse(ReplyStatus::kRefused, "position must hold five places");
  std::vector<int> team;
  std::set<int> seen;
  for (const Json::Value& p : position) {
    if (p.isNull()) continue;
    if (!p.isInt() || !seen.insert(p.asInt()).second) return c.refuse(ReplyStatus::kRefused, "bad position");
    team.push_back(p.asInt());
  }
  if (team.empty()) return c.refuse(ReplyStatus::kRefused, "no hero in the team");
  if (!ownsAll(c, team)) return;
  const int required = intOf(cp.row, "required_id");
  if (required != 0 && !isPassed(c.me, required))
    return c.refuse(ReplyStatus::kRefused, "check point locked");
  if (intOf(c.me, "user_level", 1) < intOf(cp.row, "need_level"))
    return c.refuse(ReplyStatus::kRefused, "player level too low");
  // a dungeon's check points are fought on the days its hall is open (the
  // hall is the map the check point lies on)
  if (!isCampaign(intOf(cp.row, "type")) &&
      !BigCheckPointDB::isOpenOnWeekday(intOf(cp.row, "map_id"), weekdayOf(c.now)))
    return c.refuse(ReplyStatus::kRefused, "dungeon closed today");
  if (attemptsLeft(c, cp) < 1) return c.refuse(ReplyStatus::kRefused, "no attempts left today");
  if (!spend(c, "energy", intOf(cp.row, "need_energy"))) return;
  Json::Value battle(Json::objectValue);
  battle["check_point_id"] = intOf(cp.row, "id");
  for (int id : team) battle["heros"].append(id);
  priv(c.me)["battle"] = battle;
  c.result["energy_remain_seconds"] = energyRemainSeconds(c);
}

// Grants `runs` wins of the check point: its reward rows each run (all the
// player experience a win brings is in them: the result window shows just
// these rows), stars, first pass and counts.
void grantWins(Ctx& c, const CheckPoint& cp, const std::vector<int>& team, int star, int runs) {
  const int id = intOf(cp.row, "id");
  Json::Value rewards(Json::arrayValue);
  Json::Value rows = c.cfg.rows(
      "SELECT id, item_type, item_id, count FROM check_point_reward WHERE check_point_id = ?"
      " ORDER BY id",
      {id});
  for (int run = 0; run < runs; ++run) {
    Json::Value ids(Json::arrayValue);
    for (const Json::Value& r : rows) {
      grantReward(c, intOf(r, "item_type"), intOf(r, "item_id"), intOf(r, "count"), team);
      ids.append(intOf(r, "id"));
    }
    rewards.append(ids);
  }
  Json::Value& level = c.me["check_point"][cp.kind][key(id)];
  level["id"] = id;
  level["star"] = std::max(intOf(level, "star"), star);
  level["count"] = intOf(level, "count") + runs;
  bumpActivity(c, cp.kind, runs);
  for (int heroId : team) replyHero(c, heroId);
  replyAccount(c, {"golds", "energy", "user_exp", "user_level"});
  c.result["check_point_id"] = id;
  c.result["rewards"] = rewards;
  c.result["check_point"] = checkPointSection(c.me);
  replyTasks(c);
  replyActivities(c);
}

// "battle.end_battle": ends the started battle of this check point (count
// 1), or sweeps a campaign check point passed with three stars (count runs
// within today's attempts, each paid in energy like a start; VIP level 1 or
// more). A battle that was not started, or heroes that did not start it,
// are refused.
void endBattle(Ctx& c) {
  CheckPoint cp;
  if (!readCheckPoint(c, &cp)) return;
  const std::string status = textOf(c.req, "status");
  if (status != "success" && status != "failure")
    return c.refuse(ReplyStatus::kRefused, "status must be success or failure");
  const bool win = status == "success";
  std::vector<int> team;
  if (!readIdList(c.req["hero_ids"], &team, true)) return c.refuse(ReplyStatus::kRefused, "bad hero_ids");
  if (!ownsAll(c, team)) return;
  const int count = intOf(c.req, "count", -1), star = intOf(c.req, "star", -1);
  const int id = intOf(cp.row, "id");
  const Json::Value started = priv(c.me)["battle"];
  if (started.isObject() && intOf(started, "check_point_id") == id) {
    if (count != 1) return c.refuse(ReplyStatus::kRefused, "a battle ends once");
    std::set<int> starters;
    for (const Json::Value& h : started["heros"]) starters.insert(h.asInt());
    for (int heroId : team) {
      if (!starters.count(heroId))
        return c.refuse(ReplyStatus::kRefused, "hero " + key(heroId) + " was not in the battle");
    }
    priv(c.me)["battle"] = Json::Value();
    if (!win) {
      replyAccount(c, {"energy"});
      return;
    }
    if (star < 1 || star > 3) return c.refuse(ReplyStatus::kRefused, "star must be 1 to 3");
    return grantWins(c, cp, team, star, 1);
  }
  // no battle of this check point was started: only a sweep can end it
  const Json::Value& level = c.me["check_point"][cp.kind][key(id)];
  if (!win || star != 3 || intOf(level, "star") < 3)
    return c.refuse(ReplyStatus::kRefused, "check point was not started");
  if (!isCampaign(intOf(cp.row, "type")))
    return c.refuse(ReplyStatus::kRefused, "dungeon check points are not swept");
  if (intOf(c.me, "vip_level") < kSweepVipLevel)
    return c.refuse(ReplyStatus::kRefused, "sweeping needs VIP level 1");
  if (team.empty()) return c.refuse(ReplyStatus::kRefused, "no hero in the team");
  if (count < 1 || count > 100 || count > attemptsLeft(c, cp))
    return c.refuse(ReplyStatus::kRefused, "not enough attempts left today");
  if (!spend(c, "energy", intOf(cp.row, "need_energy") * count)) return;
  grantWins(c, cp, team, 3, count);
}

}  // namespace

void registerBattleRules(std::map<std::string, Rule>& t) {
  t["battle.start_battle"] = startBattle;
  t["battle.end_battle"] = endBattle;
}

}  // namespace rules
