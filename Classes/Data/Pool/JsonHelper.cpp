/*
 * Turns server replies, already parsed into RapidJSON values, into the contents of the data pools.
 * Small readers fetch a member and fall back to a default on a missing or mistyped value, so the
 * parse methods can chain lookups without checking each level. Each parse method takes the section
 * it knows and writes it to its pool, often clearing the old list only after the new one proved to
 * have the right type. parseLoginSnapshot runs a series of these methods on one login result. The
 * hooks heroFight_, firstPass_ and storeRefTime_ are called only when set.
 */
#include "Data/Pool/JsonHelper.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "App/Log.h"
#include "Data/Pool/ActivityPool.h"
#include "Data/Pool/DrawPool.h"
#include "Data/Pool/GuideStagePool.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/LevelPool.h"
#include "Data/Pool/MailPool.h"
#include "Data/Pool/PVPUserModel.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/PoolConfig.h"
#include "Data/Pool/PvePool.h"
#include "Data/Pool/PvpPool.h"
#include "Data/Pool/RankPool.h"
#include "Data/Pool/ServerListPool.h"
#include "Data/Pool/ShopPool.h"
#include "Data/Pool/TaskPool.h"
#include "Data/Pool/UserPool.h"
#include "Data/Pool/VipBuyDiamondPool.h"

using rapidjson::Value;

namespace {

const Value kNull;

// The member `key` of `object`, or null when `object` is not an object or
// has no such member.
const Value& member(const Value& object, const char* key) {
  // FindMember may only be used on an object. This check also lets a null result be passed
  // straight into the next lookup.
  if (!object.IsObject()) return kNull;
  auto it = object.FindMember(key);
  return it == object.MemberEnd() ? kNull : it->value;
}

// Integer member; absent or null → `def`; any other type → logged, `def`.
int readInt(const Value& object, const char* key, int def) {
  const Value& v = member(object, key);
  if (v.IsNull()) return def;
  // True only for whole numbers within 32 signed bits: 3000000000 and 5.0 both end in the log line
  // and the default.
  if (v.IsInt()) return v.GetInt();
  Log::autoLog("JsonHelper: \"%s\" is not a 32-bit integer; read as %d", key, def);
  return def;
}

// Tells an absent text from an empty one, which readText alone cannot do; "" counts as present.
// Nothing is logged for another type.
bool isPresentText(const Value& object, const char* key) { return member(object, key).IsString(); }

std::string readText(const Value& object, const char* key, const std::string& def = std::string()) {
  const Value& v = member(object, key);
  if (v.IsNull()) return def;
  // The explicit length keeps texts with embedded zero characters whole.
  if (v.IsString()) return std::string(v.GetString(), v.GetStringLength());
  Log::autoLog("JsonHelper: \"%s\" is not a text; read as absent", key);
  return def;
}

bool readBool(const Value& object, const char* key) {
  const Value& v = member(object, key);
  if (v.IsNull()) return false;
  // The numbers 0 and 1 are not accepted as booleans; they are logged and read as false.
  if (v.IsBool()) return v.GetBool();
  Log::autoLog("JsonHelper: \"%s\" is not a boolean; read as false", key);
  return false;
}

}  // namespace

int JsonHelper::textToInt(const std::string& text) {
  // An empty text is an ordinary case and gives 0 without a log line.
  if (text.empty()) return 0;
  // strtol sets errno on overflow but does not reset it on success, so an old error would be
  // mistaken for a new one.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // The whole text has to be a number that fits an int: "12" gives 12, while "12a" stops at the
  // letter and gives 0. The range test is needed where long is wider than int, as strtol then
  // accepts 9999999999.
  if (errno != 0 || end == text.c_str() || *end != '\0' || v < INT_MIN || v > INT_MAX) {
    Log::autoLog("JsonHelper: \"%s\" is not a number; read as 0", text.c_str());
    return 0;
  }
  return static_cast<int>(v);
}

namespace {

// Section accessors: the value when it has the expected type, else null
// (logged when present with another type).
const Value& objectSection(const Value& object, const char* key) {
  const Value& v = member(object, key);
  // An empty object is returned as it is, so callers can tell "given but empty" from "not given"
  // by testing IsObject.
  if (v.IsObject()) return v;
  if (!v.IsNull()) Log::autoLog("JsonHelper: section \"%s\" is not an object; skipped", key);
  return kNull;
}

const Value& arraySection(const Value& object, const char* key) {
  const Value& v = member(object, key);
  if (v.IsArray()) return v;
  if (!v.IsNull()) Log::autoLog("JsonHelper: section \"%s\" is not an array; skipped", key);
  return kNull;
}

// Calls `f` for every entry of an "object of entries" (member names unused).
template <typename F>
void forEachEntry(const Value& entries, F f) {
  // Does nothing for null, so the result of objectSection can be passed in unchecked.
  if (!entries.IsObject()) return;
  for (auto it = entries.MemberBegin(); it != entries.MemberEnd(); ++it) f(it->value);
}

// Integers of an array; other elements are logged and skipped.
std::vector<int> intArray(const Value& array, const char* what) {
  std::vector<int> out;
  // A missing array gives an empty list, the same as an empty one; callers that need the
  // difference test the section themselves. [1, "2", 3] gives 1 and 3.
  if (!array.IsArray()) return out;
  for (const Value& v : array.GetArray()) {
    if (v.IsInt()) {
      out.push_back(v.GetInt());
    } else {
      Log::autoLog("JsonHelper: an element of \"%s\" is not an integer; skipped", what);
    }
  }
  return out;
}

// Entries of an "object of entries" or of an array.
template <typename F>
void forEachObjectOrArrayEntry(const Value& entries, F f) {
  if (entries.IsArray()) {
    for (const Value& v : entries.GetArray()) f(v);
  } else {
    forEachEntry(entries, f);
  }
}

// Highest slot number accepted from a "wear" array.
constexpr int kEquipSlots = 6;

}  // namespace

