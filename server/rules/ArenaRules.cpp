// Arena, expedition and ranking rules. Arena ranks are unique: a player
// gets the next free rank on first visit, and a win over a better-ranked
// rival swaps the two ranks. Rivals are other players' saved arena teams
// and the bots seeded at start (accounts "bot:NNN", a ladder from weak to
// strong that never acts). Ranks are stored from 1 (the best) and answered
// from 0, as the client counts them. The expedition has fifteen stages
// against other players' teams; the hit points and energy of both sides
// carry over from battle to battle until a reset.
//
// Private bookkeeping: "pvp" {"rank", "max_rank", "buy_count",
// "free_battle_count", "cooldown_until", "heros", "rivals"}; "pve"
// {"remain_reset_count", "heros" {id: {"hp", "EP"}}, "stages" {stage:
// player object, for every stage fought}, "rival" {"stage", "account",
// "heros", "carried"}, "last_end" {"request", "reply"}}; "bot" (true on a
// seeded bot).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>

#include "App/Log.h"
#include "Data/DB/BuyPvpPointDB.h"
#include "Net/NetSocket/ExpeditionRules.h"
#include "core/GameService.h"
#include "rules/RuleContext.h"

namespace rules {

namespace {

constexpr int kRivals = 3;       // rivals offered at once
constexpr int kTopPlayers = 10;  // length of the arena ranking
constexpr int kTeamSize = 5;

std::string key(int id) { return std::to_string(id); }

Json::Value& pvp(Json::Value& player) { return priv(player)["pvp"]; }
Json::Value& pve(Json::Value& player) { return priv(player)["pve"]; }

std::vector<int> idList(const Json::Value& ids) {
  std::vector<int> out;
  if (!ids.isArray()) return out;
  for (const Json::Value& v : ids) {
    if (v.isInt()) out.push_back(v.asInt());
  }
  return out;
}

// The arena team of a player: the saved one (its heroes still owned, each
// once, at most five), else the five best heroes.
std::vector<int> teamOf(Json::Value& player) {
  std::vector<int> team;
  for (int id : idList(pvp(player)["heros"])) {
    if (team.size() < kTeamSize && findHero(player, id) &&
        std::find(team.begin(), team.end(), id) == team.end())
      team.push_back(id);
  }
  if (!team.empty()) return team;
  std::vector<std::pair<int, int>> byLevel;  // (-level, id)
  for (const std::string& id : player["heros"].getMemberNames()) {
    byLevel.emplace_back(-intOf(player["heros"][id], "level"), std::atoi(id.c_str()));
  }
  std::sort(byLevel.begin(), byLevel.end());
  for (size_t i = 0; i < byLevel.size() && i < kTeamSize; ++i) team.push_back(byLevel[i].second);
  return team;
}

bool coolingDown(Ctx& c) {
  const Json::Value& until = pvp(c.me)["cooldown_until"];
  return until.isInt64() && until.asInt64() > c.now;
}

// Gives the player the next free rank when it has none (shared reach: no
// two players can take the same rank).
void ensureRank(Ctx& c) {
  Json::Value& mine = pvp(c.me);
  if (intOf(mine, "rank") > 0) return;
  const int worst = c.store.maxArenaRank(c.userId);
  mine["rank"] = worst + 1;
  mine["max_rank"] = worst + 1;
}

Json::Value pvpInfo(Ctx& c) {
  Json::Value& mine = pvp(c.me);
  Json::Value info(Json::objectValue);
  info["buy_count"] = intOf(mine, "buy_count");
  info["free_battle_count"] = intOf(mine, "free_battle_count");
  info["rank"] = arenaRankShown(intOf(mine, "rank"));
  info["max_rank"] = arenaRankShown(intOf(mine, "max_rank"));
  info["remaining_cooldown_seconds"] =
      coolingDown(c) ? static_cast<int>(mine["cooldown_until"].asInt64() - c.now) : 0;
  Json::Value heros(Json::arrayValue);
  for (int id : idList(mine["heros"])) heros.append(id);
  info["heros"] = heros;
  return info;
}

// The player as others see it, with rank and arena team.
Json::Value arenaPlayer(Ctx& c, int64_t id, Json::Value& player) {
  Json::Value shown = playerObject(player, teamOf(player));
  shown["username"] = usernameOf(c, id, player);
  if (textOf(player, "nickname").empty()) shown["nickname"] = shown["username"];
  return shown;
}

void getMyPvp(Ctx& c) {
  ensureRank(c);
  c.result["pvp_info"] = pvpInfo(c);
}

// Up to `want` players on one side of `rank` that have a team, nearest
// first; their documents go to `loaded`.
std::vector<int64_t> rivalsBeside(Ctx& c, vserver::PlayerStore::RankSide side, int rank, int want,
                                  std::map<int64_t, Json::Value>* loaded) {
  std::vector<int64_t> out;
  // a few more than wanted: players without a team are passed over
  for (int64_t id : c.store.arenaPlayers(side, rank, c.userId, want + 7)) {
    if (static_cast<int>(out.size()) >= want) break;
    Json::Value other;
    if (!c.store.loadState(id, &other) || teamOf(other).empty()) continue;
    out.push_back(id);
    loaded->emplace(id, std::move(other));
  }
  return out;
}

// "pvp.get_rival": up to three players with a team ranked just above the
// player (nearest first), filled up with those just below (so the best
// player is offered the next ones); listed best rank first and remembered
// for the battle's end.
void getRival(Ctx& c) {
  ensureRank(c);
  const int rank = intOf(pvp(c.me), "rank");
  using Side = vserver::PlayerStore::RankSide;
  std::map<int64_t, Json::Value> loaded;
  std::vector<int64_t> chosen = rivalsBeside(c, Side::Above, rank, kRivals, &loaded);
  std::reverse(chosen.begin(), chosen.end());  // best rank first
  if (chosen.size() < kRivals) {
    for (int64_t id : rivalsBeside(c, Side::Below, rank, kRivals - static_cast<int>(chosen.size()), &loaded))
      chosen.push_back(id);
  }
  Json::Value list(Json::arrayValue), names(Json::arrayValue);
  for (int64_t id : chosen) {
    list.append(arenaPlayer(c, id, loaded[id]));
    names.append(static_cast<Json::Int64>(id));
  }
  pvp(c.me)["rivals"] = names;
  c.result["rival_list"] = list;
}

// "pvp.get_top_players": the ten best ranks.
void getTopPlayers(Ctx& c) {
  ensureRank(c);
  std::vector<std::pair<int, int64_t>> ranked = {{intOf(pvp(c.me), "rank"), c.userId}};
  std::map<int64_t, Json::Value> loaded;
  for (int64_t id : c.store.arenaPlayers(vserver::PlayerStore::RankSide::Top, 0, c.userId, kTopPlayers)) {
    Json::Value other;
    if (!c.store.loadState(id, &other)) continue;
    ranked.emplace_back(intOf(pvp(other), "rank"), id);
    loaded.emplace(id, std::move(other));
  }
  std::sort(ranked.begin(), ranked.end());
  Json::Value list(Json::arrayValue);
  for (size_t i = 0; i < ranked.size() && i < kTopPlayers; ++i) {
    const int64_t id = ranked[i].second;
    list.append(arenaPlayer(c, id, id == c.userId ? c.me : loaded[id]));
  }
  c.result["top_players"] = list;
}

// "pvp.setup_top_heros": one to five owned heroes, each once.
void setupTopHeros(Ctx& c) {
  std::vector<int> team;
  if (!readIdList(c.req["hero_ids"], &team, false) || team.empty() || team.size() > kTeamSize) {
    return c.refuse(ReplyStatus::kRefused, "the arena team holds one to five heroes");
  }
  Json::Value saved(Json::arrayValue);
  for (int id : team) {
    if (!findHero(c.me, id)) return c.refuse(ReplyStatus::kRefused, "unknown hero " + key(id));
    saved.append(id);
  }
  ensureRank(c);
  pvp(c.me)["heros"] = saved;
  c.result["hero_ids"] = saved;
}

// "pvp.buy_pvp_points": a VIP level v buys v + 1 times a day (VIP 0 once);
// the n-th purchase costs the buy_pvp_point row n and restores the battles
// the purchase dialog promises.
void buyPvpPoints(Ctx& c) {
  Json::Value& mine = pvp(c.me);
  const int bought = intOf(mine, "buy_count");
  if (bought > intOf(c.me, "vip_level"))
    return c.refuse(ReplyStatus::kRefused, "the VIP level allows no more arena purchases today");
  Json::Value row = c.cfg.row("SELECT need_diamond FROM buy_pvp_point WHERE id = ?", {bought + 1});
  if (row.isNull()) return c.refuse(ReplyStatus::kRefused, "no arena battle purchases left today");
  if (!spend(c, "diamond", intOf(row, "need_diamond"))) return;
  mine["buy_count"] = bought + 1;
  mine["free_battle_count"] = intOf(mine, "free_battle_count") + BuyPvpPointDB::kBattlesPerPurchase;
  c.result["free_battle_count"] = intOf(mine, "free_battle_count");
}

// "pvp.cancel_cooldown": ends a running cool-down for
// cancel_pvp_cooldown_diamond diamonds.
void cancelCooldown(Ctx& c) {
  if (!coolingDown(c)) return c.refuse(ReplyStatus::kRefused, "no cool-down running");
  if (!spend(c, "diamond", c.cfg.configInt("cancel_pvp_cooldown_diamond", 0))) return;
  pvp(c.me)["cooldown_until"] = static_cast<Json::Int64>(0);
}

// A mail with up to five rewards (type, id, count) from a reward row; the
// client shows it by that row (its "row"), as the mail's id.
Json::Value rewardMail(const Json::Value& row, const std::string& text) {
  Json::Value mail(Json::objectValue);
  mail["text"] = text;
  mail["row"] = intOf(row, "id");
  Json::Value rewards(Json::arrayValue);
  for (int i = 1; i <= 5; ++i) {
    const std::string n = key(i);
    const int count = intOf(row, ("item_count_" + n).c_str());
    if (count <= 0) continue;
    Json::Value r(Json::arrayValue);
    r.append(intOf(row, ("item_type_" + n).c_str()));
    r.append(intOf(row, ("item_id_" + n).c_str()));
    r.append(count);
    rewards.append(r);
  }
  mail["rewards"] = rewards;
  return mail;
}

int nextMailId(Json::Value& player) {
  Json::Value& mail = priv(player)["mail"];
  const int id = intOf(mail, "next_id", 1);
  mail["next_id"] = id + 1;
  return id;
}

// "pvp.end_battle": against a rival of the last list, with a free battle
// left and no cool-down. A win over a better rank swaps the ranks and a new
// best rank brings a promotion mail (pvp_up_rank_reward row 1); a loss
// starts the cool-down (pvp_cooldown_seconds).
void pvpEndBattle(Ctx& c) {
  ensureRank(c);
  Json::Value& mine = pvp(c.me);
  const std::string rivalName = textOf(c.req, "rival_username");
  const std::string status = textOf(c.req, "status");
  if (status != "success" && status != "failure")
    return c.refuse(ReplyStatus::kRefused, "status must be success or failure");
  int64_t rivalId = -1;
  for (const Json::Value& id : mine["rivals"]) {
    Json::Value other;
    if (!id.isInt64() || !c.store.loadState(id.asInt64(), &other)) continue;
    if (usernameOf(c, id.asInt64(), other) == rivalName) rivalId = id.asInt64();
  }
  if (rivalId < 0) return c.refuse(ReplyStatus::kRefused, "not one of the offered rivals");
  if (intOf(mine, "free_battle_count") < 1)
    return c.refuse(ReplyStatus::kRefused, "no arena battles left today");
  if (coolingDown(c)) return c.refuse(ReplyStatus::kRefused, "arena cool-down running");
  Json::Value* rival = c.other(rivalId);
  if (!rival) return c.refuse(ReplyStatus::kRefused, "rival unavailable");
  mine["free_battle_count"] = intOf(mine, "free_battle_count") - 1;
  mine["rivals"] = Json::Value(Json::arrayValue);
  const int myRank = intOf(mine, "rank"), rivalRank = intOf(pvp(*rival), "rank");
  if (status == "failure") {
    mine["cooldown_until"] = static_cast<Json::Int64>(c.now + c.cfg.configInt("pvp_cooldown_seconds", 600));
  } else if (rivalRank > 0 && rivalRank < myRank) {
    mine["rank"] = rivalRank;
    pvp(*rival)["rank"] = myRank;
    if (rivalRank < intOf(mine, "max_rank", myRank)) {
      mine["max_rank"] = rivalRank;
      Json::Value row = c.cfg.row("SELECT * FROM pvp_up_rank_reward ORDER BY id LIMIT 1");
      if (!row.isNull()) {
        priv(c.me)["mail"]["pvp_upgrade"][key(nextMailId(c.me))] =
            rewardMail(row, "竞技场排名提升至第" + key(rivalRank) + "名");
      }
    }
  }
  bumpActivity(c, "pvp");
  replyAccount(c, {"energy"});
  replyActivities(c);
  c.result["pvp_info"] = pvpInfo(c);
}

// --- expedition ---

// The fought stages in stage order: "stages" holds an entry for every stage
// a battle has ended on ("1" .. "n", the heroes with their hit points after
// it); all but the last are beaten.
int foughtStages(Json::Value& player) {
  const Json::Value& stages = pve(player)["stages"];
  return stages.isObject() ? static_cast<int>(stages.size()) : 0;
}

bool stageBeaten(const Json::Value& entry) {
  std::vector<int> hps;
  for (const std::string& id : entry["heros"].getMemberNames())
    hps.push_back(intOf(entry["heros"][id], "hp", -1));
  return ExpeditionRules::isBeaten(hps);
}

// The stage to fight now: 1 with none fought, the next after a beaten last
// stage, else the last one again. kStages + 1 once all are beaten.
int currentStage(Json::Value& player) {
  const int fought = foughtStages(player);
  if (fought == 0) return 1;
  return stageBeaten(pve(player)["stages"][key(fought)]) ? fought + 1 : fought;
}

Json::Value pveSection(Ctx& c) {
  Json::Value& mine = pve(c.me);
  Json::Value out(Json::objectValue);
  out["remain_reset_count"] = intOf(mine, "remain_reset_count");
  Json::Value info(Json::objectValue);
  info["heros"] = mine["heros"].isObject() ? mine["heros"] : Json::Value(Json::objectValue);
  info["stages"] = mine["stages"].isObject() ? mine["stages"] : Json::Value(Json::objectValue);
  out["info"] = info;
  return out;
}

void getMyPve(Ctx& c) { c.result["pve"] = pveSection(c); }

void resetPve(Ctx& c) {
  Json::Value& mine = pve(c.me);
  if (intOf(mine, "remain_reset_count") < 1)
    return c.refuse(ReplyStatus::kRefused, "no expedition resets left today");
  mine["remain_reset_count"] = intOf(mine, "remain_reset_count") - 1;
  mine["heros"] = Json::Value(Json::objectValue);
  mine["stages"] = Json::Value(Json::objectValue);
  mine["rival"] = Json::Value();
  mine["last_end"] = Json::Value();
  c.result["pve"] = pveSection(c);
}

// The stage's rival as the client sees it: the team with carried wounds.
Json::Value stageRival(Ctx& c, const Json::Value& rival) {
  Json::Value other;
  const int64_t id = rival["account"].asInt64();
  if (!c.store.loadState(id, &other)) return Json::Value();
  Json::Value shown = playerObject(other, idList(rival["heros"]), rival["carried"]);
  shown["username"] = usernameOf(c, id, other);
  if (textOf(other, "nickname").empty()) shown["nickname"] = shown["username"];
  return shown;
}

// "pve.get_rival": a stage already passed answers its rival as it was left;
// the current stage's rival is another player taken in turn by stage, chosen
// when the stage is first asked for and kept (with its wounds) until the
// stage is won or the expedition reset. Later stages are not open.
void getPveRival(Ctx& c) {
  const int stage = intOf(c.req, "check_point_id", -1);
  const int current = currentStage(c.me);
  if (stage >= 1 && stage < current) {
    c.result["rival"] = pve(c.me)["stages"][key(stage)];
    return;
  }
  if (stage != current || stage > ExpeditionRules::kStages)
    return c.refuse(ReplyStatus::kRefused, "stage not open");
  Json::Value& rival = pve(c.me)["rival"];
  if (!rival.isObject() || intOf(rival, "stage") != stage) {
    // players with heroes in id order; the stage picks one in turn
    const std::vector<int64_t> others = c.store.playersWithHeroes(c.userId, ExpeditionRules::kStages);
    if (others.empty()) return c.refuse(ReplyStatus::kRefused, "no rival for the expedition");
    const int64_t id = others[static_cast<size_t>(stage - 1) % others.size()];
    Json::Value other;
    c.store.loadState(id, &other);
    rival = Json::Value(Json::objectValue);
    rival["stage"] = stage;
    rival["account"] = static_cast<Json::Int64>(id);
    Json::Value heros(Json::arrayValue);
    for (int h : teamOf(other)) heros.append(h);
    rival["heros"] = heros;
    rival["carried"] = Json::Value(Json::objectValue);
  }
  c.result["rival"] = stageRival(c, rival);
}

// One side's report {"<hero id>": {"hp", "EP"}} (null: no unit). Each id
// must be one of `team` (id -> the hero's document) and appear once; hit
// points within 0 .. the hero's maximum, energy within 0 .. 1000; a unit
// `carried` as fallen stays at 0. False with the reason in `why`.
bool readUnits(Ctx& c, const Json::Value& units, const std::map<int, const Json::Value*>& team,
               const Json::Value& carried, Json::Value* out, std::string* why) {
  *out = Json::Value(Json::objectValue);
  if (units.isNull()) return true;
  if (!units.isObject()) {
    *why = "not an object";
    return false;
  }
  for (const std::string& name : units.getMemberNames()) {
    const int id = std::atoi(name.c_str());
    auto member = team.find(id);
    if (key(id) != name || member == team.end()) {
      *why = "hero " + name + " is not in the team";
      return false;
    }
    const Json::Value& unit = units[name];
    if (!unit["hp"].isInt() || !unit["EP"].isInt()) {
      *why = "hero " + name + " has no integer hp and EP";
      return false;
    }
    const int hp = unit["hp"].asInt(), ep = unit["EP"].asInt();
    const int maxHp = heroMaxHp(c.cfg, *member->second);
    if (hp < 0 || hp > maxHp) {
      *why = "hero " + name + " has " + key(hp) + " hit points of " + key(maxHp);
      return false;
    }
    if (ep < 0 || ep > ExpeditionRules::kMaxEnergy) {
      *why = "hero " + name + " has energy " + key(ep);
      return false;
    }
    if (ExpeditionRules::isFallen(intOf(carried[name], "hp", ExpeditionRules::kNotFought)) && hp != 0) {
      *why = "hero " + name + " fell earlier";
      return false;
    }
    (*out)[name]["hp"] = hp;
    (*out)[name]["EP"] = ep;
  }
  return true;
}

// The members of an end-battle request, to recognise it when it comes again.
Json::Value endBattleMembers(const Json::Value& req) {
  Json::Value m(Json::objectValue);
  for (const char* k : {"stage_id", "status", "heros", "stage_heros"}) m[k] = req[k];
  return m;
}

// "pve.end_battle": ends a battle of the current stage against its rival:
// one to five living heroes the player owns, every unit within its hit
// points and energy. A win needs every enemy at 0 hit points; it passes the
// stage and grants the stage's box (pve_check_point_reward). A loss keeps
// the stage with the enemy's wounds. Both sides' hit points and energy are
// kept. The same request again (a retry whose reply was lost) is answered
// with the stored reply and changes nothing.
void pveEndBattle(Ctx& c) {
  Json::Value& mine = pve(c.me);
  const Json::Value members = endBattleMembers(c.req);
  if (mine["last_end"].isObject() && mine["last_end"]["request"] == members) {
    Log::autoLog("pve.end_battle: a repeated report of stage %d; answered as before",
                 intOf(c.req, "stage_id", -1));
    c.result = mine["last_end"]["reply"];
    return;
  }
  Json::Value& rival = mine["rival"];
  const int stage = intOf(c.req, "stage_id", -1);
  if (stage != currentStage(c.me) || !rival.isObject() || intOf(rival, "stage") != stage)
    return c.refuse(ReplyStatus::kRefused, "stage was not started");
  const std::string status = textOf(c.req, "status");
  if (status != "success" && status != "failure")
    return c.refuse(ReplyStatus::kRefused, "status must be success or failure");

  std::map<int, const Json::Value*> owned, rivalTeam;
  for (const std::string& id : c.me["heros"].getMemberNames())
    owned[std::atoi(id.c_str())] = &c.me["heros"][id];
  Json::Value other;
  if (!c.store.loadState(rival["account"].asInt64(), &other))
    return c.refuse(ReplyStatus::kRefused, "rival unavailable");
  for (int id : idList(rival["heros"])) {
    if (other["heros"][key(id)].isObject()) rivalTeam[id] = &other["heros"][key(id)];
  }
  Json::Value own, theirs;
  std::string why;
  if (!readUnits(c, c.req["heros"], owned, mine["heros"], &own, &why))
    return c.refuse(ReplyStatus::kRefused, "bad heros: " + why);
  if (own.empty() || static_cast<int>(own.size()) > ExpeditionRules::kMaxTeam)
    return c.refuse(ReplyStatus::kRefused, "a team holds one to five heroes");
  for (const std::string& id : own.getMemberNames()) {
    if (ExpeditionRules::isFallen(intOf(mine["heros"][id], "hp", ExpeditionRules::kNotFought)))
      return c.refuse(ReplyStatus::kRefused, "hero " + id + " has fallen");
  }
  if (!readUnits(c, c.req["stage_heros"], rivalTeam, rival["carried"], &theirs, &why))
    return c.refuse(ReplyStatus::kRefused, "bad stage_heros: " + why);

  // The enemy after the battle: as reported, else as carried.
  Json::Value carried = rival["carried"].isObject() ? rival["carried"] : Json::Value(Json::objectValue);
  for (const std::string& id : theirs.getMemberNames()) carried[id] = theirs[id];
  bool everyEnemyDown = true;
  for (const auto& entry : rivalTeam) {
    if (intOf(carried[key(entry.first)], "hp", ExpeditionRules::kNotFought) != 0) everyEnemyDown = false;
  }
  if (status == "success" && !everyEnemyDown)
    return c.refuse(ReplyStatus::kRefused, "a won battle leaves no enemy standing");
  if (status == "failure" && everyEnemyDown)
    return c.refuse(ReplyStatus::kRefused, "a lost battle leaves an enemy standing");

  for (const std::string& id : own.getMemberNames()) mine["heros"][id] = own[id];
  rival["carried"] = carried;
  mine["stages"][key(stage)] = stageRival(c, rival);
  if (status == "success") {
    rival = Json::Value();
    Json::Value row = c.cfg.row("SELECT * FROM pve_check_point_reward WHERE id = ?", {stage});
    for (int i = 1; i <= 2; ++i) {
      const std::string n = key(i);
      grantReward(c, intOf(row, ("item_type_" + n).c_str()), intOf(row, ("item_id_" + n).c_str()),
                  intOf(row, ("item_count_" + n).c_str()));
    }
    bumpActivity(c, "pve");
  }
  for (const std::string& id : own.getMemberNames()) replyHero(c, std::atoi(id.c_str()));
  replyAccount(c, {"golds", "pve_coins"});
  replyActivities(c);
  c.result["pve"] = pveSection(c);
  mine["last_end"]["request"] = members;
  mine["last_end"]["reply"] = c.result;
}

// "rank.get_diamond_ranking": the twenty players holding most diamonds
// (the player as of now, the others as stored).
void diamondRanking(Ctx& c) {
  constexpr int kShown = 20;
  std::vector<vserver::RankedPlayer> ranked;
  for (vserver::RankedPlayer& p : c.store.diamondRanking(kShown + 1)) {
    if (p.id != c.userId) ranked.push_back(std::move(p));
  }
  vserver::RankedPlayer me;
  me.id = c.userId;
  me.username = usernameOf(c, c.userId, c.me);
  me.nickname = textOf(c.me, "nickname");
  me.avatar = textOf(c.me, "avatar", "1");
  me.level = intOf(c.me, "user_level", 1);
  me.diamond = intOf(c.me, "diamond");
  ranked.push_back(me);
  std::sort(ranked.begin(), ranked.end(), [](const vserver::RankedPlayer& a, const vserver::RankedPlayer& b) {
    return a.diamond != b.diamond ? a.diamond > b.diamond : a.id < b.id;
  });
  Json::Value list(Json::arrayValue);
  for (size_t i = 0; i < ranked.size() && i < static_cast<size_t>(kShown); ++i) {
    const vserver::RankedPlayer& p = ranked[i];
    Json::Value e(Json::objectValue);
    e["diamond"] = p.diamond;
    e["username"] = p.username;
    e["nickname"] = p.nickname.empty() ? p.username : p.nickname;
    e["level"] = p.level;
    e["avatar"] = p.avatar.empty() ? std::string("1") : p.avatar;
    list.append(e);
  }
  c.result["ranking_list"] = list;
}

}  // namespace

// A new day's arena mail: the daily reward of the player's rank (the first
// pvp_day_rank_reward row whose rank is not below it), within
// max_reward_rank.
void onNewDay(Ctx& c) {
  const int rank = intOf(pvp(c.me), "rank");
  if (rank < 1 || rank > c.cfg.configInt("max_reward_rank", 0)) return;
  Json::Value row =
      c.cfg.row("SELECT * FROM pvp_day_rank_reward WHERE rank >= ? ORDER BY id LIMIT 1", {rank});
  if (row.isNull()) return;
  priv(c.me)["mail"]["pvp_rank"][key(nextMailId(c.me))] =
      rewardMail(row, "竞技场每日排名第" + key(rank) + "名奖励");
}

// --- arena bots ---

namespace {

constexpr int kBotTopLevel = 40;  // the best bot's heroes; the worst are level 1

// "<surname><name>" from the random-name table, distinct for the first
// surnames x names bots; a plain numbered name without that table.
std::string botNickname(const ConfigTables& cfg, int n) {
  std::vector<std::string> surnames, names;
  for (const Json::Value& r :
       cfg.rows("SELECT surname FROM user_name_change WHERE surname IS NOT NULL ORDER BY id"))
    surnames.push_back(textOf(r, "surname"));
  for (const Json::Value& r :
       cfg.rows("SELECT name FROM user_name_change WHERE name IS NOT NULL ORDER BY id"))
    names.push_back(textOf(r, "name"));
  if (surnames.empty() || names.empty() || static_cast<size_t>(n) >= surnames.size() * names.size())
    return "竞技者" + key(n + 1);
  return surnames[static_cast<size_t>(n) % surnames.size()] + names[static_cast<size_t>(n) / surnames.size()];
}

// A bot's hero: the level, star and colour of its strength (the colour
// within the hero's recipes), every skill its colour opens at the hero's
// level, nothing worn.
Json::Value botHero(const ConfigTables& cfg, int heroId, int level, int star, int colour) {
  Json::Value h = newHero(cfg, heroId);
  const int best =
      intOf(cfg.row("SELECT MAX(hero_color) AS c FROM hero_color WHERE hero_id = ?", {heroId}), "c");
  h["level"] = level;
  h["star"] = std::max(intOf(h, "star"), star);
  h["color"] = std::max(intOf(h, "color"), std::min(colour, best));
  h["skills"] = Json::Value(Json::objectValue);
  for (const Json::Value& s :
       cfg.rows("SELECT id, sequence FROM skill WHERE hero_id = ? ORDER BY sequence", {heroId})) {
    const Json::Value open =
        cfg.row("SELECT open_hero_color FROM skill_level WHERE skill_sequence = ? AND skill_level = 1",
                {intOf(s, "sequence")});
    if (intOf(open, "open_hero_color") > h["color"].asInt()) continue;
    Json::Value e(Json::objectValue);
    e["id"] = intOf(s, "id");
    e["level"] = level;
    h["skills"][key(intOf(s, "id"))] = e;
  }
  return h;
}

// Bot n of `count` (0 the strongest): strength falls evenly from the first
// to the last, from five heroes at kBotTopLevel to one hero at level 1.
Json::Value botState(const ConfigTables& cfg, const std::vector<int>& heroIds, int n, int count,
                     const std::string& username, int rank) {
  const double strength = count > 1 ? static_cast<double>(count - 1 - n) / (count - 1) : 1.0;
  const int topLevel = std::min(
      kBotTopLevel, intOf(cfg.row("SELECT MAX(hero_level) AS l FROM hero_experience"), "l", kBotTopLevel));
  const int level = 1 + static_cast<int>(std::lround(strength * (std::max(topLevel, 1) - 1)));
  const int star = 1 + static_cast<int>(std::lround(strength * 4));
  const int colour = 1 + static_cast<int>(std::lround(strength * 5));
  const size_t teamSize =
      std::min(heroIds.size(), static_cast<size_t>(1 + std::lround(strength * (kTeamSize - 1))));
  std::vector<int> pool = heroIds;
  std::mt19937 pick(static_cast<std::mt19937::result_type>(n + 1));  // the same ladder on every server
  std::shuffle(pool.begin(), pool.end(), pick);
  Json::Value s(Json::objectValue);
  s["nickname"] = botNickname(cfg, n);
  s["avatar"] = key(pool.front());
  s["user_level"] = level;
  s["diamond"] = 0;
  s["golds"] = 0;
  s["heros"] = Json::Value(Json::objectValue);
  Json::Value team(Json::arrayValue);
  for (size_t i = 0; i < teamSize; ++i) {
    s["heros"][key(pool[i])] = botHero(cfg, pool[i], level, star, colour);
    team.append(pool[i]);
  }
  Json::Value& p = priv(s);
  p["bot"] = true;
  p["username"] = username;
  Json::Value& arena = p["pvp"];
  arena["rank"] = rank;
  arena["max_rank"] = rank;
  arena["heros"] = team;
  return s;
}

}  // namespace

void seedArenaBots(vserver::GameService& service) {
  const int count = service.config().arenaBots;
  if (count <= 0) return;
  const ConfigTables& cfg = service.configTables();
  std::vector<int> heroIds;
  for (const Json::Value& r : cfg.rows("SELECT id FROM hero ORDER BY id")) heroIds.push_back(intOf(r, "id"));
  if (heroIds.empty()) {
    Log::autoLog("rules: the configuration has no heroes; no arena bots seeded");
    return;
  }
  vserver::PlayerStore& store = service.store();
  int made = 0;
  const bool ok = service.write(store, [&] {
    for (int n = 0; n < count; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%03d", vserver::PlayerStore::kBotPrefix, n + 1);
      vserver::Account existing;
      if (store.findAccount(name, &existing)) continue;
      const int64_t id = store.createAccount(name, nullptr, service.now());
      if (id < 0) return false;
      const int rank = store.maxArenaRank(-1) + 1;
      if (!store.saveState(id, botState(cfg, heroIds, n, count, name, rank))) return false;
      ++made;
    }
    return true;
  });
  if (!ok) {
    Log::autoLog("rules: the arena bots could not be seeded");
  } else if (made > 0) {
    Log::autoLog("rules: seeded %d arena bots", made);
  }
}

// The arena actions that may give a rank or swap two are of shared reach.
void registerArenaRules(std::map<std::string, Rule>& t) {
  t["pvp.get_my_pvp"] = {getMyPvp, vserver::Reach::Shared};
  t["pvp.get_rival"] = {getRival, vserver::Reach::Shared};
  t["pvp.get_top_players"] = {getTopPlayers, vserver::Reach::Shared};
  t["pvp.setup_top_heros"] = {setupTopHeros, vserver::Reach::Shared};
  t["pvp.buy_pvp_points"] = buyPvpPoints;
  t["pvp.cancel_cooldown"] = cancelCooldown;
  t["pvp.end_battle"] = {pvpEndBattle, vserver::Reach::Shared};
  t["pve.get_my_pve"] = getMyPve;
  t["pve.reset"] = resetPve;
  t["pve.get_rival"] = getPveRival;
  t["pve.end_battle"] = pveEndBattle;
  t["rank.get_diamond_ranking"] = diamondRanking;
}

}  // namespace rules
