// battle-sim: plays campaign battles headless on auto, with no rendering and
// no server, as fast as the CPU allows, and prints the win rate, the stars,
// battle durations in game seconds, damage and healing per unit and the seed
// of every loss (replay one with --seed and --log). The team is given hero
// by hero (--hero) or read from an account of the reference game server
// (--account with --server-data, opened read-only). A battle still running
// after --max-seconds of game time is an error: its seed is printed (stderr,
// and the report's "unfinished" line or field). Exit status 0 when every
// battle ended, 1 when the battle cannot be set up, 2 on bad arguments
// (including heroes outside the configuration's tables and folders that do
// not exist), 3 when any battle did not end.
#include <json/value.h>
#include <json/writer.h>
#include <rapidjson/document.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "App/CommandLine.h"
#include "Data/DB/DBUtils.h"
#include "Data/DB/HeroDB.h"
#include "Data/DB/LevelDB.h"
#include "Data/DB/SkillDB.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/JsonHelper.h"
#include "Fight/BattleSimulator.h"
#include "core/PlayerStore.h"
#include "engine/base/Console.h"
#include "engine/base/Utf8.h"
#include "engine/platform/FileUtils.h"

namespace {

struct HeroSpec {
  int id = 0, level = 1, star = 1, color = 1, skillLevel = -1;
};

// "ID[:LEVEL[:STAR[:COLOR[:SKILL_LEVEL]]]]"; false on anything else.
bool parseHero(const std::string& text, HeroSpec* out) {
  std::vector<int> parts;
  const char* p = text.c_str();
  while (*p) {
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    if (end == p || v < -1000000 || v > 1000000) return false;
    parts.push_back(static_cast<int>(v));
    p = end;
    if (*p == ':') {
      ++p;
      if (!*p) return false;
    } else if (*p) {
      return false;
    }
  }
  if (parts.empty() || parts.size() > 5) return false;
  out->id = parts[0];
  if (parts.size() > 1) out->level = parts[1];
  if (parts.size() > 2) out->star = parts[2];
  if (parts.size() > 3) out->color = parts[3];
  out->skillLevel = parts.size() > 4 ? parts[4] : out->level;
  return true;
}

// The smallest and largest value of a column of the configuration, over the
// rows `sql` selects ("select min(..) lo, max(..) hi ..."); lo > hi when
// there are none.
struct Range {
  int lo = 1, hi = 0;
};

Range tableRange(const std::string& sql, std::initializer_list<Utils::SqlArg> args) {
  Range r;
  Utils::DBUtils* db = Utils::DBUtils::getInstance();
  if (!db) return r;
  Json::Value row = db->queryRow(sql, args);
  if (row.isObject() && row["lo"].isInt() && row["hi"].isInt()) {
    r.lo = row["lo"].asInt();
    r.hi = row["hi"].asInt();
  }
  return r;
}

// Empty when every value of `h` lies in the configuration's tables, else the
// first one that does not, with the allowed range.
std::string heroOutOfRange(const HeroSpec& h) {
  struct Check {
    const char* what;
    int value;
    Range range;
  };
  const Check checks[] = {
      {"level", h.level,
       tableRange("select min(hero_level) lo, max(hero_level) hi from hero_experience", {})},
      {"star", h.star,
       tableRange("select min(star) lo, max(star) hi from hero_star where hero_id = ?", {h.id})},
      {"colour", h.color,
       tableRange("select min(hero_color) lo, max(hero_color) hi from hero_color where hero_id = ?", {h.id})},
      {"skill level", h.skillLevel,
       tableRange("select min(skill_level) lo, max(skill_level) hi from skill_level", {})},
  };
  for (const Check& c : checks) {
    if (c.range.lo > c.range.hi) return std::string("the configuration has no ") + c.what + " table for it";
    if (c.value < c.range.lo || c.value > c.range.hi) {
      return std::string(c.what) + " " + std::to_string(c.value) + " is out of range (" +
             std::to_string(c.range.lo) + " to " + std::to_string(c.range.hi) + ")";
    }
  }
  return std::string();
}

struct EquipSpec {
  int heroId = 0, slot = 0, equipId = 0, star = 0;
};

bool parseEquip(const std::string& text, EquipSpec* out) {
  char tail = 0;
  int n =
      std::sscanf(text.c_str(), "%d:%d:%d:%d%c", &out->heroId, &out->slot, &out->equipId, &out->star, &tail);
  if (n == 3) out->star = 0;
  return (n == 3 || n == 4) && out->slot >= 1 && out->slot <= 6;
}

// The heroes of an account of the reference server, into HeroPool. The
// ids in `team` (or the first five by fight order when empty) are returned.
bool loadAccount(const std::string& dataDir, const std::string& name, std::vector<int>* team) {
  vserver::PlayerStore store;
  if (!store.openReadOnly(dataDir)) {
    std::fprintf(stderr, "battle-sim: %s holds no data of the reference server (%s)\n", dataDir.c_str(),
                 vserver::PlayerStore::kFileName);
    return false;
  }
  vserver::Account account;
  Json::Value state;
  if (!store.findAccount(name, &account) || !store.loadState(account.id, &state)) {
    std::fprintf(stderr, "battle-sim: no account %s in %s\n", name.c_str(), dataDir.c_str());
    return false;
  }
  Json::Value reply(Json::objectValue);
  reply["heros"] = state["heros"];
  rapidjson::Document doc;
  doc.Parse(Json::writeString(Json::StreamWriterBuilder(), reply).c_str());
  if (doc.HasParseError() || !doc.IsObject()) return false;
  JsonHelper::getInstance()->parseHeros(doc);
  if (team->empty()) {
    for (const auto& [id, hero] : HeroPool::getInstance()->getAllHeros()) {
      if (team->size() < 5) team->push_back(id);
    }
  }
  for (int id : *team) {
    if (!HeroPool::getInstance()->getHero(id)) {
      std::fprintf(stderr, "battle-sim: account %s has no hero %d\n", name.c_str(), id);
      return false;
    }
  }
  return !team->empty();
}

std::string unitName(int heroId) {
  HeroDB row(heroId);
  std::string name = row.getName();
  return name.empty() ? "?" : name;
}

// `text` padded with spaces to `columns` terminal columns (CJK characters
// take two).
std::string padded(const std::string& text, int columns) {
  const int width = engine::utf8::columns(text);
  return text + std::string(width < columns ? columns - width : 1, ' ');
}

struct UnitTotals {
  int heroId = 0, side = 0, wave = 0;
  long long damageDone = 0, damageTaken = 0, healingDone = 0, healingReceived = 0;
  int deaths = 0, battles = 0;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Plays campaign battles headless on auto and reports how they went.", "battle-sim"};
  int checkPoint = 0;
  std::vector<std::string> heroTexts, equipTexts;
  std::string account, serverData, database;
  std::string package = cmdline::defaultPackageDir();
  std::vector<int> accountTeam;
  int seeds = 100;
  long firstSeed = 1;
  long oneSeed = 0;
  bool showLog = false, json = false;
  int maxSeconds = 600;
  app.add_option("-c,--check-point", checkPoint, "check point id")->required();
  app.add_option("--hero", heroTexts,
                 "a team member: ID[:LEVEL[:STAR[:COLOR[:SKILL_LEVEL]]]] (repeat, in formation order)");
  app.add_option("--equip", equipTexts, "worn equipment: HERO:SLOT:EQUIP_ID[:STAR] (repeat)");
  app.add_option("--account", account, "take the team from this account of the reference server");
  app.add_option("--server-data", serverData, "the reference server's data directory (with --account)");
  app.add_option("--team", accountTeam,
                 "hero ids of the account to field, as 1,3,43 (default: its first five)")
      ->delimiter(',');
  CLI::Option* seedsOption =
      app.add_option("-n,--seeds", seeds, "number of battles, seeds first-seed, first-seed + 1, ...")
          ->check(CLI::Range(1, 1000000));
  CLI::Option* firstSeedOption = app.add_option("--first-seed", firstSeed, "seed of the first battle");
  CLI::Option* seedOption = app.add_option(
      "--seed", oneSeed, "replay exactly this one seed (one battle: not with -n or --first-seed)");
  app.add_option("--package", package,
                 "package folder holding velto/ (default $VELTO_PACKAGE_DIR, else this build's package)")
      ->capture_default_str();
  app.add_option("--database", database, "configuration database (default the package's common/velto)");
  app.add_option("--max-seconds", maxSeconds, "game seconds after which a battle counts as unfinished")
      ->check(CLI::Range(1, 36000));
  app.add_flag("--log", showLog, "print the game's log (with --seed, the replayed battle's)");
  app.add_flag("--json", json, "print the report as JSON");
  if (int status = cmdline::parse(app, argc, argv); status != cmdline::kContinue) return status;
  if (seedOption->count() && (seedsOption->count() || firstSeedOption->count())) {
    return cmdline::usageError(app, "--seed replays one battle; for several, give -n with --first-seed");
  }
  if (account.empty() == heroTexts.empty())
    return cmdline::usageError(app, "give either --hero or --account");
  if (!account.empty() && serverData.empty())
    return cmdline::usageError(app, "--account needs --server-data");
  if (account.empty() && (!serverData.empty() || !accountTeam.empty())) {
    return cmdline::usageError(app, "--server-data and --team go with --account");
  }
  std::error_code ec;
  if (!serverData.empty() && !std::filesystem::is_directory(serverData, ec)) {
    return cmdline::usageError(app, "the server data folder " + serverData + " does not exist");
  }
  if (std::string why = cmdline::checkPackageDir(package); !why.empty()) return cmdline::usageError(app, why);