JsonHelper* JsonHelper::getInstance() {
  static JsonHelper* instance = new JsonHelper();
  return instance;
}

// ---- heroes -----------------------------------------------------------------

namespace {

// Creates or updates the hero and returns the stored model, which is not null. A number missing
// from the entry is stored as 0 and does not keep its earlier value.
HeroPoolModel* storeHero(int heroId, const Value& hero) {
  return HeroPool::getInstance()->putHero(heroId, readInt(hero, "level", 0), readInt(hero, "exp", 0),
                                          readInt(hero, "star", 0), readInt(hero, "color", 0));
}

// Skills and equipment of `hero` on the pool's `model` of hero `heroId`
// (null: the pool has no such hero; each entry is logged).
void applyHeroSkills(HeroPoolModel* model, int heroId, const Value& hero) {
  // Skills are added or overwritten one by one; a skill the hero has but the reply does not list
  // keeps its level.
  forEachEntry(objectSection(hero, "skills"), [model, heroId](const Value& skill) {
    if (!skill.IsObject()) return;
    if (model == nullptr) {
      Log::autoLog("There is no hero skill which it's heroID is %d", heroId);
      return;
    }
    model->modifySkill(readInt(skill, "id", 0), readInt(skill, "level", 0));
  });
}

void applyHeroEquips(HeroPoolModel* model, int heroId, const Value& hero) {
  // The position in the array is the slot: index 0 is slot 1. With [null, {"id": 7}] slot 1 is
  // emptied, slot 2 gets piece 7, and slots 3 to 6 stay as they were because the array ends before
  // them.
  const Value& wear = arraySection(hero, "wear");
  if (!wear.IsArray()) return;
  for (rapidjson::SizeType i = 0; i < wear.Size(); ++i) {
    const int slot = static_cast<int>(i) + 1;
    if (slot > kEquipSlots) {
      Log::autoLog("JsonHelper: hero %d wears more than %d pieces; the rest is ignored", heroId, kEquipSlots);
      // Later elements would only repeat the same message.
      break;
    }
    const Value& e = wear[i];
    // Null is an instruction to take the piece off, not a gap to be skipped.
    if (e.IsNull()) {
      if (model == nullptr) {
        Log::autoLog("delete failed. heroID is %d, pos is %d", heroId, slot);
      } else {
        model->deleteEquip(slot);
      }
    } else if (e.IsObject()) {
      if (model == nullptr) {
        Log::autoLog("There is no hero with id %d", heroId);
      } else {
        // A piece without an id is stored with -1, the value getEquipID also gives for an empty
        // slot.
        model->modifyEquip(slot, readInt(e, "id", -1), readInt(e, "star", 0),
                           readInt(e, "upgrade_star_remaining", 0));
      }
    } else {
      Log::autoLog("JsonHelper: hero %d slot %d is neither null nor an object; skipped", heroId, slot);
    }
  }
}

}  // namespace

void JsonHelper::parseHeros(const Value& reply) {
  const Value& heros = member(reply, "heros");
  // Both shapes are accepted: an array of heroes, or an object whose member names are ignored
  // because each hero carries its own id.
  if (!heros.IsArray() && !heros.IsObject()) {
    if (!heros.IsNull())
      Log::autoLog("JsonHelper: section \"heros\" is neither an array nor an object; skipped");
    return;
  }
  forEachObjectOrArrayEntry(heros, [this](const Value& hero) {
    if (!hero.IsObject()) {
      Log::autoLog("JsonHelper: a hero entry is not an object; skipped");
      return;
    }
    const Value& id = member(hero, "id");
    // An entry without an id is dropped here, since a default of 0 would store it as hero 0.
    if (!id.IsInt()) {
      Log::autoLog("JsonHelper: a hero entry has no integer \"id\"; skipped");
      return;
    }
    // The hero is looked up once for its skills, equipment and fight power.
    HeroPoolModel* model = storeHero(id.GetInt(), hero);
    applyHeroSkills(model, model->heroId, hero);
    applyHeroEquips(model, model->heroId, hero);
    // Runs last because the hook receives the model, which by now has the new level, skills and
    // equipment.
    if (heroFight_) model->fight = heroFight_(*model);
  });
}

