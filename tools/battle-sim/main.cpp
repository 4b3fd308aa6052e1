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
//
// A run spreads over worker processes (--jobs, default one per core: the
// game state is per process) and over machines (--shard K/N plays the K-th
// of N slices of the seeds; "battle-sim merge" adds up the --json reports of
// the shards). Workers take chunks of seeds as they go, so they finish
// together. Reports carry their sums, so merged shards and workers report
// exactly what one run over all the seeds reports.
#include <json/value.h>
#include <json/writer.h>
#include <rapidjson/document.h>
#include <CLI/CLI.hpp>

#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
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
#include "engine/base/JsonFields.h"
#include "engine/base/JsonText.h"
#include "engine/base/Utf8.h"
#include "engine/core/Director.h"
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

// The sums of a run of battles; the report is written from them alone, so
// runs over disjoint seeds add up to exactly the run over all of them.
struct Totals {
  int checkPoint = 0;
  std::vector<int> team;
  std::string setup;        // what else decides the battles: heroes, equipment, account, time limit
  double frameSeconds = 0;  // game seconds of one frame
  std::vector<std::pair<long, long>> seedRanges;  // [first, last], ascending, disjoint
  int battles = 0, wins = 0;
  int stars[4] = {0, 0, 0, 0};
  long long frames = 0;
  int minFrames = INT_MAX, maxFrames = 0;
  int maxSceneNodes = 0;
  std::vector<long> losses, unfinished;  // seeds, ascending
  std::vector<UnitTotals> units;         // by slot: heroes, then each wave's monsters

  void add(long seed, const SimBattleResult& r) {
    if (!seedRanges.empty() && seedRanges.back().second + 1 == seed) {
      seedRanges.back().second = seed;
    } else {
      seedRanges.emplace_back(seed, seed);
    }
    ++battles;
    if (!r.finished) {
      unfinished.push_back(seed);
    } else if (r.outcome.win) {
      ++wins;
      if (r.outcome.stars >= 1 && r.outcome.stars <= 3) ++stars[r.outcome.stars];
    } else {
      losses.push_back(seed);
    }
    frames += r.frames;
    minFrames = std::min(minFrames, r.frames);
    maxFrames = std::max(maxFrames, r.frames);
    maxSceneNodes = std::max(maxSceneNodes, r.sceneNodes);
    // Units come in the same order in every battle, so a unit's index names
    // the same slot throughout.
    for (size_t i = 0; i < r.units.size(); ++i) {
      const SimUnitStats& u = r.units[i];
      if (i == units.size()) units.push_back(UnitTotals{u.heroId, u.side, u.wave});
      UnitTotals& t = units[i];
      t.damageDone += u.damageDone;
      t.damageTaken += u.damageTaken;
      t.healingDone += u.healingDone;
      t.healingReceived += u.healingReceived;
      t.deaths += u.alive ? 0 : 1;
      t.battles += 1;
    }
  }

