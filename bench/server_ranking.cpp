// The reference server's diamond ranking over 10,000 stored players, as a
// whole request through GameService::handle (session check, the player's
// state brought up to now, the indexed top-20 query, the reply text),
// against the raw library doing the ranking's own work: the same prepared
// SQLite query on the same file. Reports "ratio_vs_raw" and the time of one
// request in milliseconds ("ms_per_request"; the goal is under 5 ms).
#include <benchmark/benchmark.h>
#include <json/value.h>
#include <json/writer.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/GameService.h"
#include "engine/base/Console.h"
#include "engine/base/JsonText.h"

namespace {

constexpr int kPlayers = 10000;

struct World {
  std::string dir;
  std::unique_ptr<vserver::GameService> service;
  std::string request;
};

// Setup runs once, when the static is first initialised, and later calls get the same pointer, so
// repeated runs of the benchmark do not fill the store again. A failed start is remembered as
// null. The object is never deleted, which keeps the service and its database file in place for
// the raw query.
World* world() {
  static World* w = [] {
    engine::LogCapture quiet;
    auto* made = new World();
    // mkdtemp replaces the X characters inside this array, so on success `pattern` itself holds
    // the name of the new directory.
    char pattern[] = "/tmp/velto-bench-ranking-XXXXXX";
    made->dir = ::mkdtemp(pattern) ? pattern : "/tmp/velto-bench-ranking";
    vserver::ServerConfig config;
    config.dataDir = made->dir;
    config.configDb = std::string(VELTO_BENCH_PACKAGE_DIR) + "/velto/common/velto";
    config.insecureDevKey = true;
    config.passwordIterations = 1000;
    made->service = std::make_unique<vserver::GameService>(config);
    if (!made->service->start()) return static_cast<World*>(nullptr);
    vserver::PlayerStore& store = made->service->store();
    Json::Value state = made->service->newPlayerState();
    // One transaction spans all 10,000 account and state pairs, since SQLite would otherwise
    // commit each statement on its own.
    store.beginWrite();
    for (int i = 0; i < kPlayers; ++i) {
      const int64_t id = store.createAccount("ranked" + std::to_string(i), nullptr, 0);
      // 7919 shares no factor with 100000, so every player gets a different diamond count in
      // scrambled order: i = 13 gives 102947 % 100000 = 2947. Only this field changes between
      // saves; the rest of `state` is reused.
      state["diamond"] = (i * 7919) % 100000;
      store.saveState(id, state);
    }
    store.commit();
    // The order matters: the account must exist before the login, and the login reply supplies the
    // session id that the ranking request carries.
    Json::Value r(Json::objectValue);
    r["action"] = "user.register";
    r["username"] = "bencher";
    r["password"] = "secret1";
    made->service->handle(Json::writeString(Json::StreamWriterBuilder(), r));
    r["action"] = "user.login";
    Json::Value login;
    engine::json::parse(made->service->handle(Json::writeString(Json::StreamWriterBuilder(), r)), &login,
                        nullptr);
    Json::Value rank(Json::objectValue);
    rank["action"] = "rank.get_diamond_ranking";
    rank["sessionid"] = login["result"]["sessionid"];
    // The text is built once here, so the timed loop does not pay for writing JSON.
    made->request = Json::writeString(Json::StreamWriterBuilder(), rank);
    return made;
  }();
  return w;
}

void BM_DiamondRanking(benchmark::State& state) {
  World* w = world();
  if (!w) {
    state.SkipWithError("the server did not start");
    return;
  }
  engine::LogCapture quiet;
  // Both sides are timed by wall clock in seconds per call, the service over the library's
  // iteration count and the raw query over a fixed 2000 rounds.
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(w->service->handle(w->request));
  const double perCall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                         static_cast<double>(state.iterations());
  // raw: the ranking's query on the same file, every column read
  sqlite3* db = nullptr;
  sqlite3_open_v2((w->dir + "/velto-server.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT p.account_id, a.username, p.nickname, p.avatar, p.user_level, p.diamond"
                     " FROM players p JOIN accounts a ON a.id = p.account_id"
                     " WHERE substr(a.username, 1, length('bot:')) <> 'bot:'"
                     " ORDER BY p.diamond DESC, p.account_id LIMIT 21",
                     -1, &s, nullptr);
  constexpr int kRounds = 2000;
  long sink = 0;
  const auto rawStart = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    // Stepping until no row is left makes SQLite produce the full result. The sum, kept alive by
    // DoNotOptimize below, stops the column reads from being dropped.
    while (sqlite3_step(s) == SQLITE_ROW) {
      sink += sqlite3_column_int64(s, 5) + sqlite3_column_bytes(s, 1) + sqlite3_column_bytes(s, 2);
    }
    // Rewinds the statement so the next round runs the query again without preparing it anew.
    sqlite3_reset(s);
  }
  const double perRaw =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - rawStart).count() / kRounds;
  benchmark::DoNotOptimize(sink);
  sqlite3_finalize(s);
  sqlite3_close(db);
  state.counters["ratio_vs_raw"] = perCall / perRaw;
  state.counters["ms_per_request"] = perCall * 1000.0;
}
BENCHMARK(BM_DiamondRanking)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