// Writes only level, exp, star and colour; skills, equipment and fight of a known hero stay. An
// unknown hero is added.
void JsonHelper::parseHeroProperty(const Value& hero) { storeHero(readInt(hero, "id", 0), hero); }

void JsonHelper::parseHeroSkills(int heroId, const Value& hero) {
  // Does not create the hero: for an unknown id the lookup gives null, and each skill entry is
  // logged and dropped. The hero therefore has to be stored first.
  applyHeroSkills(HeroPool::getInstance()->getHero(heroId), heroId, hero);
}

void JsonHelper::parseHeroEquips(int heroId, const Value& hero) {
  applyHeroEquips(HeroPool::getInstance()->getHero(heroId), heroId, hero);
}

// ---- bag ----------------------------------------------------------------------

void JsonHelper::parsePackage(const Value& reply) {
  const Value& package = objectSection(reply, "package");
  if (!package.IsObject()) return;
  struct Section {
    const char* key;
    int type;
  };
  // Pairs each section name with the item type to store under. The type comes from the section
  // alone, not from the item.
  static const Section sections[] = {
      {"equipment", PackagePoolModel::EQUIPMENT},
      {"equipment_broken", PackagePoolModel::EQUIPMENT_BROKEN},
      {"hero_broken", PackagePoolModel::HERO_BROKEN},
      {"page", PackagePoolModel::PAGE},
      {"page_broken", PackagePoolModel::PAGE_BROKEN},
      {"supply", PackagePoolModel::SUPPLY},
  };
  for (const Section& s : sections) {
    // A section missing from the reply is passed over, and the remaining ones are still read.
    forEachEntry(objectSection(package, s.key), [&s](const Value& item) {
      if (!item.IsObject()) return;
      PackagePool::getInstance()->insertToPackage(s.type, readInt(item, "id", 0), readInt(item, "count", 0));
    });
  }
}

// ---- check points -------------------------------------------------------------

namespace {

// Row ids are read once for all sections, and only when some level is given.
void insertLevels(const Value& section, LevelPool::Kind kind, const PoolConfig::RowIds** rowIds) {
  forEachEntry(section, [kind, rowIds](const Value& level) {
    if (!level.IsObject()) return;
    const int id = readInt(level, "id", -1);
    // A level without an id cannot be stored. The test comes before the row ids are fetched, so
    // such entries do not cause that read.
    if (id == -1) return;
    // The caller's pointer is filled through the double pointer, so later sections find it set and
    // reuse it.
    if (!*rowIds) *rowIds = &PoolConfig::checkPointRowIds();
    LevelPool::getInstance()->insertLevel(kind, id, readInt(level, "star", 0), readInt(level, "count", 0),
                                          **rowIds);
  });
}

}  // namespace

void JsonHelper::parseLoginBattleInfo(const Value& reply) {
  const Value& checkPoint = objectSection(reply, "check_point");
  if (!checkPoint.IsObject()) return;
  // Shared by the four calls below; it stays null when no section holds a usable level.
  const PoolConfig::RowIds* rowIds = nullptr;
  insertLevels(objectSection(checkPoint, "normal"), LevelPool::Kind::Common, &rowIds);
  insertLevels(objectSection(checkPoint, "hard"), LevelPool::Kind::Hard, &rowIds);
  insertLevels(objectSection(checkPoint, "time_walker"), LevelPool::Kind::Timer, &rowIds);
  insertLevels(objectSection(checkPoint, "trial"), LevelPool::Kind::Training, &rowIds);
}

void JsonHelper::parseBattleInfo(const Value& reply) {
  const Value& checkPoint = objectSection(reply, "check_point");
  if (!checkPoint.IsObject()) return;
  // Before the levels are stored, so that a level passed in this battle is
  // seen as new exactly once.
  parseNormalAndHardBattleInfo(checkPoint);
  // Takes the whole reply, not checkPoint, because it looks up the section itself.
  parseLoginBattleInfo(reply);
}

void JsonHelper::parseNormalAndHardBattleInfo(const Value& checkPoint) {
  parseFristBattleInfo(objectSection(checkPoint, "normal"), false);
  parseFristBattleInfo(objectSection(checkPoint, "hard"), true);
}

void JsonHelper::parseFristBattleInfo(const Value& section, bool hard) {
  forEachEntry(section, [this, hard](const Value& level) {
    if (!level.IsObject()) return;
    const int id = readInt(level, "id", -1);
    const int star = readInt(level, "star", 0);
    // Fewer than one star is not treated as a pass, so nothing is reported for it.
    if (id == -1 || star < 1) return;
    // Each campaign is checked against its own passed levels.
    LevelPool* pool = LevelPool::getInstance();
    const bool known = hard ? pool->getHardLevel(id) != nullptr : pool->getCommonLevel(id) != nullptr;
    // Reports a pass only for a level its pool does not hold yet: level 12 with 2 stars, not
    // stored before, calls firstPass_(12, 2).
    if (!known && firstPass_) firstPass_(id, star);
  });
}

// ---- tasks and activities ------------------------------------------------------