  // Adds `o`, a run of the same battle over other seeds; false (with the
  // reason) when it is another battle or its seeds overlap these.
  bool merge(const Totals& o, std::string* why) {
    if (o.checkPoint != checkPoint || o.team != team || o.setup != setup || o.frameSeconds != frameSeconds) {
      *why = "the reports are of different battles (check point, team, heroes or time limit differ)";
      return false;
    }
    std::vector<std::pair<long, long>> ranges = seedRanges;
    ranges.insert(ranges.end(), o.seedRanges.begin(), o.seedRanges.end());
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<long, long>> joined;
    for (const auto& r : ranges) {
      if (!joined.empty() && r.first <= joined.back().second) {
        *why = "the reports share seeds (from " + std::to_string(r.first) + ")";
        return false;
      }
      if (!joined.empty() && r.first == joined.back().second + 1) {
        joined.back().second = r.second;
      } else {
        joined.push_back(r);
      }
    }
    for (size_t i = 0; i < std::min(units.size(), o.units.size()); ++i) {
      if (units[i].heroId != o.units[i].heroId || units[i].side != o.units[i].side ||
          units[i].wave != o.units[i].wave) {
        *why = "the reports' units differ at slot " + std::to_string(i + 1);
        return false;
      }
    }
    seedRanges = joined;
    battles += o.battles;
    wins += o.wins;
    for (int i = 1; i <= 3; ++i) stars[i] += o.stars[i];
    frames += o.frames;
    minFrames = std::min(minFrames, o.minFrames);
    maxFrames = std::max(maxFrames, o.maxFrames);
    maxSceneNodes = std::max(maxSceneNodes, o.maxSceneNodes);
    auto mergeSeeds = [](std::vector<long>* into, const std::vector<long>& more) {
      into->insert(into->end(), more.begin(), more.end());
      std::sort(into->begin(), into->end());
    };
    mergeSeeds(&losses, o.losses);
    mergeSeeds(&unfinished, o.unfinished);
    for (size_t i = 0; i < o.units.size(); ++i) {
      if (i == units.size()) units.push_back(UnitTotals{o.units[i].heroId, o.units[i].side, o.units[i].wave});
      UnitTotals& t = units[i];
      const UnitTotals& u = o.units[i];
      t.damageDone += u.damageDone;
      t.damageTaken += u.damageTaken;
      t.healingDone += u.healingDone;
      t.healingReceived += u.healingReceived;
      t.deaths += u.deaths;
      t.battles += u.battles;
    }
    return true;
  }

  double seconds(long long f) const { return static_cast<double>(f) * frameSeconds; }

  Json::Value toJson() const {
    auto seedArray = [](const std::vector<long>& seeds) {
      Json::Value a(Json::arrayValue);
      for (long s : seeds) a.append(static_cast<Json::Int64>(s));
      return a;
    };
    Json::Value t(Json::objectValue);
    t["check_point"] = checkPoint;
    t["team"] = Json::Value(Json::arrayValue);
    for (int id : team) t["team"].append(id);
    t["setup"] = setup;
    t["frame_seconds"] = frameSeconds;
    t["seed_ranges"] = Json::Value(Json::arrayValue);
    for (const auto& r : seedRanges) {
      Json::Value pair(Json::arrayValue);
      pair.append(static_cast<Json::Int64>(r.first));
      pair.append(static_cast<Json::Int64>(r.second));
      t["seed_ranges"].append(pair);
    }
    t["battles"] = battles;
    t["wins"] = wins;
    t["stars"] = Json::Value(Json::arrayValue);
    for (int i = 1; i <= 3; ++i) t["stars"].append(stars[i]);
    t["frames"] = static_cast<Json::Int64>(frames);
    t["min_frames"] = battles ? minFrames : 0;
    t["max_frames"] = maxFrames;
    t["max_scene_nodes"] = maxSceneNodes;
    t["loss_seeds"] = seedArray(losses);
    t["unfinished_seeds"] = seedArray(unfinished);
    t["units"] = Json::Value(Json::arrayValue);
    for (const UnitTotals& u : units) {
      Json::Value j(Json::objectValue);
      j["hero_id"] = u.heroId;
      j["side"] = u.side;
      j["wave"] = u.wave;
      j["battles"] = u.battles;
      j["deaths"] = u.deaths;
      j["damage_done"] = static_cast<Json::Int64>(u.damageDone);
      j["damage_taken"] = static_cast<Json::Int64>(u.damageTaken);
      j["healing_done"] = static_cast<Json::Int64>(u.healingDone);
      j["healing_received"] = static_cast<Json::Int64>(u.healingReceived);
      t["units"].append(j);
    }
    return t;
  }

