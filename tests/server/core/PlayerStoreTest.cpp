/*
 * Checks that the player store keeps its searchable values in step with the JSON document of each
 * player. The first test writes an old database by hand through SQLite, lets the store open it,
 * and compares rankings, arena order and nickname lookups with the documents put in. The second
 * saves through the store and uses the version returned by a load to show that a later save with
 * the same version is refused.
 */
#include "core/PlayerStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/base/Console.h"
#include "support/TestEnv.h"

namespace {

// SQLite creates the file if it is missing and runs the statements of the string in turn. On
// success err stays null, which sqlite3_free accepts. A failed ASSERT leaves only this helper, not
// the calling test.
void execSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

}  // namespace

TEST(PlayerStore, ADatabaseOfTheFirstSchemaIsUpgradedFromItsDocuments) {
  const std::string dir = testenv::makeTempSubdir("store");
  execSql(dir + "/velto-server.db",
          "CREATE TABLE accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, username TEXT NOT NULL UNIQUE,"
          " password_salt BLOB, password_key BLOB, password_iterations INTEGER, created_at INTEGER NOT NULL);"
          "CREATE TABLE sessions (token TEXT PRIMARY KEY, account_id INTEGER NOT NULL, last_seen INTEGER NOT "
          "NULL);"
          "CREATE TABLE players (account_id INTEGER PRIMARY KEY, state TEXT NOT NULL);"
          "INSERT INTO accounts VALUES "
          "(1,'ann',NULL,NULL,NULL,0),(2,'ben',NULL,NULL,NULL,0),(3,'cat',NULL,NULL,NULL,0);"
          "INSERT INTO players VALUES"
          " (1, '{\"nickname\":\"安\",\"diamond\":50,\"user_level\":3,\"heros\":{\"1\":{}},"
          "\"private\":{\"pvp\":{\"rank\":2}}}'),"
          " (2, '{\"diamond\":900,\"heros\":{},\"private\":{\"pvp\":{\"rank\":1}}}'),"
          " (3, 'not json');");
  engine::LogCapture log;
  vserver::PlayerStore store;
  ASSERT_TRUE(store.open(dir));
  EXPECT_TRUE(log.contains("upgrading the player database"));
  const auto ranking = store.diamondRanking(10);
  // Account 3 holds text that is not JSON, yet it still ranks: ben with 900, ann with 50, then
  // cat.
  ASSERT_EQ(ranking.size(), 3u);
  EXPECT_EQ(ranking[0].username, "ben");
  EXPECT_EQ(ranking[1].nickname, "安");
  EXPECT_EQ(ranking[1].level, 3);
  EXPECT_EQ(store.maxArenaRank(-1), 2);
  using Side = vserver::PlayerStore::RankSide;
  // Ben has rank 1 and ann rank 2, so the order is by rank and not by account id. Above 2 leaves
  // ben, Below 1 leaves ann.
  EXPECT_EQ(store.arenaPlayers(Side::Top, 0, -1, 5), (std::vector<int64_t>{2, 1}));
  EXPECT_EQ(store.arenaPlayers(Side::Above, 2, -1, 5), (std::vector<int64_t>{2}));
  EXPECT_EQ(store.arenaPlayers(Side::Below, 1, -1, 5), (std::vector<int64_t>{1}));
  EXPECT_TRUE(store.nicknameTaken("安", 2));
  // The account given is left out of the search: ann may keep her own name.
  EXPECT_FALSE(store.nicknameTaken("安", 1));
  EXPECT_EQ(store.playersWithHeroes(-1, 10), (std::vector<int64_t>{1}));
  // a second open finds the schema current
  log.clear();
  vserver::PlayerStore again;
  ASSERT_TRUE(again.open(dir));
  EXPECT_FALSE(log.contains("upgrading"));
}

TEST(PlayerStore, SavesFollowTheDocumentAndAStaleVersionSavesNothing) {
  vserver::PlayerStore store;
  ASSERT_TRUE(store.open(testenv::makeTempSubdir("store")));
  const int64_t id = store.createAccount("ann", nullptr, 0);
  Json::Value state(Json::objectValue);
  state["diamond"] = 10;
  ASSERT_TRUE(store.saveState(id, state));
  int64_t version = -1;
  ASSERT_TRUE(store.loadState(id, &state, &version));
  state["diamond"] = 70;
  state["nickname"] = "甲";
  // This save moves the stored version on, so the number read above no longer matches for the next
  // one.
  ASSERT_TRUE(store.saveState(id, state, version));
  EXPECT_EQ(store.diamondRanking(1)[0].diamond, 70);
  EXPECT_TRUE(store.nicknameTaken("甲", -1));
  state["diamond"] = 5;
  EXPECT_FALSE(store.saveState(id, state, version)) << "saved meanwhile: the old version is stale";
  EXPECT_EQ(store.diamondRanking(1)[0].diamond, 70);
}
