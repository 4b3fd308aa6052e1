// Hero and item rules: experience items, skills, quality colours, stars,
// summoning, wearing and raising equipment, crafting.
#include <set>

#include "Logic/EquipStarProjection.h"
#include "Logic/HeroLimits.h"
#include "rules/RuleContext.h"

namespace rules {

namespace {

std::string key(int id) { return std::to_string(id); }

// The hero named by the request's "hero_id"; refuses an unknown one.
Json::Value* requestedHero(Ctx& c) {
  const int heroId = intOf(c.req, "hero_id", -1);
  Json::Value* hero = findHero(c.me, heroId);
  if (!hero) c.refuse(ReplyStatus::kRefused, "unknown hero " + key(heroId));
  return hero;
}

// "hero.upgrade_exp": each entry feeds item_count of an experience item to
// a hero; the items are taken from the bag.
void upgradeExp(Ctx& c) {
  const Json::Value& args = c.req["args"];
  if (!args.isArray() || args.empty()) return c.refuse(ReplyStatus::kRefused, "no heroes to feed");
  std::map<int, long long> spent;
  for (const Json::Value& a : args) {
    const int heroId = intOf(a, "hero_id", -1), itemId = intOf(a, "item_id", -1),
              count = intOf(a, "item_count", -1);
    Json::Value* hero = findHero(c.me, heroId);
    if (!hero) return c.refuse(ReplyStatus::kRefused, "unknown hero " + key(heroId));
    Json::Value item = c.cfg.row("SELECT add_hero_experience FROM item WHERE item_id = ?", {itemId});
    const int each = intOf(item, "add_hero_experience");
    if (each <= 0 || count <= 0 || count > 10000)
      return c.refuse(ReplyStatus::kRefused, "not an experience item");
    spent[itemId] += count;
    if (bagCount(c.me, itemId) < spent[itemId])
      return c.refuse(ReplyStatus::kRefused, "not enough experience items");
    addHeroExp(c, *hero,
               static_cast<int>(std::min<long long>(static_cast<long long>(each) * count, 2000000000)));
    replyHero(c, heroId);
  }
  for (const auto& [itemId, count] : spent) takeFromBag(c, itemId, static_cast<int>(count));
}

// "hero.upgrade_skill": raises a skill of an owned hero from level L to
// the next level of the skill_level row (slot, L), for that row's next
// level's gold and one skill point; the hero must be above the row's
// hero_level and the slot open at the hero's colour.
void upgradeSkill(Ctx& c) {
  const int skillId = intOf(c.req, "skill_id", -1), target = intOf(c.req, "skill_level", -1);
  Json::Value skill = c.cfg.row("SELECT hero_id, sequence FROM skill WHERE id = ?", {skillId});
  Json::Value* hero = findHero(c.me, intOf(skill, "hero_id", -1));
  if (skill.isNull() || !hero) return c.refuse(ReplyStatus::kRefused, "unknown skill " + key(skillId));
  const int slot = intOf(skill, "sequence");
  Json::Value open = c.cfg.row(
      "SELECT open_hero_color FROM skill_level WHERE skill_sequence = ? AND skill_level = 1", {slot});
  if (open.isNull() || intOf(*hero, "color") < intOf(open, "open_hero_color")) {
    return c.refuse(ReplyStatus::kRefused, "skill slot locked");
  }
  const int current = std::max(1, intOf((*hero)["skills"][key(skillId)], "level", 1));
  Json::Value row =
      c.cfg.row("SELECT next_level, hero_level FROM skill_level WHERE skill_sequence = ? AND skill_level = ?",
                {slot, current});
  if (intOf(row, "next_level") == 0 || intOf(row, "next_level") != target) {
    return c.refuse(ReplyStatus::kRefused, "skill level cannot be raised to " + key(target));
  }
  if (intOf(row, "hero_level") >= intOf(*hero, "level"))
    return c.refuse(ReplyStatus::kRefused, "hero level too low");
  Json::Value next = c.cfg.row(
      "SELECT need_gold FROM skill_level WHERE skill_sequence = ? AND skill_level = ?", {slot, target});
  if (!spend(c, "skill_point", 1) || !spend(c, "golds", intOf(next, "need_gold"))) return;
  (*hero)["skills"][key(skillId)]["id"] = skillId;
  (*hero)["skills"][key(skillId)]["level"] = target;
  replyHero(c, intOf(*hero, "id"));
  c.result["skill_point_remain_seconds"] = skillPointRemainSeconds(c);
  bumpActivity(c, "upgrade_skill");
  replyActivities(c);
}

// "hero.upgrade_color": the six pieces of the colour's recipe (hero_color)
// must be worn; they are used up and the colour rises by one.
void upgradeColor(Ctx& c) {
  Json::Value* hero = requestedHero(c);
  if (!hero) return;
  const int heroId = intOf(*hero, "id"), colour = intOf(*hero, "color");
  if (colour >= kMaxHeroColour) return c.refuse(ReplyStatus::kRefused, "highest colour reached");
  if (c.cfg.row("SELECT 1 FROM hero_color WHERE hero_id = ? AND hero_color = ?", {heroId, colour + 1})
          .isNull()) {
    return c.refuse(ReplyStatus::kRefused, "highest colour reached");
  }
  Json::Value recipe = c.cfg.rows(
      "SELECT position, equipment_id FROM hero_color WHERE hero_id = ? AND hero_color = ?", {heroId, colour});
  std::set<int> slots;
  for (const Json::Value& r : recipe) {
    const int slot = intOf(r, "position");
    const Json::Value& worn = (*hero)["wear"][slot - 1];
    if (slot < 1 || slot > 6 || intOf(worn, "id", -1) != intOf(r, "equipment_id")) {
      return c.refuse(ReplyStatus::kRefused, "the colour's equipment is not all worn");
    }
    slots.insert(slot);
  }
  if (slots.size() != 6) return c.refuse(ReplyStatus::kRefused, "the colour has no complete recipe");
  (*hero)["color"] = colour + 1;
  for (int i = 0; i < 6; ++i) (*hero)["wear"][i] = Json::Value();
  // skills whose slot opens at the new colour start at level 1
  for (const Json::Value& s : c.cfg.rows("SELECT id, sequence FROM skill WHERE hero_id = ?", {heroId})) {
    Json::Value open =
        c.cfg.row("SELECT open_hero_color FROM skill_level WHERE skill_sequence = ? AND skill_level = 1",
                  {intOf(s, "sequence")});
    if (!open.isNull() && intOf(open, "open_hero_color") <= colour + 1 &&
        !(*hero)["skills"].isMember(key(intOf(s, "id")))) {
      (*hero)["skills"][key(intOf(s, "id"))]["id"] = intOf(s, "id");
      (*hero)["skills"][key(intOf(s, "id"))]["level"] = 1;
    }
  }
  replyHero(c, heroId);
  replyTasks(c);
}

// "hero.upgrade_star": fragments and gold of mixin_hero_star for star + 1
// (the row of star n prices the raise to star n, as on the hero screen).
void upgradeStar(Ctx& c) {
  Json::Value* hero = requestedHero(c);
  if (!hero) return;
  const int heroId = intOf(*hero, "id");
  if (intOf(*hero, "star") >= kMaxHeroStar) return c.refuse(ReplyStatus::kRefused, "highest star reached");
  Json::Value row =
      c.cfg.row("SELECT hero_broken, count, gold FROM mixin_hero_star WHERE hero_id = ? AND hero_star = ?",
                {heroId, intOf(*hero, "star") + 1});
  if (row.isNull()) return c.refuse(ReplyStatus::kRefused, "highest star reached");
  if (bagCount(c.me, intOf(row, "hero_broken")) < intOf(row, "count"))
    return c.refuse(ReplyStatus::kRefused, "not enough fragments");
  if (!spend(c, "golds", intOf(row, "gold"))) return;
  takeFromBag(c, intOf(row, "hero_broken"), intOf(row, "count"));
  (*hero)["star"] = intOf(*hero, "star") + 1;
  replyHero(c, heroId);
}

// "hero.create": summons a hero not yet owned from its fragments (the
// mixin_hero_star row of star 0).
void createHero(Ctx& c) {
  const int heroId = intOf(c.req, "hero_id", -1);
  if (findHero(c.me, heroId)) return c.refuse(ReplyStatus::kRefused, "hero owned already");
  Json::Value row = c.cfg.row(
      "SELECT hero_broken, count, gold FROM mixin_hero_star WHERE hero_id = ? AND hero_star = 0", {heroId});
  if (row.isNull()) return c.refuse(ReplyStatus::kRefused, "unknown hero " + key(heroId));
  if (bagCount(c.me, intOf(row, "hero_broken")) < intOf(row, "count"))
    return c.refuse(ReplyStatus::kRefused, "not enough fragments");
  if (!spend(c, "golds", intOf(row, "gold"))) return;
  takeFromBag(c, intOf(row, "hero_broken"), intOf(row, "count"));
  c.me["heros"][key(heroId)] = newHero(c.cfg, heroId);
  replyAccount(c, {"golds"});
  replyHero(c, heroId);
  replyTasks(c);
}

// "hero.wear_equipment": every slot that changes must receive the piece of
// the hero's colour recipe for that slot, taken from the bag; nothing is
// ever taken off.
void wearEquipment(Ctx& c) {
  Json::Value* hero = requestedHero(c);
  if (!hero) return;
  const Json::Value& ids = c.req["equipment_ids"];
  if (!ids.isArray() || ids.size() != 6)
    return c.refuse(ReplyStatus::kRefused, "equipment_ids must hold six slots");
  const int heroId = intOf(*hero, "id");
  std::vector<std::pair<int, int>> changes;  // slot, equipment id
  for (int slot = 1; slot <= 6; ++slot) {
    const Json::Value& want = ids[slot - 1];
    const int current = intOf((*hero)["wear"][slot - 1], "id", -1);
    if (want.isNull()) {
      if (current != -1) return c.refuse(ReplyStatus::kRefused, "equipment cannot be taken off");
      continue;
    }
    if (!want.isInt()) return c.refuse(ReplyStatus::kRefused, "bad equipment id");
    if (want.asInt() == current) continue;
    if (current != -1) return c.refuse(ReplyStatus::kRefused, "slot is taken");
    changes.emplace_back(slot, want.asInt());
  }
  if (changes.empty()) return c.refuse(ReplyStatus::kRefused, "nothing to wear");
  for (auto [slot, equipId] : changes) {
    Json::Value recipe =
        c.cfg.row("SELECT equipment_id FROM hero_color WHERE hero_id = ? AND hero_color = ? AND position = ?",
                  {heroId, intOf(*hero, "color"), slot});
    if (intOf(recipe, "equipment_id", -1) != equipId)
      return c.refuse(ReplyStatus::kRefused, "equipment does not fit that slot");
    Json::Value equip = c.cfg.row("SELECT need_level FROM equipment WHERE id = ?", {equipId});
    if (equip.isNull()) return c.refuse(ReplyStatus::kRefused, "unknown equipment " + key(equipId));
    if (intOf(equip, "need_level") > intOf(*hero, "level"))
      return c.refuse(ReplyStatus::kRefused, "hero level too low");
    if (!takeFromBag(c, equipId, 1)) return;
    Json::Value worn(Json::objectValue);
    worn["id"] = equipId;
    worn["star"] = 0;
    worn["upgrade_star_remaining"] = 0;
    (*hero)["wear"][slot - 1] = worn;
  }
  replyHero(c, heroId);
}

// The worn piece named by "wear_index" (slot - 1); refuses an empty slot
// or an equipment of colour 0, which cannot gain stars.
Json::Value* wornPiece(Ctx& c, Json::Value* hero) {
  const int index = intOf(c.req, "wear_index", -1);
  if (index < 0 || index > 5) {
    c.refuse(ReplyStatus::kRefused, "bad wear_index");
    return nullptr;
  }
  Json::Value& worn = (*hero)["wear"][index];
  if (!worn.isObject()) {
    c.refuse(ReplyStatus::kRefused, "no equipment in that slot");
    return nullptr;
  }
  Json::Value equip = c.cfg.row("SELECT color FROM equipment WHERE id = ?", {intOf(worn, "id")});
  if (intOf(equip, "color") < 1) {
    c.refuse(ReplyStatus::kRefused, "this equipment cannot gain stars");
    return nullptr;
  }
  return &worn;
}

void replyEquipmentRaise(Ctx& c, int heroId) {
  replyAccount(c, {"golds", "energy", "diamond"});
  replyHero(c, heroId);
  bumpActivity(c, "upgrade_equipment");
  replyActivities(c);
}

// The star rows of one equipment, as the projection reads them.
EquipStarRows starRows(const ConfigTables& cfg, int equipId) {
  return [&cfg, equipId](int star) {
    Json::Value r = cfg.row(
        "SELECT next_star, next_star_remaining, gold, diamond FROM equipment_up WHERE equipment_id = ? AND "
        "star = ?",
        {equipId, star});
    return EquipStarRow{intOf(r, "next_star"), intOf(r, "next_star_remaining"), intOf(r, "gold"),
                        intOf(r, "diamond")};
  };
}

// "hero.upgrade_equipment": fodder items and equipment give their
// equipment_up points; next_star_remaining points raise a star, the rest is
// kept (nothing beyond the top star). The gold is the projection the
// equipment star screen shows for the same points.
void upgradeEquipment(Ctx& c) {
  Json::Value* hero = requestedHero(c);
  if (!hero) return;
  Json::Value* worn = wornPiece(c, hero);
  if (!worn) return;
  const Json::Value& upgrades = c.req["upgrades"];
  if (!upgrades.isArray() || upgrades.empty()) return c.refuse(ReplyStatus::kRefused, "no upgrade material");
  const int equipId = intOf(*worn, "id");
  long long gained = 0;
  std::map<int, long long> use;
  for (const Json::Value& u : upgrades) {
    const int id = intOf(u, "id", -1), count = intOf(u, "count", -1);
    if (count <= 0 || count > 10000) return c.refuse(ReplyStatus::kRefused, "bad material count");
    use[id] += count;
    if (bagCount(c.me, id) < use[id])
      return c.refuse(ReplyStatus::kRefused, "not enough material " + key(id));
    Json::Value item = c.cfg.row("SELECT equipment_up FROM item WHERE item_id = ?", {id});
    if (item.isNull()) item = c.cfg.row("SELECT equipment_up FROM equipment WHERE id = ?", {id});
    if (intOf(item, "equipment_up") <= 0)
      return c.refuse(ReplyStatus::kRefused, "item " + key(id) + " gives no upgrade points");
    gained += static_cast<long long>(intOf(item, "equipment_up")) * count;
  }
  const EquipStarRows rows = starRows(c.cfg, equipId);
  const int star = intOf(*worn, "star"), points = intOf(*worn, "upgrade_star_remaining");
  if (projectEquipStar(rows, star, points, 0).atMax)
    return c.refuse(ReplyStatus::kRefused, "highest star reached");
  const EquipStarProjection p = projectEquipStar(rows, star, points, gained);
  if (p.gold > 2000000000 || !spend(c, "golds", static_cast<int>(p.gold))) {
    if (!c.refused()) c.refuse(ReplyStatus::kRefused, "not enough golds");
    return;
  }
  for (const auto& [id, count] : use) takeFromBag(c, id, static_cast<int>(count));
  (*worn)["star"] = p.finalStar();
  (*worn)["upgrade_star_remaining"] = p.finalPoints();
  replyEquipmentRaise(c, intOf(*hero, "id"));
}

// "hero.diamond_upgrade_equipment": from VIP level 4, raises the piece
// straight to target_star for the diamonds of every step on the way.
void diamondUpgradeEquipment(Ctx& c) {
  if (intOf(c.me, "vip_level") < kDiamondUpgradeVipLevel)
    return c.refuse(ReplyStatus::kRefused, "diamond upgrades need VIP level " + key(kDiamondUpgradeVipLevel));
  Json::Value* hero = requestedHero(c);
  if (!hero) return;
  Json::Value* worn = wornPiece(c, hero);
  if (!worn) return;
  const int equipId = intOf(*worn, "id"), target = intOf(c.req, "target_star", -1);
  int star = intOf(*worn, "star");
  if (target <= star) return c.refuse(ReplyStatus::kRefused, "target star is not above the current star");
  const EquipStarRows rows = starRows(c.cfg, equipId);
  long long cost = 0;
  while (star < target) {
    const EquipStarRow row = rows(star);
    if (row.nextStar <= star || row.nextStar > target) {
      return c.refuse(ReplyStatus::kRefused, "target star cannot be reached");
    }
    cost += row.diamond;
    star = row.nextStar;
  }
  if (cost > 2000000000 || !spend(c, "diamond", static_cast<int>(cost))) {
    if (!c.refused()) c.refuse(ReplyStatus::kRefused, "not enough diamond");
    return;
  }
  (*worn)["star"] = star;
  (*worn)["upgrade_star_remaining"] = 0;
  replyEquipmentRaise(c, intOf(*hero, "id"));
}

// "item.mixin": crafts one product from the ingredients of its mixin rows
// for the recipe's gold.
void mixin(Ctx& c) {
  const int productId = intOf(c.req, "item_id", -1);
  Json::Value recipe = c.cfg.rows(
      "SELECT sub_item_id, sub_count, gold FROM mixin WHERE item_id = ? ORDER BY sequence", {productId});
  if (recipe.empty()) return c.refuse(ReplyStatus::kRefused, "item " + key(productId) + " cannot be crafted");
  std::map<int, int> need;
  int gold = 0;
  for (const Json::Value& r : recipe) {
    need[intOf(r, "sub_item_id")] += intOf(r, "sub_count");
    gold = std::max(gold, intOf(r, "gold"));
  }
  for (const auto& [id, count] : need) {
    if (bagCount(c.me, id) < count) return c.refuse(ReplyStatus::kRefused, "missing ingredient " + key(id));
  }
  if (catalogOf(c.cfg, productId).empty())
    return c.refuse(ReplyStatus::kRefused, "unknown product " + key(productId));
  if (!spend(c, "golds", gold)) return;
  for (const auto& [id, count] : need) takeFromBag(c, id, count);
  addToBag(c, productId, 1);
  c.result["package"]["golds"] = intOf(c.me, "golds");
}

}  // namespace

void registerHeroRules(std::map<std::string, Rule>& t) {
  t["hero.upgrade_exp"] = upgradeExp;
  t["hero.upgrade_skill"] = upgradeSkill;
  t["hero.upgrade_color"] = upgradeColor;
  t["hero.upgrade_star"] = upgradeStar;
  t["hero.create"] = createHero;
  t["hero.wear_equipment"] = wearEquipment;
  t["hero.upgrade_equipment"] = upgradeEquipment;
  t["hero.diamond_upgrade_equipment"] = diamondUpgradeEquipment;
  t["item.mixin"] = mixin;
}

}  // namespace rules