  // The sums of a report's "totals"; false with the fault when malformed.
  static bool fromJson(const Json::Value& t, const std::string& where, Totals* out, std::string* why) {
    engine::json::FieldReader r(where);
    using P = engine::json::FieldReader::Presence;
    constexpr long long kMaxSeed = LONG_MAX;
    auto seeds = [&](const char* key, std::vector<long>* into) {
      if (!r.array(t, key, "totals", P::Required)) return false;
      for (const Json::Value& v : t[key]) {
        if (!v.isInt64()) return r.fail(std::string("totals.") + key, "must hold integer seeds");
        into->push_back(static_cast<long>(v.asInt64()));
      }
      return true;
    };
    bool ok = r.object(t, "totals") &&
              r.integer(t, "check_point", "totals", &out->checkPoint, INT_MIN, INT_MAX, P::Required) &&
              r.array(t, "team", "totals", P::Required) && r.array(t, "seed_ranges", "totals", P::Required) &&
              r.array(t, "stars", "totals", P::Required) && r.array(t, "units", "totals", P::Required) &&
              r.integer(t, "battles", "totals", &out->battles, 0, INT_MAX, P::Required) &&
              r.integer(t, "wins", "totals", &out->wins, 0, INT_MAX, P::Required) &&
              r.integer64(t, "frames", "totals", &out->frames, 0, LLONG_MAX, P::Required) &&
              r.integer(t, "min_frames", "totals", &out->minFrames, 0, INT_MAX, P::Required) &&
              r.integer(t, "max_frames", "totals", &out->maxFrames, 0, INT_MAX, P::Required) &&
              r.integer(t, "max_scene_nodes", "totals", &out->maxSceneNodes, 0, INT_MAX, P::Required) &&
              r.string(t, "setup", "totals", &out->setup, P::Required) && seeds("loss_seeds", &out->losses) &&
              seeds("unfinished_seeds", &out->unfinished);
    if (ok && !t["frame_seconds"].isDouble()) ok = r.fail("totals", "\"frame_seconds\" must be a number");
    if (ok) out->frameSeconds = t["frame_seconds"].asDouble();
    if (ok && t["stars"].size() != 3) ok = r.fail("totals.stars", "must hold three counts");
    for (Json::ArrayIndex i = 0; ok && i < t["stars"].size(); ++i) {
      if (!t["stars"][i].isInt()) ok = r.fail("totals.stars", "must hold three counts");
      if (ok) out->stars[i + 1] = t["stars"][i].asInt();
    }
    for (const Json::Value& id : t["team"]) {
      if (ok && !id.isInt()) ok = r.fail("totals.team", "must hold hero ids");
      if (ok) out->team.push_back(id.asInt());
    }
    for (const Json::Value& range : t["seed_ranges"]) {
      if (ok && (!range.isArray() || range.size() != 2 || !range[0].isInt64() || !range[1].isInt64() ||
                 range[0].asInt64() > range[1].asInt64() || range[1].asInt64() > kMaxSeed)) {
        ok = r.fail("totals.seed_ranges", "must hold [first, last] pairs of seeds");
      }
      if (ok)
        out->seedRanges.emplace_back(static_cast<long>(range[0].asInt64()),
                                     static_cast<long>(range[1].asInt64()));
    }
    for (Json::ArrayIndex i = 0; ok && i < t["units"].size(); ++i) {
      const Json::Value& j = t["units"][i];
      const std::string path = "totals.units[" + std::to_string(i) + "]";
      UnitTotals u;
      ok = r.object(j, path) && r.integer(j, "hero_id", path, &u.heroId, INT_MIN, INT_MAX, P::Required) &&
           r.integer(j, "side", path, &u.side, 0, INT_MAX, P::Required) &&
           r.integer(j, "wave", path, &u.wave, 0, INT_MAX, P::Required) &&
           r.integer(j, "battles", path, &u.battles, 0, INT_MAX, P::Required) &&
           r.integer(j, "deaths", path, &u.deaths, 0, INT_MAX, P::Required) &&
           r.integer64(j, "damage_done", path, &u.damageDone, LLONG_MIN, LLONG_MAX, P::Required) &&
           r.integer64(j, "damage_taken", path, &u.damageTaken, LLONG_MIN, LLONG_MAX, P::Required) &&
           r.integer64(j, "healing_done", path, &u.healingDone, LLONG_MIN, LLONG_MAX, P::Required) &&
           r.integer64(j, "healing_received", path, &u.healingReceived, LLONG_MIN, LLONG_MAX, P::Required);
      if (ok) out->units.push_back(u);
    }
    if (!ok) *why = r.error();
    return ok;
  }
};

