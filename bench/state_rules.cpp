// Hero rules and pool ordering on the packaged sample database, against the
// raw library doing the same work: prepared SQLite statements on an
// in-memory copy reading the same rows. Each rule benchmark reports
// "ratio_vs_raw": its time per call over the raw version's.
//
// - BM_HeroFight: LogicHelper::getHeroFight(model) reads the hero, growth and
//   colour rows and the ids of the four slot skills; raw: the same reads.
// - BM_SortAllHeros: HeroPool::getSortedAllHeros over the sample heroes;
//   raw: one prepared sequence read per hero and std::sort on the same keys.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "Data/DB/DBUtils.h"
#include "Data/Pool/HeroPool.h"
#include "Logic/LogicHelper.h"
#include "engine/base/Console.h"

namespace {

const std::string kDatabase = std::string(VELTO_BENCH_PACKAGE_DIR) + "/velto/common/velto";
const std::vector<int> kHeroIds = {1, 2, 3, 6, 9, 11, 14, 18, 21, 27, 30, 35, 43, 47, 52};

// Both benchmarks share the database and the pool filled here. The static makes the insertion
// happen once whichever runs first, and a failed open stays false for the rest of the process.
bool loadOnce() {
  static bool loaded = [] {
    engine::LogCapture quiet;
    if (!Utils::DBUtils::openDatabase(kDatabase)) return false;
    for (size_t i = 0; i < kHeroIds.size(); ++i) {
      const int id = kHeroIds[i];
      // The cycles of 3, 5 and 4 have no common factor, so no two of the 15 heroes get the same
      // three values; i = 4 gives 11, 5 and 0.
      HeroPool::getInstance()->insertHero(id, 10 + static_cast<int>(i % 3), 0, 1 + static_cast<int>(i % 5),
                                          static_cast<int>(i % 4));
      // Multiplying by 10 leaves room for the four skills, so ids never collide between heroes:
      // hero 52 gets 520 to 523.
      for (int skill = 0; skill < 4; ++skill)
        HeroPool::getInstance()->insertHeroSkill(id, id * 10 + skill, 2);
    }
    return true;
  }();
  return loaded;
}

// The raw library: an in-memory copy and prepared statements that read
// every column of their rows.
class Raw {
 public:
  // The copy must be finished before the statements are prepared, because they are compiled
  // against the tables in `db_`. A step of -1 copies all pages in one go, after which the disk
  // connection is no longer needed.
  Raw() {
    sqlite3* disk = nullptr;
    sqlite3_open_v2(kDatabase.c_str(), &disk, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open(":memory:", &db_);
    sqlite3_backup* b = sqlite3_backup_init(db_, "main", disk, "main");
    sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    sqlite3_close(disk);
    prepare("select * from hero where id = ?", &hero_);
    prepare("select * from hero_star where hero_id = ? and star = ?", &star_);
    prepare("select * from hero_color_seven where hero_id = ? and color = ?", &colour_);
    prepare("select id from skill where hero_id = ? and sequence = ?", &skill_);
    prepare("select sequence from hero where id = ?", &sequence_);
  }
  // Statements are finalized first, as sqlite3_close refuses to close a connection that still has
  // some open.
  ~Raw() {
    for (sqlite3_stmt* s : {hero_, star_, colour_, skill_, sequence_}) sqlite3_finalize(s);
    sqlite3_close(db_);
  }

  // Seven row reads: hero, star, colour and one per skill slot. The sum is no fight power; it only
  // gives the values read a use.
  double fight(const HeroPoolModel& h) {
    double sum = row(hero_, h.heroId) + row(star_, h.heroId, h.star) + row(colour_, h.heroId, h.color);
    for (int slot = 1; slot <= 4; ++slot) sum += row(skill_, h.heroId, slot);
    return sum;
  }
  // The query selects a single column, so the sum over the row is the sequence itself, or 0 when
  // the hero has no row.
  int sequence(int heroId) { return static_cast<int>(row(sequence_, heroId)); }

 private:
  void prepare(const char* sql, sqlite3_stmt** stmt) { sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr); }
  // Reads at most the first matching row. Numbers add their value, text its length in bytes, and
  // nulls and blobs nothing, so a row of 7, 'abc' and null gives 10.
  double row(sqlite3_stmt* stmt, int a, int b = 0) {
    sqlite3_bind_int(stmt, 1, a);
    // The one-parameter statements have no second slot to bind, so `b` is ignored for them.
    if (sqlite3_bind_parameter_count(stmt) > 1) sqlite3_bind_int(stmt, 2, b);
    double sum = 0;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        switch (sqlite3_column_type(stmt, i)) {
          case SQLITE_INTEGER:
          case SQLITE_FLOAT:
            sum += sqlite3_column_double(stmt, i);
            break;
          case SQLITE_TEXT:
            sum += sqlite3_column_bytes(stmt, i);
            break;
          default:
            break;
        }
      }
    }
    // A statement must be reset before its parameters can be bound again, which the next call
    // does.
    sqlite3_reset(stmt);
    return sum;
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* hero_ = nullptr;
  sqlite3_stmt* star_ = nullptr;
  sqlite3_stmt* colour_ = nullptr;
  sqlite3_stmt* skill_ = nullptr;
  sqlite3_stmt* sequence_ = nullptr;
};

