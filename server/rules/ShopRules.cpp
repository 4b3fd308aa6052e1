// Store, exchange and draw rules: buying and refreshing the four stores,
// selling, gold, energy and skill-point purchases, and the gold, diamond and
// hot-hero draws with their free-draw cool-downs.
#include <algorithm>
#include <set>
#include <sstream>

#include "App/Log.h"
#include "Data/DB/LuckDrawDb.h"
#include "Data/DB/ShopDB.h"
#include "Data/DB/UserGuideDB.h"
#include "core/GameService.h"
#include "rules/RuleContext.h"

namespace rules {

namespace {

std::string key(int id) { return std::to_string(id); }

// Store type by store name; -1 for an unknown name.
int storeType(const std::string& name) {
  for (int type = ShopDB::kNormal; type <= ShopDB::kVip; ++type) {
    if (name == ShopDB::storeName(type)) return type;
  }
  return -1;
}

// The store the request names; null (refused) for an unknown one.
Json::Value* requestedStore(Ctx& c, std::string* name) {
  *name = textOf(c.req, "store_name");
  if (storeType(*name) < 0) {
    c.refuse(ReplyStatus::kRefused, "unknown store " + *name);
    return nullptr;
  }
  ensureStores(c);
  return &c.me["buy_items"][*name];
}

bool contains(const Json::Value& ids, int id) {
  if (!ids.isArray()) return false;
  for (const Json::Value& v : ids) {
    if (v.isInt() && v.asInt() == id) return true;
  }
  return false;
}

void replyWallet(Ctx& c) { replyAccount(c, {"golds", "diamond", "energy", "pvp_coins", "pve_coins"}); }

// "shop.buy_items": goods of the store's current group (the group the
// client shows) not bought yet, paid in gold or diamonds (currency_type 0 /
// 1), or in arena or expedition coins in those stores.
void buyItems(Ctx& c) {
  std::string name;
  Json::Value* store = requestedStore(c, &name);
  if (!store) return;
  if (intOf(c.req, "refresh_group", -1) != intOf(*store, "refresh_group"))
    return c.refuse(ReplyStatus::kRefused, "the store was refreshed meanwhile");
  std::vector<int> ids;
  if (!readIdList(c.req["store_ids"], &ids, false) || ids.empty())
    return c.refuse(ReplyStatus::kRefused, "bad store_ids");
  for (int id : ids) {
    if (!contains((*store)["store_ids"], id))
      return c.refuse(ReplyStatus::kRefused, "goods " + key(id) + " not on offer");
    if (contains((*store)["buy_ids"], id))
      return c.refuse(ReplyStatus::kRefused, "goods " + key(id) + " bought already");
    Json::Value row =
        c.cfg.row("SELECT * FROM normal_store WHERE id = ? AND store_type = ?", {id, storeType(name)});
    if (row.isNull() || catalogOf(c.cfg, intOf(row, "item_id")).empty()) {
      return c.refuse(ReplyStatus::kRefused, "unknown goods " + key(id));
    }
    const char* currency = name == "pvp"                      ? "pvp_coins"
                           : name == "pve"                    ? "pve_coins"
                           : intOf(row, "currency_type") == 1 ? "diamond"
                                                              : "golds";
    if (!spend(c, currency, intOf(row, "price"))) return;
    addToBag(c, intOf(row, "item_id"), intOf(row, "item_count"));
    (*store)["buy_ids"].append(id);
  }
  replyWallet(c);
  c.result["buy_items"] = c.me["buy_items"];
}

// "shop.refresh_store". The client asks with the group it shows for a
// restock it believes due (the scheduled one, free) and with the group after
// it for one it pays for:
// - the shown group: restocked free when a scheduled time has come (see
//   restockDue); otherwise answered as it is, with nothing spent;
// - the next group: refresh_store_diamond diamonds, then the next group;
// - any other group (the store changed meanwhile): answered as it is.
// A store of a single group is paid for unless its restock is due.
void refreshStore(Ctx& c) {
  std::string name;
  Json::Value* store = requestedStore(c, &name);
  if (!store) return;
  const int type = storeType(name);
  const int asked = intOf(c.req, "refresh_group", -1);
  const int current = intOf(*store, "refresh_group");
  const int next = nextStoreGroup(c, type, current);
  if (asked == current && restockDue(c, name)) {
    restock(c, name);
  } else if (asked == next) {
    if (!spend(c, "diamond", c.cfg.configInt("refresh_store_diamond", 20))) return;
    stockStore(c, *store, type, next);
  } else {
    Log::autoLog("rules: %s store refresh with group %d answered as it stands (group %d)", name.c_str(),
                 asked, current);
  }
  replyAccount(c, {"golds", "energy", "diamond"});
  c.result["buy_items"] = c.me["buy_items"];
}

// "shop.sell_item": each item at its price (item or equipment table).
void sellItem(Ctx& c) {
  const Json::Value& items = c.req["items"];
  if (!items.isArray() || items.empty()) return c.refuse(ReplyStatus::kRefused, "nothing to sell");
  std::map<int, long long> sold;
  long long gold = 0;
  for (const Json::Value& i : items) {
    const int id = intOf(i, "id", -1), count = intOf(i, "count", -1);
    if (count <= 0) return c.refuse(ReplyStatus::kRefused, "bad count");
    sold[id] += count;
    if (bagCount(c.me, id) < sold[id])
      return c.refuse(ReplyStatus::kRefused, "not enough of item " + key(id));
    Json::Value row = c.cfg.row("SELECT price FROM equipment WHERE id = ?", {id});
    if (row.isNull()) row = c.cfg.row("SELECT price FROM item WHERE item_id = ?", {id});
    gold += static_cast<long long>(intOf(row, "price")) * count;
  }
  for (const auto& [id, count] : sold) takeFromBag(c, id, static_cast<int>(count));
  addCurrency(c, "golds", static_cast<int>(std::min<long long>(gold, 2000000000)));
}

// "shop.buy_golds": today's purchases from the next one (the count made so
// far + 1) up to `buy_id`, each at its buy_gold row. The purchases stay
// within the day's limit (the `limit` of the VIP level's rows) and within
// the group of the first of them, and the diamonds must cover them all.
void buyGolds(Ctx& c) {
  const int made = intOf(c.me, "buy_golds_count");
  const int last = intOf(c.req, "buy_id", -1);
  const int limit = intOf(c.cfg.row("SELECT \"limit\" FROM buy_gold WHERE vip_level = ? ORDER BY id LIMIT 1",
                                    {intOf(c.me, "vip_level")}),
                          "limit");
  if (last <= made) return c.refuse(ReplyStatus::kRefused, "gold purchase " + key(last) + " made already");
  if (last > limit) return c.refuse(ReplyStatus::kRefused, "no gold purchases left today");
  Json::Value rows =
      c.cfg.rows("SELECT * FROM buy_gold WHERE id BETWEEN ? AND ? ORDER BY id", {made + 1, last});
  if (static_cast<int>(rows.size()) != last - made)
    return c.refuse(ReplyStatus::kRefused, "unknown gold purchase");
  long long cost = 0, gold = 0;
  for (const Json::Value& row : rows) {
    if (intOf(row, "group") != intOf(rows[0], "group"))
      return c.refuse(ReplyStatus::kRefused, "gold purchases of two groups at once");
    cost += intOf(row, "need_diamond");
    gold += intOf(row, "count");
  }
  if (!spend(c, "diamond", static_cast<int>(std::min<long long>(cost, 2000000000)))) return;
  addCurrency(c, "golds", static_cast<int>(std::min<long long>(gold, 2000000000)));
  c.me["buy_golds_count"] = last;
  replyAccount(c, {"buy_golds_count"});
  bumpActivity(c, "buy_golds", last - made);
  replyActivities(c);
}

// "shop.buy_energy": today's n-th purchase uses the buy_energy row n; there
// is none beyond the last row or above the VIP level.
void buyEnergy(Ctx& c) {
  Json::Value row = c.cfg.row("SELECT * FROM buy_energy WHERE id = ?", {intOf(c.me, "buy_energy_count") + 1});
  if (row.isNull() || intOf(row, "vip_level") > intOf(c.me, "vip_level")) {
    return c.refuse(ReplyStatus::kRefused, "no energy purchases left today");
  }
  if (!spend(c, "diamond", intOf(row, "need_diamond"))) return;
  addCurrency(c, "energy", intOf(row, "count"));
  c.me["buy_energy_count"] = intOf(c.me, "buy_energy_count") + 1;
  replyAccount(c, {"buy_energy_count"});
}

// "shop.buy_skill_point": the buy_skill_point row of the highest VIP level
// not above the player's.
void buySkillPoint(Ctx& c) {
  Json::Value row =
      c.cfg.row("SELECT * FROM buy_skill_point WHERE vip_level <= ? ORDER BY vip_level DESC LIMIT 1",
                {intOf(c.me, "vip_level")});
  if (row.isNull()) return c.refuse(ReplyStatus::kRefused, "skill points are not sold");
  if (intOf(c.me, "buy_skill_point_count") >= intOf(row, "limit")) {
    return c.refuse(ReplyStatus::kRefused, "no skill point purchases left today");
  }
  if (!spend(c, "diamond", intOf(row, "need_diamond"))) return;
  addCurrency(c, "skill_point", intOf(row, "count"));
  c.me["buy_skill_point_count"] = intOf(c.me, "buy_skill_point_count") + 1;
  replyAccount(c, {"buy_skill_point_count"});
}

// "shop.refresh_skill_point": the skill points regenerated up to now.
void refreshSkillPoint(Ctx& c) {
  replyAccount(c, {"skill_point"});
  c.result["skill_point_remain_seconds"] = skillPointRemainSeconds(c);
}

// --- draws ---

int drawPrice(const Ctx& c, const std::string& type) {
  return type == "diamond" ? c.cfg.configInt("luck_draw_diamon_cost", 0)
                           : c.cfg.configInt("luck_draw_gold_cost", 0);
}

const char* drawCurrency(const std::string& type) { return type == "diamond" ? "diamond" : "golds"; }

// The generator of one draw action: the service's own when no draw seed is
// set; otherwise one seeded by the seed, the player and the player's count
// of draw actions, so that a seeded server repeats each player's draws
// whatever other requests come between them.
class DrawGenerator {
 public:
  explicit DrawGenerator(Ctx& c) : shared_(c.rng) {
    const uint64_t seed = c.service.config().drawSeed;
    if (seed == 0) return;
    Json::Value& count = priv(c.me)["draw_count"];
    const uint64_t n = count.isUInt64() ? count.asUInt64() : 0;
    count = static_cast<Json::UInt64>(n + 1);
    const uint64_t user = static_cast<uint64_t>(c.userId);
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                      static_cast<uint32_t>(user), static_cast<uint32_t>(user >> 32),
                      static_cast<uint32_t>(n),    static_cast<uint32_t>(n >> 32)};
    own_.seed(seq);
    seeded_ = true;
  }
  std::mt19937& get() { return seeded_ ? own_ : shared_; }