  engine::setSystemLogMuted(!showLog);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setDefaultResourceRootPath(package);
  files->addSearchPath("velto/");
  if (database.empty()) database = files->getDefaultResourceRootPath() + "velto/common/velto";
  if (!Utils::DBUtils::openDatabase(database)) {
    std::fprintf(stderr, "battle-sim: cannot load the configuration %s\n", database.c_str());
    return 1;
  }
  if (LevelDB(checkPoint).isEmpty()) {
    std::fprintf(stderr, "battle-sim: no check point %d in %s\n", checkPoint, database.c_str());
    return 1;
  }

  std::vector<int> team;
  HeroPool* pool = HeroPool::getInstance();
  if (!account.empty()) {
    team = accountTeam;
    if (!loadAccount(serverData, account, &team)) return 1;
  }
  for (const std::string& text : heroTexts) {
    HeroSpec h;
    if (!parseHero(text, &h)) {
      return cmdline::usageError(app, "bad --hero " + text + " (ID[:LEVEL[:STAR[:COLOR[:SKILL_LEVEL]]]])");
    }
    if (HeroDB(h.id).isEmpty() || std::count(team.begin(), team.end(), h.id)) {
      return cmdline::usageError(app, "unknown or repeated hero " + std::to_string(h.id));
    }
    if (std::string why = heroOutOfRange(h); !why.empty()) {
      return cmdline::usageError(app, "--hero " + text + ": hero " + std::to_string(h.id) + ": " + why);
    }
    pool->insertHero(h.id, h.level, 0, h.star, h.color);
    const SkillDB skills(h.id, 0);
    for (int i = 0; i < skills.getRowCount(); ++i)
      pool->insertHeroSkill(h.id, skills.getSkillID(i), h.skillLevel);
    team.push_back(h.id);
  }
  if (team.size() > 5) return cmdline::usageError(app, "a team has at most five heroes");
  for (const std::string& text : equipTexts) {
    EquipSpec e;
    if (!parseEquip(text, &e) || !pool->insertHeroEquip(e.heroId, e.slot, e.equipId, e.star, 0)) {
      return cmdline::usageError(app, "bad --equip " + text + " (hero in the team, slot 1-6)");
    }
  }