void JsonHelper::parseTaskLists(const Value& reply) {
  const Value& tasks = objectSection(reply, "task_rewards");
  if (!tasks.IsObject()) return;
  TaskPool* pool = TaskPool::getInstance();
  const Value& checkPoint = objectSection(tasks, "check_point");
  const Value& normal = objectSection(checkPoint, "normal");
  // Without a usable check_point_id the earlier task info is kept. When checkPoint itself is
  // missing, normal is null and the test fails the same way.
  if (normal.IsObject() && readInt(normal, "check_point_id", -1) != -1) {
    pool->insertCommonLevelInfo(readInt(normal, "check_point_id", -1), readInt(normal, "done_count", 0),
                                readBool(normal, "get_reward"), readInt(normal, "max_count", 0));
  }
  const Value& hard = objectSection(checkPoint, "hard");
  if (hard.IsObject() && readInt(hard, "check_point_id", -1) != -1) {
    pool->insertHardLevelInfo(readInt(hard, "check_point_id", -1), readInt(hard, "done_count", 0),
                              readBool(hard, "get_reward"), readInt(hard, "max_count", 0));
  }
  // The current task of each chain; 0 means none (-1). Absent or null
  // leaves the pool as it is.
  auto chain = [&tasks](const char* key, void (TaskPool::*set)(int)) {
    // Uses member instead of readInt, because an absent value must leave the pool alone while 0
    // must be stored as "none".
    const Value& v = member(tasks, key);
    if (v.IsNull()) return;
    if (!v.IsInt()) {
      Log::autoLog("JsonHelper: \"%s\" is not a 32-bit integer; skipped", key);
      return;
    }
    (TaskPool::getInstance()->*set)(v.GetInt() == 0 ? -1 : v.GetInt());
  };
  // Each line binds a key to the pool method that stores it: "hero_count" of 5 calls
  // insertHeroCountInfo(5), and 0 calls it with -1.
  chain("hero_color", &TaskPool::insertHeroColorInfo);
  chain("hero_count", &TaskPool::insertHeroCountInfo);
  chain("user_level", &TaskPool::insertUserLvInfo);
}

void JsonHelper::parseActivityLists(const Value& reply) {
  const Value& activities = objectSection(reply, "daily_action_reward");
  if (!activities.IsObject()) return;
  struct Activity {
    const char* key;
    int number;
  };
  // Translates the reply's keys to the numbers used by ActivityPool, whose own names differ in
  // places: "hard" here is "hard_check_point" there. Number 11 has no entry, so this method does
  // not touch it.
  static const Activity order[] = {
      {"buy_golds", 10},    {"draw", 7}, {"pve", 4},         {"gift_energy", 12}, {"hard", 1},
      {"normal", 0},        {"pvp", 9},  {"time_walker", 2}, {"trial", 3},        {"upgrade_equipment", 6},
      {"upgrade_skill", 5},
  };
  for (const Activity& a : order) {
    const Value& sub = objectSection(activities, a.key);
    if (sub.IsObject()) parseActivitySubList(sub, a.number);
  }
}

void JsonHelper::parseActivitySubList(const Value& activity, int number) {
  // Replaces the whole record, so a field missing from the reply becomes 0, false or empty, and
  // the name given to the activity at start-up is overwritten too.
  ActivityPool::getInstance()->insertActivity(
      number, readText(activity, "action_name"), readInt(activity, "done_count", 0),
      readBool(activity, "get_reward"), readInt(activity, "max_count", 0),
      readText(activity, "last_get_reward_datetime"));
}

// ---- draws ---------------------------------------------------------------------

void JsonHelper::parseOneDraw(const Value& reply) {
  OneDrawPool* pool = OneDrawPool::getInstance();
  // There is no section to test first, so both fields are written on each call and a missing one
  // becomes 0.
  pool->free_draw_count = readInt(reply, "free_draw_count", 0);
  pool->reward = readInt(reply, "reward", 0);
}

void JsonHelper::parseTenDraw(const Value& reply) {
  const Value& rewards = arraySection(reply, "rewards");
  // Without a list the previous result stays. With one, the old rewards are removed first, and an
  // empty list leaves none.
  if (!rewards.IsArray()) return;
  TenDrawPool* pool = TenDrawPool::getInstance();
  pool->removeTenDrawData();
  for (int reward : intArray(rewards, "rewards")) pool->insertTenDrawData(reward);
}

void JsonHelper::parseHotDraw(const Value& reply) {
  const Value& reward = objectSection(reply, "reward");
  // A reply without a reward object keeps the last featured draw.
  if (!reward.IsObject()) return;
  HotDrawPool* pool = HotDrawPool::getInstance();
  pool->item_count = readInt(reward, "item_count", 0);
  pool->item_id = readInt(reward, "item_id", 0);
}

