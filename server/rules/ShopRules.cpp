// Store, exchange and draw rules: buying and refreshing the four stores,
// selling, gold, energy and skill-point purchases, and the gold, diamond and
// hot-hero draws with their free-draw cool-downs.
#include <algorithm>
#include <set>
#include <sstream>

#include "rules/RuleContext.h"

namespace rules {

namespace {

std::string key(int id) { return std::to_string(id); }

// Store type by store name; -1 for an unknown name.
int storeType(const std::string& name) {
  const char* names[] = {"normal", "pvp", "pve", "vip"};
  for (int i = 0; i < 4; ++i) {
    if (name == names[i]) return i;
  }
  return -1;
}

// The store named by the request, at the refresh group the client shows.
Json::Value* requestedStore(Ctx& c, std::string* name) {
  *name = textOf(c.req, "store_name");
  if (storeType(*name) < 0) {
    c.refuse(ReplyStatus::kRefused, "unknown store " + *name);
    return nullptr;
  }
  Json::Value& store = c.me["buy_items"][*name];
  if (intOf(c.req, "refresh_group", -1) != intOf(store, "refresh_group")) {
    c.refuse(ReplyStatus::kRefused, "the store was refreshed meanwhile");
    return nullptr;
  }
  return &store;
}

bool contains(const Json::Value& ids, int id) {
  if (!ids.isArray()) return false;
  for (const Json::Value& v : ids) {
    if (v.isInt() && v.asInt() == id) return true;
  }
  return false;
}

void replyWallet(Ctx& c) { replyAccount(c, {"golds", "diamond", "energy", "pvp_coins", "pve_coins"}); }

// "shop.buy_items": goods of the store's current group not bought yet,
// paid in gold or diamonds (currency_type 0 / 1), or in arena or expedition
// coins in those stores.
void buyItems(Ctx& c) {
  std::string name;
  Json::Value* store = requestedStore(c, &name);
  if (!store) return;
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

// The latest scheduled refresh of the normal store at or before `now`
// ("refresh_store_time": times of day); 0 when none is configured.
std::time_t lastScheduledRefresh(const Ctx& c) {
  std::vector<int> seconds;
  std::stringstream in(c.cfg.config("refresh_store_time"));
  std::string part;
  while (std::getline(in, part, ',')) {
    int h = 0, m = 0, s = 0;
    if (std::sscanf(part.c_str(), "%d:%d:%d", &h, &m, &s) == 3) seconds.push_back(h * 3600 + m * 60 + s);
  }
  if (seconds.empty()) return 0;
  std::tm tm{};
  localtime_r(&c.now, &tm);
  const int nowOfDay = tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
  const std::time_t midnight = c.now - nowOfDay;
  std::time_t best = midnight - 86400 + *std::max_element(seconds.begin(), seconds.end());
  for (int s : seconds) {
    if (s <= nowOfDay) best = std::max(best, midnight + s);
  }
  return best;
}

// "shop.refresh_store": the store's next refresh group (cycling) with
// nothing bought. Free for the normal store once a scheduled refresh time
// has passed since its last refresh; otherwise refresh_store_diamond.
void refreshStore(Ctx& c) {
  std::string name;
  Json::Value* store = requestedStore(c, &name);
  if (!store) return;
  const int type = storeType(name);
  Json::Value& last = priv(c.me)["stores"][name];
  const bool free = name == "normal" && (!last.isInt64() || last.asInt64() < lastScheduledRefresh(c));
  if (!free && !spend(c, "diamond", c.cfg.configInt("refresh_store_diamond", 20))) return;
  std::vector<int> groups;
  for (const Json::Value& r : c.cfg.rows(
           "SELECT DISTINCT refresh_group FROM normal_store WHERE store_type = ? ORDER BY refresh_group",
           {type})) {
    groups.push_back(intOf(r, "refresh_group"));
  }
  if (groups.empty()) return c.refuse(ReplyStatus::kRefused, "the store has no goods");
  const int current = intOf(*store, "refresh_group");
  auto next = std::upper_bound(groups.begin(), groups.end(), current);
  const int group = next == groups.end() ? groups.front() : *next;
  Json::Value ids(Json::arrayValue);
  for (const Json::Value& r :
       c.cfg.rows("SELECT id FROM normal_store WHERE store_type = ? AND refresh_group = ? ORDER BY id",
                  {type, group})) {
    ids.append(intOf(r, "id"));
  }
  (*store)["refresh_group"] = group;
  (*store)["store_ids"] = ids;
  (*store)["buy_ids"] = Json::Value(Json::arrayValue);
  last = static_cast<Json::Int64>(c.now);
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

// "shop.buy_golds": the buy_gold row buy_id, within the VIP level and the
// row's daily limit.
void buyGolds(Ctx& c) {
  Json::Value row = c.cfg.row("SELECT * FROM buy_gold WHERE id = ?", {intOf(c.req, "buy_id", -1)});
  if (row.isNull()) return c.refuse(ReplyStatus::kRefused, "unknown gold purchase");
  if (intOf(row, "vip_level") > intOf(c.me, "vip_level"))
    return c.refuse(ReplyStatus::kRefused, "VIP level too low");
  if (intOf(c.me, "buy_golds_count") >= intOf(row, "limit"))
    return c.refuse(ReplyStatus::kRefused, "no gold purchases left today");
  if (!spend(c, "diamond", intOf(row, "need_diamond"))) return;
  addCurrency(c, "golds", intOf(row, "count"));
  c.me["buy_golds_count"] = intOf(c.me, "buy_golds_count") + 1;
  replyAccount(c, {"buy_golds_count"});
  bumpActivity(c, "buy_golds");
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

// "shop.buy_skill_point": the VIP level's tier allows "id" purchases a
// day; the n-th of the day costs need_diamond and gives count of row n.
void buySkillPoint(Ctx& c) {
  Json::Value tier = skillPointTier(c);
  if (tier.isNull()) return c.refuse(ReplyStatus::kRefused, "skill points are not sold");
  const int bought = intOf(c.me, "buy_skill_point_count");
  if (bought >= intOf(tier, "id")) {
    return c.refuse(ReplyStatus::kRefused, "no skill point purchases left today");
  }
  Json::Value price = c.cfg.row("SELECT need_diamond, count FROM buy_skill_point WHERE id = ?", {bought + 1});
  if (price.isNull()) return c.refuse(ReplyStatus::kRefused, "no skill point purchases left today");
  if (!spend(c, "diamond", intOf(price, "need_diamond"))) return;
  addCurrency(c, "skill_point", intOf(price, "count"));
  c.me["buy_skill_point_count"] = bought + 1;
  replyAccount(c, {"buy_skill_point_count"});
  c.result["skill_point_remain_seconds"] = skillPointRemainSeconds(c);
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

// One luck_draw row chosen uniformly; null when the table is empty.
Json::Value drawRow(Ctx& c) {
  Json::Value rows = c.cfg.rows("SELECT id, item_type, item_id, item_count FROM luck_draw ORDER BY id");
  if (rows.empty()) return Json::Value();
  std::uniform_int_distribution<Json::ArrayIndex> pick(0, rows.size() - 1);
  return rows[pick(c.rng)];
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

// "draw.one_draw": a free draw when one is left today and the cool-down
// (luck_draw_gold_seconds / luck_draw_diamond_seconds) has passed, else the
// price. The guide's draws "newbee1" and "newbee2" are free, once each,
// while the guide runs.
void oneDraw(Ctx& c) {
  const std::string type = textOf(c.req, "draw_type");
  const bool guide = type == "newbee1" || type == "newbee2";
  if (type != "normal" && type != "diamond" && !guide)
    return c.refuse(ReplyStatus::kRefused, "unknown draw type " + type);
  if (guide) {
    Json::Value& done = priv(c.me)["guide_draws"][type];
    if (intOf(c.me, "complete_user_guide") != 0 || done.asBool())
      return c.refuse(ReplyStatus::kRefused, "guide draw taken");
    done = true;
  } else if (intOf(c.req, "free_draw") == 1) {
    Json::Value& d = c.me["draw"][type];
    const int cooldown =
        c.cfg.configInt(type == "diamond" ? "luck_draw_diamond_seconds" : "luck_draw_gold_seconds", 0);
    const Json::Value& last = priv(c.me)["draw_time"][type];
    if (intOf(d, "free_draw_count") < 1) return c.refuse(ReplyStatus::kRefused, "no free draw left today");
    if (last.isInt64() && c.now - last.asInt64() < cooldown)
      return c.refuse(ReplyStatus::kRefused, "free draw cooling down");
    d["free_draw_count"] = intOf(d, "free_draw_count") - 1;
    d["last_draw_datetime"] = dateTimeText(c.now);
    priv(c.me)["draw_time"][type] = static_cast<Json::Int64>(c.now);
  } else if (!spend(c, drawCurrency(type), drawPrice(c, type))) {
    return;
  }
  Json::Value row = drawRow(c);
  if (!grantDraw(c, row)) return;
  const std::string kind = guide ? "normal" : type;
  c.result["free_draw_count"] = intOf(c.me["draw"][kind], "free_draw_count");
  c.result["reward"] = intOf(row, "id");
  c.result["draw"] = c.me["draw"];
  replyDraw(c);
}

// "draw.ten_draw": ten rows for the price of int(ten_draw_discount x 10)
// single draws.
void tenDraw(Ctx& c) {
  const std::string type = textOf(c.req, "draw_type");
  if (type != "normal" && type != "diamond")
    return c.refuse(ReplyStatus::kRefused, "unknown draw type " + type);
  const int times = static_cast<int>(c.cfg.configReal("ten_draw_discount", 1.0) * 10 + 1e-9);
  if (!spend(c, drawCurrency(type), drawPrice(c, type) * times)) return;
  Json::Value rewards(Json::arrayValue);
  for (int i = 0; i < 10; ++i) {
    Json::Value row = drawRow(c);
    if (!grantDraw(c, row)) return;
    rewards.append(intOf(row, "id"));
  }
  c.result["rewards"] = rewards;
  replyDraw(c);
}

// "draw.hot_draw": one fragment of a featured hero (the week's hot hero or
// a vip_luck_draw row) for hot_hero_broken_diamond diamonds.
void hotDraw(Ctx& c) {
  if (!spend(c, "diamond", c.cfg.configInt("hot_hero_broken_diamond", 0))) return;
  std::vector<int> fragments;
  const int weekly = c.cfg.configInt("week_hot_hero_broken", 0);
  if (weekly > 0) fragments.push_back(weekly);
  for (const Json::Value& r : c.cfg.rows("SELECT hero_broken FROM vip_luck_draw ORDER BY id")) {
    if (intOf(r, "hero_broken") > 0) fragments.push_back(intOf(r, "hero_broken"));
  }
  if (fragments.empty()) return c.refuse(ReplyStatus::kRefused, "no featured hero");
  std::uniform_int_distribution<size_t> pick(0, fragments.size() - 1);
  const int fragment = fragments[pick(c.rng)];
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
