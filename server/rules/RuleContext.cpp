// Shared helpers of the rule families. Sections: time, account (daily reset,
// energy and skill points, experience, currencies), heroes, bag, rewards,
// activities and tasks, reply sections, other players.
#include "rules/RuleContext.h"

#include <algorithm>
#include <set>

#include "App/Log.h"
#include "Data/DB/HeroHitPoints.h"
#include "Data/DB/ItemDB.h"
#include "Data/DB/ShopDB.h"

namespace rules {

namespace {

std::string key(int id) { return std::to_string(id); }

std::tm localTime(std::time_t t) {
  // localtime_r fills a local tm; plain localtime shares one buffer, which rules running beside
  // each other could overwrite.
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

// Daily activity sections: reply key and activity number, in reply order.
struct ActivityKind {
  const char* key;
  int number;
};
const ActivityKind kActivities[] = {
    {"buy_golds", 10},    {"draw", 7}, {"pve", 4},         {"gift_energy", 12}, {"hard", 1},
    {"normal", 0},        {"pvp", 9},  {"time_walker", 2}, {"trial", 3},        {"upgrade_equipment", 6},
    {"upgrade_skill", 5},
};

// The floor of 1 keeps a zero or negative configuration value from becoming the divisor in
// regenerate() and remainSeconds().
int energyInterval(const Ctx& c) { return std::max(1, c.cfg.configInt("energy_automatic_add", 360)); }
int skillPointInterval(const Ctx& c) {
  return std::max(1, c.cfg.configInt("skill_point_automatic_add", 300));
}
}  // namespace

// Picks the row with the highest vip_level the player has reached. Null when no row qualifies,
// which skillPointCap() turns into its default of 10.
Json::Value skillPointTier(const Ctx& c) {
  return c.cfg.row(
      "SELECT id, \"limit\" FROM buy_skill_point WHERE vip_level <= ? ORDER BY vip_level DESC LIMIT 1",
      {intOf(c.me, "vip_level")});
}

namespace {

// Free points stop at the tier's limit (10 when skill points are not sold).
int skillPointCap(const Ctx& c) { return intOf(skillPointTier(c), "limit", 10); }

// Regenerates `member` by one point per `interval` seconds since the time in
// `timeMember`, up to `cap`.
void regenerate(Json::Value& me, const char* member, const char* timeMember, int cap, int interval,
                std::time_t now) {
  // Adds the whole intervals that have passed and moves the clock on by just those, so a started
  // interval is not lost. With value 10, cap 60, interval 360 and 800 seconds elapsed, 2 points
  // are gained, the value becomes 12 and the clock moves 720 seconds, leaving 80 towards the next
  // point.
  Json::Value& times = me["private"];
  int value = intOf(me, member);
  Json::Int64 since = times[timeMember].isInt64() ? times[timeMember].asInt64() : now;
  // A value already above the cap, for instance after a level-up bonus, is left alone and not cut
  // down. A time in the future restarts at now, as it would otherwise yield a negative gain.
  if (value >= cap || since > now) {
    times[timeMember] = static_cast<Json::Int64>(now);
    return;
  }
  Json::Int64 gained = (now - since) / interval;
  // The sum is compared in 64 bits before gained is narrowed to int, so a very long absence ends
  // at the cap and cannot overflow.
  if (value + gained >= cap) {
    me[member] = cap;
    times[timeMember] = static_cast<Json::Int64>(now);
  } else {
    me[member] = value + static_cast<int>(gained);
    times[timeMember] = since + gained * interval;
  }
}

int remainSeconds(const Json::Value& me, const char* member, const char* timeMember, int cap, int interval,
                  std::time_t now) {
  // Call it after regenerate(), which leaves a start time no later than now. 800 seconds into
  // intervals of 360 gives 360 - 80 = 280; exactly on a boundary it gives the full interval, so 0
  // means that the value is at its cap.
  if (intOf(me, member) >= cap) return 0;
  const Json::Value& t = me["private"][timeMember];
  Json::Int64 since = t.isInt64() ? t.asInt64() : now;
  return static_cast<int>(interval - (now - since) % interval);
}

}  // namespace

int activityNumber(const std::string& key) {
  for (const ActivityKind& a : kActivities) {
    if (key == a.key) return a.number;
  }
  return -1;
}

std::vector<std::string> activityKeys() {
  std::vector<std::string> keys;
  for (const ActivityKind& a : kActivities) keys.push_back(a.key);
  return keys;
}

Json::Value activitySection(const ConfigTables& cfg, const std::string& key) {
  Json::Value d(Json::objectValue);
  d["action_name"] = key;
  d["done_count"] = 0;
  d["get_reward"] = false;
  d["max_count"] =
      intOf(cfg.row("SELECT count FROM daily_reward WHERE action = ?", {activityNumber(key)}), "count");
  d["last_get_reward_datetime"] = "";
  return d;
}

// Creates the section on first use and returns a reference into the player's state, so writing
// through it changes the state directly.
Json::Value& activity(Ctx& c, const std::string& key) {
  Json::Value& d = c.me["daily_action_reward"][key];
  if (!d.isObject()) d = activitySection(c.cfg, key);
  return d;
}

std::string dateText(std::time_t t) {
  std::tm tm = localTime(t);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return buf;
}

std::string dateTimeText(std::time_t t) {
  std::tm tm = localTime(t);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::string timeOfDayText(std::time_t t) {
  std::tm tm = localTime(t);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

int daysInMonth(std::time_t t) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const std::tm tm = localTime(t);
  const int year = tm.tm_year + 1900;
  // Century years are leap years only when divisible by 400: 2000 has 29 February days, 1900 has
  // 28. tm_mon counts from 0, so 1 is February.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[tm.tm_mon] + (tm.tm_mon == 1 && leap ? 1 : 0);
}

// --- account ---

int energyCap(const Ctx& c) {
  Json::Value row =
      c.cfg.row("SELECT energy_base_uplimit FROM user_level WHERE id = ?", {intOf(c.me, "user_level", 1)});
  return intOf(row, "energy_base_uplimit", 100);
}

int energyRemainSeconds(const Ctx& c) {
  return remainSeconds(c.me, "energy", "energy_time", energyCap(c), energyInterval(c), c.now);
}

int skillPointRemainSeconds(const Ctx& c) {
  return remainSeconds(c.me, "skill_point", "skill_point_time", skillPointCap(c), skillPointInterval(c),
                       c.now);
}

const char* storeName(int storeType) { return ShopDB::storeName(storeType); }

Json::Value storeSection(const ConfigTables& cfg, int storeType) {
  Json::Value s(Json::objectValue);
  // MIN without matching rows still returns one row, holding NULL. The column is then absent from
  // the object and the group falls back to 0.
  Json::Value first =
      cfg.row("SELECT MIN(refresh_group) AS g FROM normal_store WHERE store_type = ?", {storeType});
  s["refresh_group"] = intOf(first, "g", 0);
  s["buy_ids"] = Json::Value(Json::arrayValue);
  s["store_ids"] = Json::Value(Json::arrayValue);
  for (const Json::Value& r :
       cfg.rows("SELECT id FROM normal_store WHERE store_type = ? AND refresh_group = ? ORDER BY id",
                {storeType, s["refresh_group"].asInt()})) {
    s["store_ids"].append(intOf(r, "id"));
  }
  return s;
}

void ensureStores(Ctx& c) {
  Json::Value& stamps = priv(c.me)["stores"];
  for (int type = 0; type < 4; ++type) {
    Json::Value& s = c.me["buy_items"][storeName(type)];
    if (!s.isObject()) s = storeSection(c.cfg, type);
    // a store first seen now restocks at its next scheduled time
    if (!stamps[storeName(type)].isInt64()) stamps[storeName(type)] = static_cast<Json::Int64>(c.now);
  }
}

namespace {

int storeTypeOf(const std::string& store) {
  for (int type = ShopDB::kNormal; type <= ShopDB::kVip; ++type) {
    if (store == ShopDB::storeName(type)) return type;
  }
  return -1;
}

// The first scheduled restock of the store strictly after `since`; 0 when
// the store has no schedule.
std::time_t nextRestockAfter(const Ctx& c, int type, std::time_t since) {
  // Works on the local second of the day and turns the result back into a full time. For example,
  // second 45030 becomes 12:30:30.
  const std::vector<int> times = ShopDB::restockTimes(type, c.cfg.config("refresh_store_time"));
  std::tm tm = localTime(since);
  bool tomorrow = false;
  const int second = ShopDB::nextRestock(times, tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec, &tomorrow);
  if (second < 0) return 0;
  // mktime normalises a day past the end of the month, so 32 January becomes 1 February. With
  // tm_isdst at -1 it works out daylight saving for the new date and does not reuse the flag of
  // `since`.
  tm.tm_mday += tomorrow ? 1 : 0;
  tm.tm_hour = second / 3600;
  tm.tm_min = second % 3600 / 60;
  tm.tm_sec = second % 60;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

}  // namespace

// Looks for the next scheduled time after the last stamp, not after now, so one that passed while
// the player was away still counts. Up to kRestockGraceSeconds before the scheduled time the store
// already counts as due. An unknown store or one without a schedule is never due.
bool restockDue(Ctx& c, const std::string& store) {
  const int type = storeTypeOf(store);
  if (type < 0) return false;
  ensureStores(c);
  const std::time_t last = static_cast<std::time_t>(priv(c.me)["stores"][store].asInt64());
  const std::time_t next = nextRestockAfter(c, type, last);
  return next > 0 && next <= c.now + kRestockGraceSeconds;
}

int nextStoreGroup(const Ctx& c, int storeType, int current) {
  const Json::Value highest =
      c.cfg.row("SELECT MAX(refresh_group) AS g FROM normal_store WHERE store_type = ?", {storeType});
  return ShopDB::nextRefreshGroup(current, intOf(highest, "g", 0));
}

// Replaces the offer as a whole: group, ids and purchases change together, so buy_ids never refers
// to an earlier stock. The stamp is left to the caller.
void stockStore(Ctx& c, Json::Value& store, int storeType, int group) {
  Json::Value ids(Json::arrayValue);
  for (const Json::Value& r :
       c.cfg.rows("SELECT id FROM normal_store WHERE store_type = ? AND refresh_group = ? ORDER BY id",
                  {storeType, group})) {
    ids.append(intOf(r, "id"));
  }
  store["refresh_group"] = group;
  store["store_ids"] = ids;
  store["buy_ids"] = Json::Value(Json::arrayValue);
}

// Does not check whether a restock is due; that is restockDue()'s part. It moves on by one group
// however many scheduled times have passed.
void restock(Ctx& c, const std::string& store) {
  const int type = storeTypeOf(store);
  if (type < 0) return;
  ensureStores(c);
  Json::Value& stamp = priv(c.me)["stores"][store];
  // a restock a little ahead of its time covers that time
  const std::time_t due = nextRestockAfter(c, type, static_cast<std::time_t>(stamp.asInt64()));
  Json::Value& section = c.me["buy_items"][store];
  stockStore(c, section, type, nextStoreGroup(c, type, intOf(section, "refresh_group")));
  // With a restock due at 21:00:00 and made at 20:59:50, the stamp becomes 21:00:00, and the next
  // search, strictly after it, finds the following time. Stamped with now, the same restock would
  // be due twice. Made late, or without a schedule (due is 0), it is stamped with now.
  stamp = static_cast<Json::Int64>(std::max(c.now, due));
}

void restockDueStores(Ctx& c) {
  for (int type = ShopDB::kNormal; type <= ShopDB::kVip; ++type) {
    if (restockDue(c, storeName(type))) restock(c, storeName(type));
  }
}

// Regeneration comes before the remaining seconds, which are computed from the values and clocks
// it updates. Everything down to the day check runs at each call; the rest runs once per local
// date. An absence of several days gives a single reset, and onNewDay() is called once for it.
void normalize(Ctx& c) {
  ensureStores(c);
  upgradeTasks(c.cfg, c.me);
  regenerate(c.me, "energy", "energy_time", energyCap(c), energyInterval(c), c.now);
  regenerate(c.me, "skill_point", "skill_point_time", skillPointCap(c), skillPointInterval(c), c.now);
  c.me["energy_remain_seconds"] = energyRemainSeconds(c);
  c.me["skill_point_remain_seconds"] = skillPointRemainSeconds(c);
  const std::string today = dateText(c.now);
  Json::Value& p = priv(c.me);
  if (textOf(p, "day") == today) return;
  // a new day: today's counters start again
  const bool firstDay = !p.isMember("day");
  p["day"] = today;
  c.me["buy_golds_count"] = 0;
  c.me["buy_energy_count"] = 0;
  c.me["buy_skill_point_count"] = 0;
  // Going through activity() also creates sections the state does not have yet, so each listed
  // activity starts the day with a complete entry.
  for (const ActivityKind& a : kActivities) {
    Json::Value& d = activity(c, a.key);
    d["done_count"] = 0;
    d["get_reward"] = false;
  }
  for (const char* kind : {"normal", "hard", "time_walker", "trial"}) {
    Json::Value& levels = c.me["check_point"][kind];
    if (!levels.isObject()) levels = Json::Value(Json::objectValue);
    // Only the count is cleared. The entry itself must stay, because checkPointTaskDone() takes
    // its presence as the sign that the check point was passed.
    for (const std::string& id : levels.getMemberNames()) levels[id]["count"] = 0;
  }
  Json::Value& pvp = p["pvp"];
  // The daily allowances are set, not added to, so what was left unused yesterday does not carry
  // over.
  pvp["free_battle_count"] = c.cfg.configInt("free_pvp_point", 5);
  pvp["buy_count"] = 0;
  p["pve"]["remain_reset_count"] = c.cfg.configInt("pve_reset_count", 1);
  c.me["draw"]["normal"]["free_draw_count"] = c.cfg.configInt("luck_draw_gold_free_count", 5);
  c.me["draw"]["diamond"]["free_draw_count"] = c.cfg.configInt("luck_draw_diamond_free_count", 1);
  c.me["draw"]["vip11"]["free_draw_count"] = 0;
  if (firstDay) {
    onFirstDay(c);
  } else {
    onNewDay(c);
  }
}

// Looks the name up in the account store once and keeps it in the player's private section. A
// failed lookup returns an empty text and stores no name, so the next call tries again.
std::string usernameOf(Ctx& c, int64_t accountId, Json::Value& player) {
  Json::Value& p = priv(player);
  if (!p["username"].isString()) {
    std::string name;
    if (!c.store.accountName(accountId, &name)) return "";
    p["username"] = name;
  }
  return p["username"].asString();
}

Json::Value& priv(Json::Value& me) {
  Json::Value& p = me["private"];
  if (!p.isObject()) p = Json::Value(Json::objectValue);
  return p;
}

// One grant can raise several levels. With needs of 100 at level 1 and 150 at level 2, 270 points
// on an empty level 1 leave 170 at level 2, then 20 at level 3. A negative amount counts as 0.
void addUserExp(Ctx& c, int amount) {
  int level = intOf(c.me, "user_level", 1);
  int exp = intOf(c.me, "user_exp") + std::max(0, amount);
  for (;;) {
    Json::Value row = c.cfg.row("SELECT need_experience FROM user_level WHERE id = ?", {level});
    Json::Value next = c.cfg.row("SELECT add_energy FROM user_level WHERE id = ?", {level + 1});
    int need = intOf(row, "need_experience");
    // Without a row for the next level the loop ends and the surplus experience is kept, unlike
    // addHeroExp(), which cuts it at the cap.
    if (need <= 0 || exp < need || next.isNull()) break;
    exp -= need;
    ++level;
    // The bonus is that of the level just reached, added once per level. addCurrency() does not
    // look at energyCap(), so energy may end up above it.
    addCurrency(c, "energy", intOf(next, "add_energy"));
  }
  c.me["user_exp"] = exp;
  c.me["user_level"] = level;
  replyAccount(c, {"user_exp", "user_level", "energy"});
}

void replyAccount(Ctx& c, std::initializer_list<const char*> keys) {
  for (const char* k : keys) c.result[k] = intOf(c.me, k);
}

// A refused call changes nothing itself, but earlier ones stay applied in c.me. upgradeSkill()
// takes the skill point before the gold: when the gold is short, it is the refusal that makes the
// service drop the point already taken. A negative amount is refused because subtracting it would
// add currency.
bool spend(Ctx& c, const char* currency, int amount) {
  if (amount < 0 || intOf(c.me, currency) < amount) {
    c.refuse(ReplyStatus::kRefused, std::string("not enough ") + currency);
    return false;
  }
  // normalize() keeps the regeneration clock at "now" while a value is at
  // its cap, so spending from the cap starts the clock here
  c.me[currency] = intOf(c.me, currency) - amount;
  c.result[currency] = intOf(c.me, currency);
  return true;
}

void addCurrency(Ctx& c, const char* currency, int amount) {
  // The 64-bit sum is clamped to 0..2000000000, which fits an int: 1999999000 + 5000 ends at
  // 2000000000. A negative amount stops at 0 without a refusal, so costs belong in spend().
  long long v = static_cast<long long>(intOf(c.me, currency)) + amount;
  c.me[currency] = static_cast<int>(std::min<long long>(std::max<long long>(v, 0), 2000000000));
  c.result[currency] = intOf(c.me, currency);
}

// --- heroes ---

Json::Value* findHero(Json::Value& me, int heroId) {
  // Membership is tested before indexing, because operator[] on a mutable object would create an
  // empty hero under an unknown id. The pointer leads into the state, so edits through it are the
  // player's own.
  Json::Value& heros = me["heros"];
  if (!heros.isObject() || !heros.isMember(key(heroId))) return nullptr;
  return &heros[key(heroId)];
}

// Only builds the hero; the caller must put it under "heros", as createHero() does.
Json::Value newHero(const ConfigTables& cfg, int heroId) {
  Json::Value h(Json::objectValue);
  h["id"] = heroId;
  h["level"] = 1;
  h["exp"] = 0;
  // a hero whose first star must be raised starts at star 0
  Json::Value first = cfg.row("SELECT 1 FROM mixin_hero_star WHERE hero_id = ? AND hero_star = 1", {heroId});
  h["star"] = first.isNull() ? 1 : 0;
  Json::Value colour = cfg.row("SELECT MIN(hero_color) AS c FROM hero_color WHERE hero_id = ?", {heroId});
  h["color"] = intOf(colour, "c", 1);
  h["skills"] = Json::Value(Json::objectValue);
  for (const Json::Value& s :
       cfg.rows("SELECT id, sequence FROM skill WHERE hero_id = ? ORDER BY sequence", {heroId})) {
    Json::Value open =
        cfg.row("SELECT open_hero_color FROM skill_level WHERE skill_sequence = ? AND skill_level = 1",
                {intOf(s, "sequence")});
    // Skills whose slot opens at a later colour are left out here; upgradeColor() adds them when
    // the hero gets there.
    if (intOf(open, "open_hero_color") <= h["color"].asInt()) {
      Json::Value e(Json::objectValue);
      e["id"] = intOf(s, "id");
      e["level"] = 1;
      h["skills"][key(intOf(s, "id"))] = e;
    }
  }
  Json::Value wear(Json::arrayValue);
  // An empty slot is a null element, so the array keeps six entries and index slot - 1 stays
  // valid.
  for (int i = 0; i < 6; ++i) wear.append(Json::Value());
  h["wear"] = wear;
  return h;
}

// The player's level limits the hero's, through user_level.hero_level or, when that is absent, the
// player's level itself. Changes only the hero passed in; callers send it with replyHero().
void addHeroExp(Ctx& c, Json::Value& hero, int amount) {
  Json::Value cap =
      c.cfg.row("SELECT hero_level FROM user_level WHERE id = ?", {intOf(c.me, "user_level", 1)});
  const int maxLevel = intOf(cap, "hero_level", intOf(c.me, "user_level", 1));
  int level = intOf(hero, "level", 1);
  int exp = intOf(hero, "exp") + std::max(0, amount);
  for (;;) {
    Json::Value row =
        c.cfg.row("SELECT need_experience, next_level FROM hero_experience WHERE hero_level = ?", {level});
    int need = intOf(row, "need_experience");
    int next = intOf(row, "next_level");
    if (next == 0 || level >= maxLevel || need <= 0) {
      // at the cap the experience stops just short of the next level
      if (need > 0) exp = std::min(exp, need - 1);
      break;
    }
    if (exp < need) break;
    exp -= need;
    level = next;
  }
  hero["level"] = level;
  hero["exp"] = exp;
}

// Builds a complete copy whatever the stored hero lacks: missing numbers become 0, missing skills
// an empty object and missing wear six empty slots. replyHero() and playerObject() both rely on
// this shape.
Json::Value heroSection(const Json::Value& hero) {
  Json::Value h(Json::objectValue);
  for (const char* k : {"id", "level", "exp", "star", "color"}) h[k] = intOf(hero, k);
  h["skills"] = hero["skills"].isObject() ? hero["skills"] : Json::Value(Json::objectValue);
  Json::Value wear(Json::arrayValue);
  for (int i = 0; i < 6; ++i) wear.append(hero["wear"].isArray() ? hero["wear"][i] : Json::Value());
  h["wear"] = wear;
  return h;
}

namespace {

double numberOf(const Json::Value& row, const char* column) {
  const Json::Value& v = row[column];
  return v.isNumeric() ? v.asDouble() : 0.0;
}

}  // namespace

// Sums the hero's own hit points from base, star growth, level and colour, then adds what the worn
// pieces give. A missing row or column counts as 0.
int heroMaxHp(const ConfigTables& cfg, const Json::Value& hero) {
  const int id = intOf(hero, "id"), star = intOf(hero, "star"), level = intOf(hero, "level");
  const Json::Value base = cfg.row("SELECT health_point FROM hero WHERE id = ?", {id});
  const Json::Value growth =
      cfg.row("SELECT strong_up FROM hero_star WHERE hero_id = ? AND star = ?", {id, star});
  const Json::Value quality =
      cfg.row("SELECT health_point FROM hero_color_seven WHERE hero_id = ? AND color = ?",
              {id, intOf(hero, "color")});
  double equipment = 0;
  if (hero["wear"].isArray()) {
    for (const Json::Value& worn : hero["wear"]) {
      if (!worn.isObject()) continue;
      const int equipId = intOf(worn, "id");
      const Json::Value piece = cfg.row("SELECT health_point, color FROM equipment WHERE id = ?", {equipId});
      const int colour = intOf(piece, "color");
      // The factor stays 1 for colours that cannot gain stars; for the others it comes from the
      // equipment_up row of the piece's present star.
      double times = 1;
      if (HeroHitPoints::canEquipGainStars(colour)) {
        times = numberOf(
            cfg.row("SELECT add_property_times FROM equipment_up WHERE equipment_id = ? AND star = ?",
                    {equipId, intOf(worn, "star")}),
            "add_property_times");
      }
      // The running total goes in and the new total comes back, so the result is assigned and not
      // added again.
      equipment = HeroHitPoints::addEquipValue(equipment, numberOf(piece, "health_point"), colour, times);
    }
  }
  const double total = HeroHitPoints::base(numberOf(base, "health_point"), numberOf(growth, "strong_up"),
                                           level, numberOf(quality, "health_point"));
  return HeroHitPoints::maxHp(total + equipment);
}

void replyHero(Ctx& c, int heroId) {
  if (Json::Value* h = findHero(c.me, heroId)) c.result["heros"][key(heroId)] = heroSection(*h);
}

// --- bag ---

namespace {

// The bag sections heldCatalog() searches. A section that catalogOf() can return must be listed
// here too, or items stored in it would count as not held.
const char* const kCatalogs[] = {"equipment", "equipment_broken", "hero_broken",
                                 "page",      "page_broken",      "supply"};

// The catalogue the bag holds the item under; empty when not held.
std::string heldCatalog(const Json::Value& me, int itemId) {
  const Json::Value& bag = me["package"];
  for (const char* catalog : kCatalogs) {
    if (bag[catalog].isObject() && bag[catalog].isMember(key(itemId))) return catalog;
  }
  return "";
}

}  // namespace

int bagCount(const Json::Value& me, int itemId) {
  const std::string catalog = heldCatalog(me, itemId);
  return catalog.empty() ? 0 : intOf(me["package"][catalog][key(itemId)], "count");
}

std::string catalogOf(const ConfigTables& cfg, int itemId) {
  // Equipment is looked up first, so an id present in both tables belongs to equipment. The empty
  // text for an unknown id lets mixin() refuse before anything is spent.
  if (!cfg.row("SELECT id FROM equipment WHERE id = ?", {itemId}).isNull()) return "equipment";
  Json::Value item = cfg.row("SELECT type FROM item WHERE item_id = ?", {itemId});
  if (item.isNull()) return "";
  return ItemDB::getCatalogueName(intOf(item, "type", ItemDB::SUPPLY));
}

// Sets an absolute count and is the step through which takeFromBag() and addToBag() write. The
// section already holding the item wins over the configured one, so a stack is not split between
// two sections.
void setBag(Ctx& c, int itemId, int count) {
  std::string catalog = heldCatalog(c.me, itemId);
  if (catalog.empty()) catalog = catalogOf(c.cfg, itemId);
  if (catalog.empty()) {
    Log::autoLog("rules: item %d is neither an item nor an equipment; not put in the bag", itemId);
    return;
  }
  Json::Value& section = c.me["package"][catalog];
  if (!section.isObject()) section = Json::Value(Json::objectValue);
  Json::Value entry(Json::objectValue);
  entry["id"] = itemId;
  entry["count"] = std::max(0, count);
  if (count <= 0) {
    section.removeMember(key(itemId));
  } else {
    section[key(itemId)] = entry;
  }
  // The reply gets the entry even when it was just removed from the bag. Its count of 0 is how the
  // client learns that the item is gone.
  c.result["package"][catalog][key(itemId)] = entry;
}

bool takeFromBag(Ctx& c, int itemId, int count) {
  const int have = bagCount(c.me, itemId);
  // A negative count is refused because have - count would then add items.
  if (count < 0 || have < count) {
    c.refuse(ReplyStatus::kRefused, "not enough of item " + key(itemId));
    return false;
  }
  setBag(c, itemId, have - count);
  return true;
}

void addToBag(Ctx& c, int itemId, int count) {
  long long total = static_cast<long long>(bagCount(c.me, itemId)) + std::max(0, count);
  setBag(c, itemId, static_cast<int>(std::min<long long>(total, 2000000000)));
}

// --- rewards ---

void grantReward(Ctx& c, int type, int itemId, int count, const std::vector<int>& heroIds) {
  // An empty reward is skipped without a refusal. itemId matters only to the types that go to the
  // bag, heroIds only to type 2.
  if (count <= 0) return;
  switch (type) {
    case 0:
      addCurrency(c, "golds", count);
      break;
    case 1:
      addUserExp(c, count);
      break;
    case 2:
      // Each listed hero gets the full count; it is not divided among them. Ids the player does
      // not own are passed over.
      for (int id : heroIds) {
        if (Json::Value* h = findHero(c.me, id)) {
          addHeroExp(c, *h, count);
          replyHero(c, id);
        }
      }
      break;
    case 9:
      addCurrency(c, "diamond", count);
      break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
      // These types share one path: the section follows from the item id, not from the reward
      // type.
      addToBag(c, itemId, count);
      break;
    default:
      // An unknown type is logged and the rule goes on, so the other rewards of the same action
      // still arrive.
      Log::autoLog("rules: reward type %d (item %d) is unknown; not granted", type, itemId);
      break;
  }
}

// --- activities and tasks ---

void bumpActivity(Ctx& c, const std::string& k, int by) {
  // Counts in the state only and does not stop at max_count. The rule must call replyActivities()
  // afterwards for the client to see it.
  Json::Value& d = activity(c, k);
  d["done_count"] = intOf(d, "done_count") + by;
}

void replyActivities(Ctx& c) {
  for (const ActivityKind& a : kActivities) activity(c, a.key);
  c.result["daily_action_reward"] = c.me["daily_action_reward"];
}

namespace {

constexpr const char* kCheckPointKinds[] = {"normal", "hard"};  // by check point type
constexpr int kTasksVersion = 2;                                // "private"."tasks_version"
// Each pair is a member of "task_rewards" and the table of its chain. SQLite cannot bind a table
// name as a parameter, so these constants are joined into the query text.
constexpr const char* kChainTables[][2] = {
    {"hero_color", "task_hero_color"}, {"hero_count", "task_hero_count"}, {"user_level", "task_user_level"}};
// Chains are short; a next_id loop in broken content stops here.
constexpr int kMaxChainSteps = 10000;

// The first task of a check point kind: the kind's first check point, when
// it has a task row; 0 when not.
int firstCheckPointTask(const ConfigTables& cfg, int type) {
  const int id =
      intOf(cfg.row("SELECT id FROM check_point WHERE type = ? AND required_id = 0", {type}), "id");
  return cfg.row("SELECT id FROM task_check_point_reward WHERE id = ?", {id}).isNull() ? 0 : id;
}

Json::Value checkPointTask(const ConfigTables& cfg, int taskId) {
  Json::Value t(Json::objectValue);
  t["check_point_id"] = taskId;
  t["done_count"] = 0;
  t["get_reward"] = false;
  t["max_count"] =
      intOf(cfg.row("SELECT check_point_count FROM task_check_point_reward WHERE id = ?", {taskId}),
            "check_point_count");
  return t;
}

// The last task of a chain, walking next_id from `first`; 0 for none.
int lastOfChain(const ConfigTables& cfg, const char* table, int first) {
  // For a chain 1 -> 2 -> 3 whose last next_id is 0, starting at 1 returns 3.
  int last = 0;
  for (int id = first, steps = 0; id > 0 && steps < kMaxChainSteps; ++steps) {
    last = id;
    id = intOf(cfg.row(std::string("SELECT next_id FROM ") + table + " WHERE id = ?", {id}), "next_id");
  }
  return last;
}

// Walks back from the task's check point along required_id for at most `count` steps and counts
// those passed. With a count of 3 and the path 12 -> 11 -> 10, of which 10 and 11 are passed, the
// result is 2. It stops early at the start of the path or at a check point of another type.
int checkPointTaskDone(const Ctx& c, int type, int taskId, int count) {
  const Json::Value& passed = c.me["check_point"][kCheckPointKinds[type]];
  int done = 0;
  for (int id = taskId, step = 0; id > 0 && step < count; ++step) {
    const Json::Value row = c.cfg.row("SELECT type, required_id FROM check_point WHERE id = ?", {id});
    if (row.isNull() || intOf(row, "type", -1) != type) break;
    done += passed.isObject() && passed.isMember(key(id));
    id = intOf(row, "required_id");
  }
  return done;
}

}  // namespace

Json::Value newTaskSection(const ConfigTables& cfg) {
  Json::Value tasks(Json::objectValue);
  tasks["check_point"] = Json::Value(Json::objectValue);
  for (int type = 0; type < 2; ++type) {
    const int first = firstCheckPointTask(cfg, type);
    if (first > 0) tasks["check_point"][kCheckPointKinds[type]] = checkPointTask(cfg, first);
  }
  // 0 means that nothing of the chain has been claimed yet.
  for (const auto& chain : kChainTables) tasks[chain[0]] = 0;
  return tasks;
}

// Takes the last claimed task, the form in which the chains are stored, and returns the one to
// claim next; 0 once the chain has ended.
int nextTaskId(const ConfigTables& cfg, const char* table, int lastClaimed) {
  if (lastClaimed <= 0) return intOf(cfg.row(std::string("SELECT id FROM ") + table + " LIMIT 1"), "id");
  return intOf(cfg.row(std::string("SELECT next_id FROM ") + table + " WHERE id = ?", {lastClaimed}),
               "next_id");
}

void upgradeTasks(const ConfigTables& cfg, Json::Value& me) {
  Json::Value& p = priv(me);
  // The version must be stored with the conversion, because a second run would read an already
  // converted chain as the old form and move it back by one more task.
  if (intOf(p, "tasks_version") >= kTasksVersion) return;
  p["tasks_version"] = kTasksVersion;
  Json::Value& tasks = me["task_rewards"];
  if (!tasks.isObject()) {
    tasks = newTaskSection(cfg);
    return;
  }
  // The chains held the task to claim next (0 once the chain was done).
  for (const auto& chain : kChainTables) {
    // In a chain 1 -> 2 -> 3, a stored 3 (to claim next) becomes 2 (last claimed). A stored 1 has
    // no predecessor and becomes 0, while a stored 0 (all done) becomes 3.
    const int current = intOf(tasks, chain[0]);
    const std::string table = chain[1];
    if (current <= 0) {
      tasks[chain[0]] = lastOfChain(cfg, table.c_str(), nextTaskId(cfg, table.c_str(), 0));
    } else {
      tasks[chain[0]] = intOf(cfg.row("SELECT id FROM " + table + " WHERE next_id = ?", {current}), "id");
    }
  }
  // A normal chain without a model had been claimed to its end.
  Json::Value& cp = tasks["check_point"];
  if (!cp["normal"].isObject()) {
    const int last = lastOfChain(cfg, "task_check_point_reward", firstCheckPointTask(cfg, 0));
    if (last > 0) {
      cp["normal"] = checkPointTask(cfg, last);
      // Puts back the last task as already claimed. Without it refreshTaskCounts() would find no
      // normal task and start the player again at the first one.
      cp["normal"]["get_reward"] = true;
    }
  }
}

void refreshTaskCounts(Ctx& c) {
  Json::Value& cp = c.me["task_rewards"]["check_point"];
  if (!cp.isObject()) cp = Json::Value(Json::objectValue);
  for (int type = 0; type < 2; ++type) {
    const char* kind = kCheckPointKinds[type];
    if (!cp[kind].isObject()) {
      const int first = firstCheckPointTask(c.cfg, type);
      if (first <= 0) {
        // The lookup above has already created a null member under this kind; removing it keeps it
        // out of the reply.
        cp.removeMember(kind);
        continue;
      }
      cp[kind] = checkPointTask(c.cfg, first);
    }
    Json::Value& t = cp[kind];
    // The progress is worked out anew from the check points passed, so rules need not count it up
    // themselves.
    t["done_count"] = checkPointTaskDone(c, type, intOf(t, "check_point_id"), intOf(t, "max_count"));
  }
}

void replyTasks(Ctx& c) {
  refreshTaskCounts(c);
  c.result["task_rewards"] = c.me["task_rewards"];
}

// Fills a missing kind with an empty object, so the section always carries the same four members.
Json::Value checkPointSection(const Json::Value& me) {
  Json::Value out(Json::objectValue);
  for (const char* kind : {"normal", "hard", "time_walker", "trial"}) {
    Json::Value section(Json::objectValue);
    const Json::Value& levels = me["check_point"][kind];
    out[kind] = levels.isObject() ? levels : section;
  }
  return out;
}

// --- other players ---

Json::Value playerObject(const Json::Value& player, const std::vector<int>& heroIds,
                         const Json::Value& carried) {
  // Builds the view of a player from the stored state without changing it. Heroes in heroIds that
  // the player does not own are left out.
  Json::Value p(Json::objectValue);
  p["username"] = textOf(player, "username");
  p["nickname"] = textOf(player, "nickname", textOf(player, "username"));
  p["avatar"] = textOf(player, "avatar", "1");
  p["user_level"] = intOf(player, "user_level", 1);
  p["rank"] = arenaRankShown(intOf(player["private"]["pvp"], "rank"));
  Json::Value heros(Json::objectValue);
  for (int id : heroIds) {
    const Json::Value& owned = player["heros"][key(id)];
    if (!owned.isObject()) continue;
    Json::Value h = heroSection(owned);
    const Json::Value& state = carried[key(id)];
    // -1 stands for no carried value, which keeps it apart from a carried 0.
    h["hp"] = intOf(state, "hp", -1);
    h["EP"] = intOf(state, "EP", -1);
    heros[key(id)] = h;
  }
  p["heros"] = heros;
  return p;
}

// Accepts only an array of distinct integers. On failure `out` may hold the ids read so far: [3,
// 5, 3] returns false with 3 and 5 in it, so use it only after true. Null gives an empty list and
// succeeds only with allowNull.
bool readIdList(const Json::Value& v, std::vector<int>* out, bool allowNull) {
  out->clear();
  if (v.isNull()) return allowNull;
  if (!v.isArray()) return false;
  std::set<int> seen;
  for (const Json::Value& e : v) {
    if (!e.isInt() || !seen.insert(e.asInt()).second) return false;
    out->push_back(e.asInt());
  }
  return true;
}

}  // namespace rules