 private:
  std::mt19937& shared_;
  std::mt19937 own_;
  bool seeded_ = false;
};

// The draw type's pool: the luck_draw rows whose draw_type is the type (a
// row without one belongs to every draw), each with its weight (1 when
// absent; rows of weight 0 or less never come).
struct DrawPool {
  Json::Value rows{Json::arrayValue};
  std::vector<int> weights;
};
DrawPool drawPool(Ctx& c, const std::string& type) {
  DrawPool pool;
  for (const Json::Value& r : c.cfg.rows("SELECT * FROM luck_draw ORDER BY id")) {
    if (r.isMember("draw_type") && textOf(r, "draw_type") != type) continue;
    const int weight = intOf(r, "weight", 1);
    if (weight <= 0) continue;
    pool.rows.append(r);
    pool.weights.push_back(weight);
  }
  return pool;
}

// One row of the pool by weight; null when the pool is empty.
Json::Value drawRow(const DrawPool& pool, std::mt19937& generator) {
  if (pool.weights.empty()) return Json::Value();
  std::discrete_distribution<Json::ArrayIndex> pick(pool.weights.begin(), pool.weights.end());
  return pool.rows[pick(generator)];
}

bool grantDraw(Ctx& c, const Json::Value& row) {
  if (row.isNull() || catalogOf(c.cfg, intOf(row, "item_id")).empty()) {
    c.refuse(ReplyStatus::kRefused, "the draw table is empty or broken");
    return false;
  }
  addToBag(c, intOf(row, "item_id"), intOf(row, "item_count"));
  return true;
}

void replyDraw(Ctx& c) {
  replyAccount(c, {"golds", "diamond"});
  bumpActivity(c, "draw");
  replyActivities(c);
}

// The guide's draws of stage 2: "newbee1" gives guide hero 1 and "newbee2"
// guide hero 2 (user_guide row 1), free, until the stage is saved. Each is
// taken once; asked again (a guide resumed after a restart), it answers the
// same hero and changes nothing.
void guideDraw(Ctx& c, const std::string& type) {
  if (intOf(c.me, "guide_complete_stage") >= 2)
    return c.refuse(ReplyStatus::kRefused, "the guide's draws are over");
  const std::vector<int> heroes = UserGuideDB::guideHeroIds(
      textOf(c.cfg.row("SELECT heros FROM user_guide WHERE id = ?", {UserGuideDB::kGuideHeroRow}), "heros"));
  const size_t k = type == "newbee1" ? 1 : 2;
  if (heroes.size() <= k || c.cfg.row("SELECT id FROM hero WHERE id = ?", {heroes[k]}).isNull())
    return c.refuse(ReplyStatus::kRefused, "no guide hero " + std::to_string(k));
  const int heroId = heroes[k];
  Json::Value& taken = priv(c.me)["guide_draws"][type];
  if (!findHero(c.me, heroId)) c.me["heros"][key(heroId)] = newHero(c.cfg, heroId);
  if (!taken.asBool()) {
    taken = true;
    bumpActivity(c, "draw");
  }
  replyHero(c, heroId);
  c.result["free_draw_count"] = intOf(c.me["draw"]["normal"], "free_draw_count");
  c.result["reward"] = 0;
  c.result["draw"] = c.me["draw"];
  replyAccount(c, {"golds", "diamond"});
  replyActivities(c);
}

// "draw.one_draw": "normal" (gold) or "diamond". A free draw needs a free
// draw left today and its cool-down (luck_draw_gold_seconds /
// luck_draw_diamond_seconds) passed, counted as LuckDrawDb does; only a
// free draw restarts the cool-down. Otherwise the draw's price. One row of
// the type's pool ("reward" is its id).
void oneDraw(Ctx& c) {
  const std::string type = textOf(c.req, "draw_type");
  if (type == "newbee1" || type == "newbee2") return guideDraw(c, type);
  if (type != "normal" && type != "diamond")
    return c.refuse(ReplyStatus::kRefused, "unknown draw type " + type);
  if (intOf(c.req, "free_draw") == 1) {
    Json::Value& d = c.me["draw"][type];
    const int cooldown =
        c.cfg.configInt(type == "diamond" ? "luck_draw_diamond_seconds" : "luck_draw_gold_seconds", 0);
    const Json::Value& last = priv(c.me)["draw_time"][type];
    if (intOf(d, "free_draw_count") < 1) return c.refuse(ReplyStatus::kRefused, "no free draw left today");
    if (last.isInt64() && LuckDrawDb::freeDrawRemaining(cooldown, c.now - last.asInt64()) > 0)
      return c.refuse(ReplyStatus::kRefused, "free draw cooling down");
    d["free_draw_count"] = intOf(d, "free_draw_count") - 1;
    d["last_draw_datetime"] = dateTimeText(c.now);
    priv(c.me)["draw_time"][type] = static_cast<Json::Int64>(c.now);
  } else if (!spend(c, drawCurrency(type), drawPrice(c, type))) {
    return;
  }
  DrawGenerator generator(c);
  Json::Value row = drawRow(drawPool(c, type), generator.get());
  if (!grantDraw(c, row)) return;
  c.result["free_draw_count"] = intOf(c.me["draw"][type], "free_draw_count");
  c.result["reward"] = intOf(row, "id");
  c.result["draw"] = c.me["draw"];
  replyDraw(c);
}

// "draw.ten_draw": ten rows of the type's pool for LuckDrawDb's ten-draw
// multiplier of single prices.
void tenDraw(Ctx& c) {
  const std::string type = textOf(c.req, "draw_type");
  if (type != "normal" && type != "diamond")
    return c.refuse(ReplyStatus::kRefused, "unknown draw type " + type);
  const int times = LuckDrawDb::tenDrawMultiplier(c.cfg.configReal("ten_draw_discount", 1.0));
  if (!spend(c, drawCurrency(type), drawPrice(c, type) * times)) return;
  DrawGenerator generator(c);
  const DrawPool pool = drawPool(c, type);
  Json::Value rewards(Json::arrayValue);
  for (int i = 0; i < 10; ++i) {
    Json::Value row = drawRow(pool, generator.get());
    if (!grantDraw(c, row)) return;
    rewards.append(intOf(row, "id"));
  }
  c.result["rewards"] = rewards;
  replyDraw(c);
}

// The day of the week on the server's clock, Monday 1 ... Sunday 7.
int weekday(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_wday == 0 ? 7 : tm.tm_wday;
}

// "draw.hot_draw": one fragment of the heroes the hot-draw panel shows
// today, for hot_hero_broken_diamond diamonds: the week's hot hero and the
// vip_luck_draw rows weekday x 3 - 2 to weekday x 3.
void hotDraw(Ctx& c) {
  if (!spend(c, "diamond", c.cfg.configInt("hot_hero_broken_diamond", 0))) return;
  std::vector<int> fragments;
  const int weekly = c.cfg.configInt("week_hot_hero_broken", 0);
  if (weekly > 0) fragments.push_back(weekly);
  const int day = weekday(c.now);
  for (const Json::Value& r :
       c.cfg.rows("SELECT hero_broken FROM vip_luck_draw WHERE id BETWEEN ? AND ? ORDER BY id",
                  {day * 3 - 2, day * 3})) {
    if (intOf(r, "hero_broken") > 0) fragments.push_back(intOf(r, "hero_broken"));
  }
  if (fragments.empty()) return c.refuse(ReplyStatus::kRefused, "no featured hero");
  DrawGenerator generator(c);
  std::uniform_int_distribution<size_t> pick(0, fragments.size() - 1);
  const int fragment = fragments[pick(generator.get())];
  if (catalogOf(c.cfg, fragment).empty()) return c.refuse(ReplyStatus::kRefused, "featured fragment unknown");
  addToBag(c, fragment, 1);
  Json::Value reward(Json::objectValue);
  reward["item_id"] = fragment;
  reward["item_count"] = 1;
  c.result["reward"] = reward;
  replyAccount(c, {"energy"});
  replyDraw(c);
}

}  // namespace

void registerShopRules(std::map<std::string, Rule>& t) {
  t["shop.buy_items"] = buyItems;
  t["shop.refresh_store"] = refreshStore;
  t["shop.sell_item"] = sellItem;
  t["shop.buy_golds"] = buyGolds;
  t["shop.buy_energy"] = buyEnergy;
  t["shop.buy_skill_point"] = buySkillPoint;
  t["shop.refresh_skill_point"] = refreshSkillPoint;
  t["draw.one_draw"] = oneDraw;
  t["draw.ten_draw"] = tenDraw;
  t["draw.hot_draw"] = hotDraw;
}

}  // namespace rules