  BattleSimulator::Options options;
  options.maxFrames = maxSeconds * 60;
  std::vector<long> seedList;
  if (seedOption->count()) {
    seedList.push_back(oneSeed);
  } else {
    for (int i = 0; i < seeds; ++i) seedList.push_back(firstSeed + i);
  }

  int wins = 0;
  std::map<int, int> stars;
  std::vector<long> losses, unfinished;
  double totalSeconds = 0, minSeconds = 1e300, maxSecondsSeen = 0;
  int maxSceneNodes = 0;
  std::vector<UnitTotals> units;  // keyed by (side, wave, hero id) in first-seen order
  for (long seed : seedList) {
    SimBattleResult r = BattleSimulator::run(checkPoint, team, seed, options);
    if (!r.started) {
      std::fprintf(stderr, "battle-sim: check point %d cannot be set up with this team (see --log)\n",
                   checkPoint);
      return 1;
    }
    if (!r.finished) {
      std::fprintf(stderr, "battle-sim: the battle of seed %ld did not end within %d game seconds\n", seed,
                   maxSeconds);
      unfinished.push_back(seed);
    } else if (r.outcome.win) {
      ++wins;
      ++stars[r.outcome.stars];
    } else {
      losses.push_back(seed);
    }
    maxSceneNodes = std::max(maxSceneNodes, r.sceneNodes);
    totalSeconds += r.seconds;
    minSeconds = std::min(minSeconds, r.seconds);
    maxSecondsSeen = std::max(maxSecondsSeen, r.seconds);
    // Units come in the same order in every battle (heroes, then each
    // wave's monsters), so a unit's index names the same slot throughout.
    for (size_t i = 0; i < r.units.size(); ++i) {
      const SimUnitStats& s = r.units[i];
      if (i == units.size()) units.push_back(UnitTotals{s.heroId, s.side, s.wave});
      UnitTotals* it = &units[i];
      it->damageDone += s.damageDone;
      it->damageTaken += s.damageTaken;
      it->healingDone += s.healingDone;
      it->healingReceived += s.healingReceived;
      it->deaths += s.alive ? 0 : 1;
      it->battles += 1;
    }
  }

