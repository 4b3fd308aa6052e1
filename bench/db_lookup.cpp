// Configuration view lookups (HeroDB, SkillDB, LevelDB, MonsterDB) against a
// raw prepared SQLite lookup of the same rows on an in-memory copy of the
// same database, building the same Json::Value rows the views read. Each
// view benchmark reports "ratio_vs_raw": its time per lookup over the raw
// lookup's.
// BM_ConfigLoadFresh: the configuration load of a starting game (a verified
// working copy loaded into memory, then the first hero lookup) against a raw
// sqlite3 backup of the same file into ":memory:" and the same lookup, each
// side in a fresh process of its own (this program run again as a child),
// paired (bench/Paired.h, goal 1.2).
#include <benchmark/benchmark.h>
#include <json/value.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Data/DB/DBUtils.h"
#include "Data/DB/HeroDB.h"
#include "Data/DB/LevelDB.h"
#include "Data/DB/MonsterDB.h"
#include "Data/DB/SkillDB.h"
#include "Paired.h"
#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"
#include "support/ChildProcess.h"
#include "support/TestEnv.h"

namespace {

const std::string kDatabase = std::string(VELTO_BENCH_PACKAGE_DIR) + "/velto/common/velto";

const std::vector<int> kHeroIds = {1, 2, 3, 6, 9, 11, 14, 18, 21, 27, 30, 35, 43, 47, 52};
const std::vector<int> kSkillIds = {11, 22, 33, 61, 92, 113, 144, 181, 352, 433, 521};
const std::vector<int> kLevelIds = {1001, 1005, 1012, 2003, 2016, 3004, 4011};

// The raw library doing the same work: one prepared statement, bound, stepped
// and every column of the result read, on an in-memory copy of the file.
class RawLookup {
 public:
  explicit RawLookup(const char* sql, const std::string& file = kDatabase) {
    sqlite3* disk = nullptr;
    sqlite3_open_v2(file.c_str(), &disk, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open(":memory:", &db_);
    sqlite3_backup* b = sqlite3_backup_init(db_, "main", disk, "main");
    sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    sqlite3_close(disk);
    sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr);
  }
  ~RawLookup() {
    sqlite3_finalize(stmt_);
    sqlite3_close(db_);
  }
  // The rows as the views receive them: a Json::Value object per row, one
  // member per column.
  size_t lookup(int key) {
    Json::Value rows(Json::arrayValue);
    sqlite3_bind_int(stmt_, 1, key);
    while (sqlite3_step(stmt_) == SQLITE_ROW) {
      Json::Value row(Json::objectValue);
      for (int i = 0; i < sqlite3_column_count(stmt_); ++i) {
        const char* name = sqlite3_column_name(stmt_, i);
        switch (sqlite3_column_type(stmt_, i)) {
          case SQLITE_INTEGER:
            row[name] = sqlite3_column_int(stmt_, i);
            break;
          case SQLITE_FLOAT:
            row[name] = sqlite3_column_double(stmt_, i);
            break;
          case SQLITE_TEXT:
            row[name] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                    static_cast<size_t>(sqlite3_column_bytes(stmt_, i)));
            break;
          default:
            break;
        }
      }
      rows.append(std::move(row));
    }
    sqlite3_reset(stmt_);
    return rows.size();
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

bool loadOnce() {
  static bool loaded = [] {
    engine::LogCapture quiet;
    return Utils::DBUtils::openDatabase(kDatabase);
  }();
  return loaded;
}

double secondsPerRawLookup(const char* sql, const std::vector<int>& keys) {
  RawLookup raw(sql);
  const int kRounds = 20000;
  size_t sink = 0;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) sink += raw.lookup(keys[i % keys.size()]);
  auto end = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(sink);
  return std::chrono::duration<double>(end - start).count() / kRounds;
}

template <typename Lookup>
void runView(benchmark::State& state, const std::vector<int>& keys, const char* rawSql, Lookup lookup) {
  if (!loadOnce()) {
    state.SkipWithError("sample database not found");
    return;
  }
  size_t i = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(lookup(keys[i++ % keys.size()]));
  }
  auto end = std::chrono::steady_clock::now();
  double perView =
      std::chrono::duration<double>(end - start).count() / static_cast<double>(state.iterations());
  state.counters["ratio_vs_raw"] = perView / secondsPerRawLookup(rawSql, keys);
}