void JsonHelper::setFreeDraw(const Value& reply) {
  const Value& draw = objectSection(reply, "draw");
  if (!draw.IsObject()) return;
  DrawCountPool* pool = DrawCountPool::getInstance();
  const Value& diamond = objectSection(draw, "diamond");
  // The three kinds are independent, so a reply may carry just one of them. Within a given kind
  // both fields are replaced, a missing count by 0 and a missing date by an empty text.
  if (diamond.IsObject()) {
    pool->diamondFreeCount = readInt(diamond, "free_draw_count", 0);
    pool->diamondLastDate = readText(diamond, "last_draw_datetime");
  }
  const Value& normal = objectSection(draw, "normal");
  if (normal.IsObject()) {
    pool->normalFreeCount = readInt(normal, "free_draw_count", 0);
    pool->normalLastDate = readText(normal, "last_draw_datetime");
  }
  // The key "vip11" fills the vip fields of the pool.
  const Value& vip = objectSection(draw, "vip11");
  if (vip.IsObject()) {
    pool->vipFreeCount = readInt(vip, "free_draw_count", 0);
    pool->vipLastDate = readText(vip, "last_draw_datetime");
  }
}

// ---- mail ----------------------------------------------------------------------

void JsonHelper::parseMailList(const Value& reply) {
  MailPool* pool = MailPool::getInstance();
  const Value& system = arraySection(reply, "system_emails");
  if (system.IsArray()) {
    // Cleared only once the reply is known to carry a list, so an empty list empties the mailbox
    // while a missing one leaves it alone.
    pool->clearSystemMailList();
    for (const Value& mail : system.GetArray()) {
      if (!mail.IsObject()) continue;
      // These three texts have to be there, though they may be empty; the other fields fall back
      // to defaults.
      if (!isPresentText(mail, "art") || !isPresentText(mail, "date") || !isPresentText(mail, "sender")) {
        Log::autoLog("JsonHelper: system mail %d lacks art, date or sender; not stored",
                     readInt(mail, "id", 0));
        continue;
      }
      // Five attachments of three values each, in the order id, type, count. For i = 1 the keys
      // end in "_2" and fill slot[3], slot[4] and slot[5]. The loop writes all fifteen, so no
      // initial values are needed.
      int slot[15];
      for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        slot[i * 3] = readInt(mail, ("item_id_" + n).c_str(), 0);
        slot[i * 3 + 1] = readInt(mail, ("item_type_" + n).c_str(), 0);
        slot[i * 3 + 2] = readInt(mail, ("item_count_" + n).c_str(), 0);
      }
      pool->insertSystemMail(readText(mail, "art"), readText(mail, "date"), readInt(mail, "id", 0),
                             readText(mail, "info1"), readText(mail, "info2"), readText(mail, "sender"),
                             readText(mail, "title_description"), readText(mail, "title_name"), slot[0],
                             slot[1], slot[2], slot[3], slot[4], slot[5], slot[6], slot[7], slot[8], slot[9],
                             slot[10], slot[11], slot[12], slot[13], slot[14]);
    }
  }
  // The name user_emails occurs at two nested levels of the reply.
  const Value& userEmails = objectSection(objectSection(reply, "user_emails"), "user_emails");
  auto pvpMails = [&userEmails](const char* kind, void (MailPool::*clear)(),
                                void (MailPool::*insert)(int, const std::string&)) {
    const Value& list = arraySection(objectSection(userEmails, kind), "new");
    if (!list.IsArray()) return;
    MailPool* mails = MailPool::getInstance();
    (mails->*clear)();
    for (const Value& m : list.GetArray()) {
      // The size is tested before m[0] and m[1] because indexing past the end of a RapidJSON array
      // is not allowed.
      if (!m.IsArray() || m.Size() < 2 || !m[0].IsInt() || !m[1].IsString()) {
        Log::autoLog("JsonHelper: a \"%s\" mail is not [id, text]; skipped", kind);
        continue;
      }
      (mails->*insert)(m[0].GetInt(), std::string(m[1].GetString(), m[1].GetStringLength()));
    }
  };
  // Both kinds have the same layout, so one lambda handles them with the pool's clear and insert
  // methods passed in.
  pvpMails("pvp_rank", &MailPool::clearPvpRankMail, &MailPool::inserPvpRankMail);
  pvpMails("pvp_upgrade", &MailPool::clearPvpUpgradeMail, &MailPool::inserPvpUpgradeMail);
}

void JsonHelper::getUseReadMailId(const Value& reply) {
  MailPool* pool = MailPool::getInstance();
  const Value& userEmails = objectSection(reply, "user_emails");
  const Value& system = arraySection(userEmails, "system_emails");
  // Here an empty list does clear the stored ids, unlike the two player mail kinds further down.
  if (system.IsArray()) {
    pool->clearUseReadMailId();
    for (int id : intArray(system, "system_emails")) pool->inserUseReadSystemMail(id);
  }
  const Value& inner = objectSection(userEmails, "user_emails");
  // An empty list keeps the previous one.
  auto readList = [&inner](const char* kind, void (MailPool::*clear)(), void (MailPool::*insert)(int)) {
    std::vector<int> ids = intArray(arraySection(objectSection(inner, kind), "get_rewards"), "get_rewards");
    // Also true when the section is missing or holds no integers at all, since intArray gives an
    // empty list in each case.
    if (ids.empty()) return;
    MailPool* mails = MailPool::getInstance();
    (mails->*clear)();
    for (int id : ids) (mails->*insert)(id);
  };
  readList("pvp_rank", &MailPool::clearPvpReadRankMail, &MailPool::inserPvpRankReadMail);
  readList("pvp_upgrade", &MailPool::clearPvpUpgradeReadMail, &MailPool::inserPvpUpgradeReadMail);
}