  const int n = static_cast<int>(seedList.size());
  if (json) {
    Json::Value out(Json::objectValue);
    out["check_point"] = checkPoint;
    out["battles"] = n;
    out["wins"] = wins;
    out["unfinished"] = static_cast<int>(unfinished.size());
    out["unfinished_seeds"] = Json::Value(Json::arrayValue);
    for (long s : unfinished) out["unfinished_seeds"].append(static_cast<Json::Int64>(s));
    out["win_rate"] = static_cast<double>(wins) / n;
    for (int s = 1; s <= 3; ++s) out["stars"][std::to_string(s)] = stars[s];
    out["seconds"]["mean"] = totalSeconds / n;
    out["seconds"]["min"] = minSeconds;
    out["seconds"]["max"] = maxSecondsSeen;
    out["max_scene_nodes"] = maxSceneNodes;
    out["loss_seeds"] = Json::Value(Json::arrayValue);
    for (long s : losses) out["loss_seeds"].append(static_cast<Json::Int64>(s));
    out["units"] = Json::Value(Json::arrayValue);
    for (const UnitTotals& t : units) {
      Json::Value u(Json::objectValue);
      u["hero_id"] = t.heroId;
      u["side"] = t.side == 0 ? "hero" : "monster";
      u["wave"] = t.wave;
      u["battles"] = t.battles;
      u["deaths"] = t.deaths;
      u["damage_done"] = static_cast<double>(t.damageDone) / t.battles;
      u["damage_taken"] = static_cast<double>(t.damageTaken) / t.battles;
      u["healing_done"] = static_cast<double>(t.healingDone) / t.battles;
      u["healing_received"] = static_cast<double>(t.healingReceived) / t.battles;
      out["units"].append(u);
    }
    std::printf("%s\n", Json::writeString(Json::StreamWriterBuilder(), out).c_str());
  } else {
    std::printf("check point %d, %d battle%s on auto\n", checkPoint, n, n == 1 ? "" : "s");
    std::printf("win rate   %.1f %% (%d of %d)\n", 100.0 * wins / n, wins, n);
    std::printf("stars      3: %d  2: %d  1: %d\n", stars[3], stars[2], stars[1]);
    std::printf("duration   mean %.1f s  min %.1f s  max %.1f s (game time)\n", totalSeconds / n, minSeconds,
                maxSecondsSeen);
    std::printf("%-8s %4s %-13s%6s %12s %12s %12s %12s %7s\n", "side", "wave", "unit", "id", "damage done",
                "damage taken", "healing done", "healed", "deaths");
    for (const UnitTotals& t : units) {
      std::printf(
          "%-8s %4d %s%6d %12.0f %12.0f %12.0f %12.0f %3d/%-3d\n", t.side == 0 ? "hero" : "monster", t.wave,
          padded(unitName(t.heroId), 13).c_str(), t.heroId, static_cast<double>(t.damageDone) / t.battles,
          static_cast<double>(t.damageTaken) / t.battles, static_cast<double>(t.healingDone) / t.battles,
          static_cast<double>(t.healingReceived) / t.battles, t.deaths, t.battles);
    }
    std::printf("(damage and healing are means per battle)\n");
    if (losses.empty()) {
      std::printf("losses     none\n");
    } else {
      std::printf("loss seeds");
      for (long s : losses) std::printf(" %ld", s);
      std::printf("\n");
    }
    if (!unfinished.empty()) {
      std::printf("unfinished %zu (seeds", unfinished.size());
      for (long s : unfinished) std::printf(" %ld", s);
      std::printf(")\n");
    }
  }
  return unfinished.empty() ? 0 : 3;
}