// The report of `t`: text, or JSON with the sums it was written from.
void printReport(const Totals& t, bool json) {
  const int n = t.battles;
  const double total = t.seconds(t.frames);
  if (json) {
    Json::Value out(Json::objectValue);
    out["check_point"] = t.checkPoint;
    out["battles"] = n;
    out["wins"] = t.wins;
    out["unfinished"] = static_cast<int>(t.unfinished.size());
    out["unfinished_seeds"] = Json::Value(Json::arrayValue);
    for (long s : t.unfinished) out["unfinished_seeds"].append(static_cast<Json::Int64>(s));
    out["win_rate"] = static_cast<double>(t.wins) / n;
    for (int s = 1; s <= 3; ++s) out["stars"][std::to_string(s)] = t.stars[s];
    out["seconds"]["mean"] = total / n;
    out["seconds"]["min"] = t.seconds(t.minFrames);
    out["seconds"]["max"] = t.seconds(t.maxFrames);
    out["max_scene_nodes"] = t.maxSceneNodes;
    out["loss_seeds"] = Json::Value(Json::arrayValue);
    for (long s : t.losses) out["loss_seeds"].append(static_cast<Json::Int64>(s));
    out["units"] = Json::Value(Json::arrayValue);
    for (const UnitTotals& u : t.units) {
      Json::Value j(Json::objectValue);
      j["hero_id"] = u.heroId;
      j["side"] = u.side == 0 ? "hero" : "monster";
      j["wave"] = u.wave;
      j["battles"] = u.battles;
      j["deaths"] = u.deaths;
      j["damage_done"] = static_cast<double>(u.damageDone) / u.battles;
      j["damage_taken"] = static_cast<double>(u.damageTaken) / u.battles;
      j["healing_done"] = static_cast<double>(u.healingDone) / u.battles;
      j["healing_received"] = static_cast<double>(u.healingReceived) / u.battles;
      out["units"].append(j);
    }
    out["totals"] = t.toJson();
    std::printf("%s\n", Json::writeString(Json::StreamWriterBuilder(), out).c_str());
    return;
  }
  std::printf("check point %d, %d battle%s on auto\n", t.checkPoint, n, n == 1 ? "" : "s");
  std::printf("win rate   %.1f %% (%d of %d)\n", 100.0 * t.wins / n, t.wins, n);
  std::printf("stars      3: %d  2: %d  1: %d\n", t.stars[3], t.stars[2], t.stars[1]);
  std::printf("duration   mean %.1f s  min %.1f s  max %.1f s (game time)\n", total / n,
              t.seconds(t.minFrames), t.seconds(t.maxFrames));
  std::printf("%-8s %4s %-13s%6s %12s %12s %12s %12s %7s\n", "side", "wave", "unit", "id", "damage done",
              "damage taken", "healing done", "healed", "deaths");
  for (const UnitTotals& u : t.units) {
    std::printf("%-8s %4d %s%6d %12.0f %12.0f %12.0f %12.0f %3d/%-3d\n", u.side == 0 ? "hero" : "monster",
                u.wave, padded(unitName(u.heroId), 13).c_str(), u.heroId,
                static_cast<double>(u.damageDone) / u.battles, static_cast<double>(u.damageTaken) / u.battles,
                static_cast<double>(u.healingDone) / u.battles,
                static_cast<double>(u.healingReceived) / u.battles, u.deaths, u.battles);
  }
  std::printf("(damage and healing are means per battle)\n");
  if (t.losses.empty()) {
    std::printf("losses     none\n");
  } else {
    std::printf("loss seeds");
    for (long s : t.losses) std::printf(" %ld", s);
    std::printf("\n");
  }
  if (!t.unfinished.empty()) {
    std::printf("unfinished %zu (seeds", t.unfinished.size());
    for (long s : t.unfinished) std::printf(" %ld", s);
    std::printf(")\n");
  }
}