// ---- other players --------------------------------------------------------------

PVPUserModel* JsonHelper::getRivalInfo(int kind, const Value& player) {
  if (!player.IsObject()) {
    Log::autoLog("JsonHelper: a player entry is not an object; skipped");
    return nullptr;
  }
  const std::string userName = readText(player, "username");
  // A missing nickname is replaced by the user name; an empty nickname is kept as empty.
  const std::string nickName = isPresentText(player, "nickname") ? readText(player, "nickname") : userName;
  // The avatar number arrives as text; an empty or unreadable one gives 0.
  const int avatar = textToInt(readText(player, "avatar"));
  const int level = readInt(player, "user_level", 0);
  const int rank = readInt(player, "rank", -1);
  PVPUserModel* model = nullptr;
  // The kind decides which pool stores the player. Each insert takes the same values and returns
  // the model, so the heroes can be filled in below without knowing the pool.
  switch (kind) {
    case kArenaTopList:
      model = RankPool::getInstance()->insertPVPUser(avatar, level, rank, userName, nickName);
      break;
    case kArenaRival:
      model = PvpPool::getInstance()->insertPVPUser(avatar, level, rank, userName, nickName);
      break;
    case kCurrentPveRival:
      model = PvePool::getInstance()->insertCurPveRival(avatar, level, rank, userName, nickName);
      break;
    case kPassedPveStage:
      model = PvePool::getInstance()->insertPassedPveUser(avatar, level, rank, userName, nickName);
      break;
    default:
      Log::autoLog("JsonHelper: unknown player kind %d", kind);
      return nullptr;
  }
  if (model == nullptr) return nullptr;
  parseRivalHeros(model, objectSection(player, "heros"));
  // Has to follow parseRivalHeros, since heroes added later would not be in sorted place.
  model->sortHeros();
  return model;
}

void JsonHelper::parseRivalHeros(PVPUserModel* player, const Value& heros) {
  forEachEntry(heros, [player](const Value& hero) {
    if (!hero.IsObject() || !member(hero, "id").IsInt()) {
      Log::autoLog("JsonHelper: a player's hero has no integer \"id\"; skipped");
      return;
    }
    const int id = member(hero, "id").GetInt();
    player->insertHero(id, readInt(hero, "level", 0), readInt(hero, "exp", 0), readInt(hero, "star", 0),
                       readInt(hero, "color", 0));
    // The hero is addressed by id, so it is inserted first. Here -1 marks a value the server did
    // not give, which keeps it apart from a real 0.
    player->setHeroHpAndEnergy(id, readInt(hero, "hp", -1), readInt(hero, "EP", -1));
    forEachEntry(objectSection(hero, "skills"), [player, id](const Value& skill) {
      if (skill.IsObject()) player->insertHeroSkill(id, readInt(skill, "id", 0), readInt(skill, "level", 0));
    });
    const Value& wear = arraySection(hero, "wear");
    if (!wear.IsArray()) return;
    // Elements beyond the sixth are ignored without a log line, unlike for the player's own
    // heroes.
    for (rapidjson::SizeType i = 0; i < wear.Size() && i < kEquipSlots; ++i) {
      const Value& e = wear[i];
      if (!e.IsObject()) continue;
      const int equipId = readInt(e, "id", -1);
      // A piece without an id is left out, so the slot does not get an entry with id -1.
      if (equipId == -1) continue;
      player->insertHeroEquip(id, static_cast<int>(i) + 1, equipId, readInt(e, "star", 0),
                              readInt(e, "upgrade_star_remaining", 0));
    }
  });
}

void JsonHelper::parsePvpGetRival(const Value& reply) {
  const Value& list = arraySection(reply, "rival_list");
  if (!list.IsArray()) return;
  // The old rivals go only after the new list is found to be an array; getRivalInfo then adds the
  // new ones in reply order.
  PvpPool::getInstance()->clearPVPUsers();
  for (const Value& p : list.GetArray()) getRivalInfo(kArenaRival, p);
}

void JsonHelper::parsePvpRankList(const Value& reply) {
  const Value& list = arraySection(reply, "top_players");
  if (!list.IsArray()) return;
  RankPool::getInstance()->clearRankUsers();
  for (const Value& p : list.GetArray()) getRivalInfo(kArenaTopList, p);
}

void JsonHelper::parseGetPveRival(const Value& reply) {
  const Value& rival = objectSection(reply, "rival");
  // Without a rival object the current one is kept.
  if (!rival.IsObject()) return;
  getRivalInfo(kCurrentPveRival, rival);
}

// ---- own arena and expedition ------------------------------------------------------