void BM_HeroDB(benchmark::State& state) {
  runView(state, kHeroIds, "select * from hero where id = ?", [](int id) { return HeroDB(id).getAtk(); });
}
BENCHMARK(BM_HeroDB);

void BM_HeroDBSingleton(benchmark::State& state) {
  runView(state, kHeroIds, "select * from hero where id = ?", [](int id) {
    HeroDB* view = HeroDB::getInstance();
    view->initWithHeroID(id);
    return view->getAtk();
  });
}
BENCHMARK(BM_HeroDBSingleton);

void BM_SkillDB(benchmark::State& state) {
  runView(state, kSkillIds, "select * from skill where id = ?",
          [](int id) { return SkillDB(id).getDamageType(); });
}
BENCHMARK(BM_SkillDB);

void BM_LevelDB(benchmark::State& state) {
  runView(state, kLevelIds, "select * from check_point where id = ?",
          [](int id) { return LevelDB(id).getMapID(); });
}
BENCHMARK(BM_LevelDB);

void BM_MonsterDBWave(benchmark::State& state) {
  runView(state, kLevelIds, "select * from monster where check_point_id = ? and wave = 1",
          [](int id) { return MonsterDB(id, 1).getRowCount(); });
}
BENCHMARK(BM_MonsterDBWave);

void BM_RawHeroLookup(benchmark::State& state) {
  RawLookup raw("select * from hero where id = ?");
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(raw.lookup(kHeroIds[i++ % kHeroIds.size()]));
}
BENCHMARK(BM_RawHeroLookup);

std::string g_self;  // this program, for the fresh-process children

// Child side of BM_ConfigLoadFresh: one load and the first lookup of hero 1
// from the working copy under `storage`, on one side; prints the thread CPU
// seconds (0 when the lookup found nothing).
int freshLoadChild(bool ours, const std::string& storage) {
  engine::setSystemLogMuted(true);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setDefaultResourceRootPath(VELTO_BENCH_PACKAGE_DIR);
  files->setSearchPaths({"velto/"});
  Utils::DBUtils::setStoragePath(storage);
  const std::string copy = storage + "/velto/common/velto";
  const double start = benchpair::threadSeconds();
  bool found = false;
  if (ours) {
    found = Utils::DBUtils::getInstance() != nullptr && HeroDB(1).getAtk() > 0;
  } else {
    RawLookup raw("select * from hero where id = ?", copy);
    found = raw.lookup(1) == 1;
  }
  const double seconds = benchpair::threadSeconds() - start;
  std::printf("%.9f\n", found ? seconds : 0.0);
  return 0;
}

double runFreshLoad(const char* side, const std::string& storage) {
  testenv::ProgramOptions options;
  options.timeoutSeconds = 60;
  const testenv::ProgramResult r = testenv::runProgram(g_self, {"--fresh-load", side, storage}, options);
  return r.exitCode == 0 ? std::atof(r.output.c_str()) : 0;
}

void BM_ConfigLoadFresh(benchmark::State& state) {
  // The first start copies the package and checks the copy in full; the
  // starts measured find it verified, as a player's every later start does.
  const std::string storage = testenv::makeTempSubdir("bench_storage");
  if (runFreshLoad("ours", storage) <= 0) return state.SkipWithError("the configuration does not load");
  benchpair::Pair pair;
  for (auto _ : state) {
    if (!pair.addFreshRounds(10, [&](bool ours) { return runFreshLoad(ours ? "ours" : "raw", storage); }))
      return state.SkipWithError("the child process failed");
  }
  pair.report(state, 1.2);
}
BENCHMARK(BM_ConfigLoadFresh)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  g_self = argv[0];
  if (argc == 4 && std::strcmp(argv[1], "--fresh-load") == 0)
    return freshLoadChild(std::strcmp(argv[2], "ours") == 0, argv[3]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