bool readReport(const std::string& path, Totals* out, std::string* why) {
  const std::optional<std::string> text = engine::FileUtils::readFile(path);
  if (!text) {
    *why = path + ": cannot be read";
    return false;
  }
  Json::Value report;
  std::string reason;
  if (!engine::json::parse(*text, &report, &reason) || !report.isObject()) {
    *why = path + ": not a JSON report of battle-sim --json" + (reason.empty() ? "" : " (" + reason + ")");
    return false;
  }
  if (!report.isMember("totals")) {
    *why = path + ": no \"totals\" (write the report with battle-sim --json)";
    return false;
  }
  return Totals::fromJson(report["totals"], path, out, why);
}

// "battle-sim merge": adds up --json reports of shards into one report.
int mergeMain(int argc, char** argv) {
  CLI::App app{"Adds up the --json reports of runs over disjoint seeds (shards) into one report.",
               "battle-sim merge"};
  std::vector<std::string> files;
  bool json = false;
  app.add_option("reports", files, "--json reports of battle-sim runs of the same battle")->required();
  app.add_flag("--json", json, "print the merged report as JSON");
  if (int status = cmdline::parse(app, argc, argv); status != cmdline::kContinue) return status;
  Totals merged;
  for (size_t i = 0; i < files.size(); ++i) {
    Totals t;
    std::string why;
    if (!readReport(files[i], &t, &why)) return cmdline::usageError(app, why);
    if (i == 0) {
      merged = t;
    } else if (!merged.merge(t, &why)) {
      return cmdline::usageError(app, files[i] + ": " + why);
    }
  }
  if (merged.battles == 0) return cmdline::usageError(app, "the reports hold no battle");
  // Unit names come from the configuration, when the package is there.
  engine::setSystemLogMuted(true);
  const std::string package = cmdline::defaultPackageDir();
  if (cmdline::checkPackageDir(package).empty()) {
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(package);
    Utils::DBUtils::openDatabase(engine::FileUtils::getInstance()->getDefaultResourceRootPath() +
                                 "velto/common/velto");
  }
  printReport(merged, json);
  return merged.unfinished.empty() ? 0 : 3;
}

// The processors this process may run on.
int availableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? static_cast<int>(n) : 1;
}

// Plays `seeds` into `t`; false when the battle cannot be set up.
bool play(int checkPoint, const std::vector<int>& team, const std::vector<long>& seeds,
          const BattleSimulator::Options& options, int maxSeconds, Totals* t) {
  for (long seed : seeds) {
    SimBattleResult r = BattleSimulator::run(checkPoint, team, seed, options);
    if (!r.started) {
      std::fprintf(stderr, "battle-sim: check point %d cannot be set up with this team (see --log)\n",
                   checkPoint);
      return false;
    }
    if (!r.finished) {
      std::fprintf(stderr, "battle-sim: the battle of seed %ld did not end within %d game seconds\n", seed,
                   maxSeconds);
    }
    t->add(seed, r);
  }
  return true;
}

// Seconds on the steady clock, and CPU seconds of this process.
double wallSeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
double cpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// What a worker did, for --timings: its battles, its CPU seconds and the
// wall seconds from the start of the run to its first battle and to its end.
struct WorkerTimes {
  int battles = 0;
  double cpu = 0, firstBattle = 0, done = 0;
};

// The workers' shared cursor into the seed list. Seeds are handed out in
// chunks (a share of what is left, so early chunks are long and the last
// ones single seeds): a worker that drew short battles takes more, and all
// end together even when battles differ in length or a core is busy with
// other work. Lives in memory shared by the forked workers.
struct SeedCursor {
  std::atomic<size_t> next{0};

  // The next chunk [*first, *last) of `n` seeds for one of `jobs` workers;
  // false when none is left.
  bool take(size_t n, int jobs, size_t* first, size_t* last) {
    size_t at = next.load(std::memory_order_relaxed);
    for (;;) {
      if (at >= n) return false;
      const size_t chunk = std::max<size_t>(1, (n - at) / (4 * static_cast<size_t>(jobs)));
      if (next.compare_exchange_weak(at, at + chunk, std::memory_order_relaxed)) {
        *first = at;
        *last = std::min(n, at + chunk);
        return true;
      }
    }
  }
};