void JsonHelper::parseMyPvp(const Value& reply) {
  const Value& info = objectSection(reply, "pvp_info");
  if (!info.IsObject()) return;
  PvpPool* pool = PvpPool::getInstance();
  pool->free_battle_count = readInt(info, "free_battle_count", 0);
  // Missing numbers are passed as 0 and a missing hero list as an empty one, so the call replaces
  // earlier values and does not merge with them.
  pool->setMyPVPInfo(readInt(info, "max_rank", 0), readInt(info, "buy_count", 0), readInt(info, "rank", 0),
                     readInt(info, "remaining_cooldown_seconds", 0),
                     intArray(arraySection(info, "heros"), "heros"));
}

void JsonHelper::parseMyPve(const Value& reply) {
  const Value& pve = objectSection(reply, "pve");
  if (!pve.IsObject()) return;
  PvePool* pool = PvePool::getInstance();
  // Set before "info" is examined, so the count is updated even when the rest is missing.
  pool->remain_reset_count = readInt(pve, "remain_reset_count", 0);
  const Value& info = objectSection(pve, "info");
  if (!info.IsObject()) return;
  // Heroes not listed in this reply lose their stored values, as the map is refilled from nothing.
  pool->clearMyHeroHpAndEnergy();
  const Value& heros = objectSection(info, "heros");
  if (heros.IsObject()) {
    for (auto it = heros.MemberBegin(); it != heros.MemberEnd(); ++it) {
      // The hero id is the member name, so it has to be converted from text; "101" becomes 101.
      const int heroId = textToInt(std::string(it->name.GetString(), it->name.GetStringLength()));
      if (!it->value.IsObject()) continue;
      pool->insertMyHeroHp(heroId, readInt(it->value, "hp", 0));
      pool->insertMyHeroEnergy(heroId, readInt(it->value, "EP", 0));
    }
  }
  // Runs before the stages are checked, so a reply with info but no stages ends with an empty
  // list.
  pool->clearPassedPveUsers();
  // Keyed by stage number, in whatever order the text has them (a JSON
  // object has none: "10" may come before "2"); the list is in stage order.
  const Value& stages = objectSection(info, "stages");
  if (!stages.IsObject()) return;
  std::vector<std::pair<int, const Value*>> ordered;
  for (auto it = stages.MemberBegin(); it != stages.MemberEnd(); ++it) {
    const int stage = textToInt(std::string(it->name.GetString(), it->name.GetStringLength()));
    // Keeps a pointer to avoid copying the player. It points into the reply, which stays unchanged
    // until this method returns.
    ordered.emplace_back(stage, &it->value);
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Insertion order becomes list order, which is why the sort comes first: "10", "2", "1" are
  // added as 1, 2, 10.
  for (const auto& entry : ordered) getRivalInfo(kPassedPveStage, *entry.second);
}

// ---- VIP, stores, ranking, account ------------------------------------------------

void JsonHelper::parseGetVipInfo(const Value& reply) {
  const int vip = readInt(reply, "vip_level", -1);
  // The level is written only when given, so a reply without it does not reset the player's VIP
  // level.
  if (vip != -1) UserPool::getInstance()->vip_level = vip;
  vipBuyDiamondPool* pool = vipBuyDiamondPool::getInstance();
  const int total = readInt(reply, "diamond_total", -1);
  if (total != -1) pool->diamond_total = total;
  const Value& card = objectSection(objectSection(reply, "vip_buy_diamond"), "1");
  // With no card in the reply, card is null and both dates become empty, unlike the two numbers
  // above, which keep their values.
  pool->end_datetime = readText(card, "end_datetime");
  pool->last_buy_date = readText(card, "last_buy_date");
}

void JsonHelper::parseStoreInfo(const Value& reply) {
  const Value& stores = objectSection(reply, "buy_items");
  if (!stores.IsObject()) return;
  struct Store {
    const char* key;
    void (ShopPool::*insert)(int, const std::map<int, bool>&);
  };
  // Links each store's key to the pool method that receives its goods, so the loop body is the
  // same for all four.
  static const Store order[] = {{"normal", &ShopPool::insertNormalShop},
                                {"pve", &ShopPool::insertPveShop},
                                {"pvp", &ShopPool::insertPvpShop},
                                {"vip", &ShopPool::insertVipShop}};
  for (const Store& s : order) {
    const Value& store = objectSection(stores, s.key);
    const Value& bought = arraySection(store, "buy_ids");
    const Value& goods = arraySection(store, "store_ids");
    // Both lists are needed to tell bought goods from unbought ones; a store lacking either keeps
    // its earlier contents.
    if (!bought.IsArray() || !goods.IsArray()) continue;
    std::map<int, bool> map;
    for (int id : intArray(goods, "store_ids")) map[id] = false;
    // Runs second so that true wins: store_ids [3, 5] with buy_ids [5] gives 3 false and 5 true. A
    // bought id missing from store_ids is added as true.
    for (int id : intArray(bought, "buy_ids")) map[id] = true;
    (ShopPool::getInstance()->*s.insert)(readInt(store, "refresh_group", 0), map);
  }
}

void JsonHelper::parseRankList(const Value& reply) {
  const Value& list = arraySection(reply, "ranking_list");
  if (!list.IsArray()) return;
  // Collected apart and moved in at the end, so the pool's ranking is replaced in one step.
  std::vector<rankDiamondData> ranks;
  for (const Value& entry : list.GetArray()) {
    if (!entry.IsObject()) continue;
    rankDiamondData d;
    d.diamond = readInt(entry, "diamond", 0);
    d.username = readText(entry, "username");
    d.nickname = isPresentText(entry, "nickname") ? readText(entry, "nickname") : d.username;
    d.level = readInt(entry, "level", 0);
    d.avatar = textToInt(readText(entry, "avatar"));
    ranks.push_back(std::move(d));
  }
  RankPool::getInstance()->diamondRanks = std::move(ranks);
}

int JsonHelper::parseServerList(const Value& reply) {
  const Value& list = arraySection(reply, "result");
  // Returns 0 and keeps the old server list. An empty array also returns 0 but clears the list
  // first.
  if (!list.IsArray()) return 0;
  ServerListPool* pool = ServerListPool::getInstance();
  pool->clear();
  int stored = 0;
  for (const Value& entry : list.GetArray()) {
    if (!entry.IsObject()) continue;
    const int id = readInt(entry, "id", -1);
    // The key is id + 1: an entry without a usable id has no key.
    if (id < 0 || id == INT_MAX) {
      Log::autoLog("JsonHelper: a server entry has no usable \"id\" (%d); skipped", id);
      continue;
    }
    // A port no connection can use would leave the player at a server
    // that cannot be entered.
    const int port = readInt(entry, "server_port", -1);
    // TCP port numbers end at 65535, and a missing port reads as -1, so both are caught here.
    if (port < 1 || port > 65535) {
      Log::autoLog("JsonHelper: server %d has no usable \"server_port\" (%d); skipped", id, port);
      continue;
    }
    // Server id 0 is stored under key 1.
    pool->insertServer(id + 1, readInt(entry, "max_online_count", -1), readText(entry, "server_address"),
                       readText(entry, "server_name"), port, readText(entry, "status"));
    // Counts accepted entries, so skipped ones do not show in the result.
    ++stored;
  }
  return stored;
}

void JsonHelper::parseUserInfo(const Value& object) {
  // A null or mistyped value changes nothing in the account.
  if (!object.IsObject()) return;
  UserPool* user = UserPool::getInstance();
  struct Field {
    const char* key;
    int UserPool::*field;
  };
  // Maps reply keys to integer members of UserPool. A further plain number needs only a row here,
  // as the loop handles them alike.
  static const Field fields[] = {
      {"buy_golds_count", &UserPool::buy_golds_count},
      {"buy_energy_count", &UserPool::buy_energy_count},
      {"diamond", &UserPool::diamond},
      {"golds", &UserPool::golds},
      {"energy", &UserPool::energy},
      {"user_exp", &UserPool::user_exp},
      {"complete_user_guide", &UserPool::complete_user_guide},
      {"vip_level", &UserPool::vip_level},
      {"pve_coins", &UserPool::pve_coins},
      {"pvp_coins", &UserPool::pvp_coins},
  };
  for (const Field& f : fields) {
    const int v = readInt(object, f.key, -1);
    // -1 stands for "not given", so partial replies leave the other fields alone, while a real 0,
    // such as no golds left, is stored.
    if (v != -1) user->*f.field = v;
  }
  const int energyRemain = readInt(object, "energy_remain_seconds", -1);
  if (energyRemain != -1) user->setEnergyRemainSeconds(energyRemain);
  // Called even without a "user_level", in which case the setter receives -1.
  user->setUserLv(readInt(object, "user_level", -1));
  const std::string avatar = readText(object, "avatar");
  // An empty text is treated like a missing one, so a stored avatar or nickname cannot be blanked
  // by a reply.
  if (!avatar.empty()) user->avatar = avatar;
  const std::string nickname = readText(object, "nickname");
  if (!nickname.empty()) user->nickname = nickname;
  const Value& days = arraySection(object, "login_reward_days");
  // An empty array is still passed on; only a missing or mistyped one is skipped.
  if (days.IsArray()) user->insertLoginRewardDays(intArray(days, "login_reward_days"));
}

// ---- login snapshot ----------------------------------------------------------------

void JsonHelper::parseLoginSnapshot(const Value& result) {
  // The parsers run on the same object, each reading its own keys; a section missing from the
  // snapshot does not stop the ones after it.
  parseStoreInfo(result);
  parseUserInfo(result);
  parseHeros(result);
  parsePackage(result);
  // Uses the login variant, which does not call firstPass_, so levels passed in earlier sessions
  // are not reported as new.
  parseLoginBattleInfo(result);
  parseTaskLists(result);
  parseActivityLists(result);
  if (storeRefTime_) storeRefTime_();
  setFreeDraw(result);
  // Written even when the key is missing, and then becomes -1, which differs from the pool's
  // initial 0.
  GuideStagePool::getInstance()->stage = readInt(result, "guide_complete_stage", -1);
  const int buySkillPoint = readInt(result, "buy_skill_point_count", -1);
  // Unlike the stage above, a missing count leaves the stored one unchanged.
  if (buySkillPoint != -1) UserPool::getInstance()->buy_skill_point_count = buySkillPoint;
}