// Mean wall time of one call in seconds. `work` receives the round number, and `rounds` must be
// above zero because it is the divisor.
template <typename Work>
double secondsPer(int rounds, Work work) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) work(i);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_HeroFight(benchmark::State& state) {
  if (!loadOnce()) {
    state.SkipWithError("sample database not found");
    return;
  }
  std::vector<const HeroPoolModel*> heros;
  // Heroes are looked up before the clock starts, so only the fight calculation is timed. The
  // pointers are used until the end, so the pool must not change meanwhile.
  for (int id : kHeroIds) heros.push_back(HeroPool::getInstance()->getHero(id));
  size_t i = 0;
  const auto start = std::chrono::steady_clock::now();
  // Going round the heroes makes the average cover all of them; the raw side below takes them in
  // the same order.
  for (auto _ : state)
    benchmark::DoNotOptimize(LogicHelper::getInstance()->getHeroFight(heros[i++ % heros.size()]));
  const double perCall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                         static_cast<double>(state.iterations());
  // Built after the first measurement has ended, so copying the database counts towards neither
  // time.
  Raw raw;
  double sink = 0;
  const double perRaw = secondsPer(20000, [&](int n) { sink += raw.fight(*heros[n % heros.size()]); });
  benchmark::DoNotOptimize(sink);
  state.counters["ratio_vs_raw"] = perCall / perRaw;
}
BENCHMARK(BM_HeroFight);

void BM_SortAllHeros(benchmark::State& state) {
  if (!loadOnce()) {
    state.SkipWithError("sample database not found");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(HeroPool::getInstance()->getSortedAllHeros());
  const double perCall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                         static_cast<double>(state.iterations());
  Raw raw;
  const double perRaw = secondsPer(2000, [&](int) {
    // Filled anew each round, so every sort starts from the pool's order and the sequence reads
    // are part of the cost.
    std::vector<std::tuple<int, int, int, int, const HeroPoolModel*>> keyed;
    for (const auto& entry : HeroPool::getInstance()->getAllHeros()) {
      const HeroPoolModel* h = entry.second.get();
      keyed.emplace_back(h->level, h->star, h->color, raw.sequence(h->heroId), h);
    }
    // Tuples compare field by field, so this is descending by level, then star, colour and
    // sequence: level 12 with star 1 comes before level 11 with star 5. The pointer decides only
    // when all four are equal.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a > b; });
    benchmark::DoNotOptimize(keyed.data());
  });
  state.counters["ratio_vs_raw"] = perCall / perRaw;
}
BENCHMARK(BM_SortAllHeros);

}  // namespace

BENCHMARK_MAIN();