// Plays `seeds` in `jobs` worker processes (forked once the team is set up),
// each taking chunks of seeds as it goes, and adds their sums up. The sums
// do not depend on which worker played which seed, so the report is the one
// a single process would give. False when a worker failed; with `timings`,
// prints where the wall time went (stderr).
bool playInWorkers(int jobs, int checkPoint, const std::vector<int>& team, const std::vector<long>& seeds,
                   const BattleSimulator::Options& options, int maxSeconds, bool timings, Totals* t) {
  struct Worker {
    pid_t pid = -1;
    int out = -1;
    std::string report;
  };
  const double start = wallSeconds();
  const size_t bytes = sizeof(SeedCursor) + sizeof(WorkerTimes) * static_cast<size_t>(jobs);
  void* shared = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    std::fprintf(stderr, "battle-sim: cannot share memory with worker processes\n");
    return false;
  }
  // The cursor, then one WorkerTimes per worker; unmapped on every way out
  // (workers leave through _exit).
  struct Unmap {
    void* at;
    size_t bytes;
    ~Unmap() { ::munmap(at, bytes); }
  } unmap{shared, bytes};
  auto* cursor = new (shared) SeedCursor();
  auto* times = reinterpret_cast<WorkerTimes*>(static_cast<char*>(shared) + sizeof(SeedCursor));
  for (int k = 0; k < jobs; ++k) new (&times[k]) WorkerTimes();
  std::vector<Worker> workers(static_cast<size_t>(jobs));
  const size_t n = seeds.size();
  std::fflush(stdout);
  std::fflush(stderr);
  bool ok = true;
  for (int k = 0; k < jobs; ++k) {
    int fds[2];
    if (::pipe(fds) != 0) {
      std::fprintf(stderr, "battle-sim: cannot start a worker process (no pipe)\n");
      ok = false;
      break;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      for (int j = 0; j < k; ++j) ::close(workers[static_cast<size_t>(j)].out);
      Totals mine = *t;
      WorkerTimes& me = times[k];
      const double cpuStart = cpuSeconds();
      bool played = true;
      size_t first = 0, last = 0;
      while (played && cursor->take(n, jobs, &first, &last)) {
        if (me.battles == 0) me.firstBattle = wallSeconds() - start;
        const std::vector<long> chunk(seeds.begin() + static_cast<std::ptrdiff_t>(first),
                                      seeds.begin() + static_cast<std::ptrdiff_t>(last));
        played = play(checkPoint, team, chunk, options, maxSeconds, &mine);
        me.battles += static_cast<int>(last - first);
      }
      const std::string text = played ? Json::writeString(Json::StreamWriterBuilder(), mine.toJson()) : "";
      me.cpu = cpuSeconds() - cpuStart;
      me.done = wallSeconds() - start;
      size_t done = 0;
      while (done < text.size()) {
        const ssize_t w = ::write(fds[1], text.data() + done, text.size() - done);
        if (w <= 0) break;
        done += static_cast<size_t>(w);
      }
      ::close(fds[1]);
      ::_exit(played && done == text.size() ? 0 : 1);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      std::fprintf(stderr, "battle-sim: cannot start a worker process\n");
      ok = false;
      break;
    }
    workers[static_cast<size_t>(k)].pid = pid;
    workers[static_cast<size_t>(k)].out = fds[0];
  }
  // Every started worker is read and reaped, also after a failed start (the
  // ones running then take every seed left).
  Totals sum = *t;
  double mergeSeconds = 0;
  for (Worker& w : workers) {
    if (w.pid < 0) continue;
    char buffer[65536];
    ssize_t got;
    while ((got = ::read(w.out, buffer, sizeof buffer)) > 0)
      w.report.append(buffer, static_cast<size_t>(got));
    ::close(w.out);
    int status = 0;
    ::waitpid(w.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      ok = false;
      continue;
    }
    const double mergeStart = wallSeconds();
    Json::Value value;
    Totals part;
    std::string why;
    if (!engine::json::parse(w.report, &value, &why) ||
        !Totals::fromJson(value, "worker report", &part, &why) || !sum.merge(part, &why)) {
      std::fprintf(stderr, "battle-sim: a worker's report is unusable: %s\n", why.c_str());
      ok = false;
    }
    mergeSeconds += wallSeconds() - mergeStart;
  }
  if (timings) {
    const double wall = wallSeconds() - start;
    double cpu = 0;
    for (int k = 0; k < jobs; ++k) {
      const WorkerTimes& w = times[k];
      cpu += w.cpu;
      std::fprintf(
          stderr,
          "battle-sim: worker %d: %d battles, %.2f s of CPU, first battle at %.3f s, done at %.2f s\n", k + 1,
          w.battles, w.cpu, w.firstBattle, w.done);
    }
    std::fprintf(stderr,
                 "battle-sim: %d workers, %.2f s wall, %.2f s of CPU in all (%.1f cores busy), "
                 "reports merged in %.3f s\n",
                 jobs, wall, cpu, wall > 0 ? cpu / wall : 0.0, mergeSeconds);
  }
  if (ok) *t = sum;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "merge") return mergeMain(argc - 1, argv + 1);
  CLI::App app{"Plays campaign battles headless on auto and reports how they went.", "battle-sim"};
  int checkPoint = 0;
  std::vector<std::string> heroTexts, equipTexts;
  std::string account, serverData, database;
  std::string package = cmdline::defaultPackageDir();
  std::vector<int> accountTeam;
  int seeds = 100;
  long firstSeed = 1;
  long oneSeed = 0;
  bool showLog = false, json = false, timings = false;
  int maxSeconds = 600;
  int jobs = 0;
  std::string shard;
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
  CLI::Option* jobsOption =
      app.add_option("--jobs", jobs, "worker processes (default: one per core; 1 with --log)")
          ->check(CLI::Range(1, 4096));
  app.add_option("--shard", shard, "play only the K-th of N slices of the seeds, as K/N (merge the reports)");
  app.add_flag("--json", json, "print the report as JSON");
  app.add_flag("--timings", timings,
               "print each worker's battles, CPU seconds and finishing time, and the merge's (stderr)");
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
  int shardIndex = 1, shardCount = 1;
  if (!shard.empty()) {
    char tail = 0;
    if (std::sscanf(shard.c_str(), "%d/%d%c", &shardIndex, &shardCount, &tail) != 2 || shardCount < 1 ||
        shardIndex < 1 || shardIndex > shardCount) {
      return cmdline::usageError(app, "bad --shard " + shard + " (K/N with 1 <= K <= N)");
    }
    if (seedOption->count()) return cmdline::usageError(app, "--shard splits -n battles, not one --seed");
  }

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

  if (shardCount > 1) {
    // The K-th of N contiguous slices, the same on every machine.
    const size_t n = seedList.size();
    seedList =
        std::vector<long>(seedList.begin() + static_cast<std::ptrdiff_t>(n * (shardIndex - 1) / shardCount),
                          seedList.begin() + static_cast<std::ptrdiff_t>(n * shardIndex / shardCount));
    if (seedList.empty()) return cmdline::usageError(app, "shard " + shard + " holds no seed");
  }
  if (!jobsOption->count()) jobs = showLog ? 1 : availableCores();
  jobs = std::min<int>(jobs, static_cast<int>(seedList.size()));

  Totals totals;
  totals.checkPoint = checkPoint;
  totals.team = team;
  for (const std::string& h : heroTexts) totals.setup += "hero " + h + "; ";
  for (const std::string& e : equipTexts) totals.setup += "equip " + e + "; ";
  if (!account.empty()) totals.setup += "account " + account + " in " + serverData + "; ";
  totals.setup += "max seconds " + std::to_string(maxSeconds);
  totals.frameSeconds = static_cast<double>(engine::Director::getInstance()->getAnimationInterval());
  const bool played =
      jobs > 1 ? playInWorkers(jobs, checkPoint, team, seedList, options, maxSeconds, timings, &totals)
               : play(checkPoint, team, seedList, options, maxSeconds, &totals);
  if (!played) return 1;
  printReport(totals, json);
  return totals.unfinished.empty() ? 0 : 3;
}
