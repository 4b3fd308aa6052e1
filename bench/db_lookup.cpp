// Configuration view lookups (HeroDB, SkillDB, LevelDB, MonsterDB) against a
// raw prepared SQLite lookup of the same rows on an in-memory copy of the
// same database, building the same Json::Value rows the views read. Each
// view benchmark reports "ratio_vs_raw": its time per lookup over the raw
// lookup's.
#include <benchmark/benchmark.h>
#include <json/value.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <vector>

#include "Data/DB/DBUtils.h"
#include "Data/DB/HeroDB.h"
#include "Data/DB/LevelDB.h"
#include "Data/DB/MonsterDB.h"
#include "Data/DB/SkillDB.h"
#include "engine/base/Console.h"

namespace {

const std::string kDatabase = std::string(VELTO_BENCH_PACKAGE_DIR) + "/velto/common/velto";

const std::vector<int> kHeroIds = {1, 2, 3, 6, 9, 11, 14, 18, 21, 27, 30, 35, 43, 47, 52};
const std::vector<int> kSkillIds = {11, 22, 33, 61, 92, 113, 144, 181, 352, 433, 521};
const std::vector<int> kLevelIds = {1001, 1005, 1012, 2003, 2016, 3004, 4011};

// The raw library doing the same work: one prepared statement, bound, stepped
// and every column of the result read, on an in-memory copy of the file.
class RawLookup {
 public:
  explicit RawLookup(const char* sql) {
    sqlite3* disk = nullptr;
    sqlite3_open_v2(kDatabase.c_str(), &disk, SQLITE_OPEN_READONLY, nullptr);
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

}  // namespace

BENCHMARK_MAIN();
