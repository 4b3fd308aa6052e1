#include "Data/DB/DBUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Data/DB/FixtureDB.h"
#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace {

const char* kFixtureSql = R"sql(
CREATE TABLE person (id INTEGER PRIMARY KEY, name TEXT, score REAL, note TEXT, team INTEGER, blob_col BLOB);
INSERT INTO person VALUES (1, 'Ann', 1.5, NULL, 7, x'00ff');
INSERT INTO person VALUES (2, 'O''Brien', 2.25, 'quoted', 7, NULL);
INSERT INTO person VALUES (3, 'x" OR "1"="1', 3.0, NULL, 8, NULL);
INSERT INTO person VALUES (4, '李白', 4.0, '诗人', 9, NULL);
)sql";

class DBUtilsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = testenv::makeTempSubdir("fixture") + "config.db";
    ASSERT_TRUE(fixture::buildDatabase(path_, kFixtureSql));
    engine::LogCapture quiet;
    ASSERT_TRUE(Utils::DBUtils::openDatabase(path_));
    db_ = Utils::DBUtils::getInstance();
    ASSERT_NE(db_, nullptr);
  }
  void TearDown() override { Utils::DBUtils::destroyInstance(); }

  int personCount() { return db_->getRow("select count(*) as n from person")["n"].asInt(); }

  std::string path_;
  Utils::DBUtils* db_ = nullptr;
};

}  // namespace

TEST_F(DBUtilsFixture, ExecSqlGivesARowAListOrNullByResultSize) {
  Json::Value one = db_->execSql("select * from person where id = 1");
  ASSERT_TRUE(one.isObject());
  EXPECT_EQ(one["name"].asString(), "Ann");

  Json::Value two = db_->execSql("select * from person where team = 7 order by id");
  ASSERT_TRUE(two.isArray());
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0]["id"].asInt(), 1);
  EXPECT_EQ(two[1]["id"].asInt(), 2);

  EXPECT_TRUE(db_->execSql("select * from person where id = 99").isNull());
}

TEST_F(DBUtilsFixture, RowsMapColumnTypesAndLeaveNullAndBlobColumnsOut) {
  Json::Value row = db_->getRow("person", "id", 1);
  ASSERT_TRUE(row.isObject());
  EXPECT_TRUE(row["id"].isInt());
  EXPECT_TRUE(row["score"].isDouble());
  EXPECT_DOUBLE_EQ(row["score"].asDouble(), 1.5);
  EXPECT_TRUE(row["name"].isString());
  EXPECT_FALSE(row.isMember("note"));
  EXPECT_FALSE(row.isMember("blob_col"));
  EXPECT_TRUE(row["note"].isNull());
  EXPECT_EQ(row["note"].asInt(), 0);

  EXPECT_EQ(db_->getRow("person", "id", 4)["note"].asString(), "诗人");
}

TEST_F(DBUtilsFixture, FormattedLookupsMatchTheirTemplates) {
  EXPECT_EQ(db_->getRows("person", "team", 7).size(), 2u);
  EXPECT_EQ(db_->getRow("person", "team", 7, "id", 2)["name"].asString(), "O'Brien");
  EXPECT_EQ(db_->getRows("person", "team", 7, "id", 2).size(), 1u);
  EXPECT_EQ(db_->getRow("person", "name", std::string("李白"))["id"].asInt(), 4);
  EXPECT_TRUE(db_->getRow("person", "id", 42).isNull());
  EXPECT_TRUE(db_->getRows("person", "id", 42).isNull());
  EXPECT_EQ(db_->getRows("person", "id", 42).size(), 0u);
}

TEST_F(DBUtilsFixture, TextKeysWithQuotesAndSqlFindOnlyTheExactRow) {
  struct Case {
    std::string key;
    int expectedId;  // 0: no row
  };
  const Case cases[] = {
      {"O'Brien", 2},         {"x\" OR \"1\"=\"1", 3},
      {"\" OR \"1\"=\"1", 0}, {"Ann\"; DELETE FROM person; --", 0},
      {"' OR 1=1 --", 0},     {"", 0},
  };
  for (const auto& c : cases) {
    Json::Value row = db_->getRow("person", "name", c.key);
    if (c.expectedId == 0) {
      EXPECT_TRUE(row.isNull()) << c.key;
    } else {
      EXPECT_EQ(row["id"].asInt(), c.expectedId) << c.key;
    }
  }
  EXPECT_EQ(personCount(), 4);
}

TEST_F(DBUtilsFixture, QueriesThatCannotBePreparedGiveNullSilently) {
  engine::LogCapture capture;
  EXPECT_TRUE(db_->getRow("select * from nowhere").isNull());
  EXPECT_TRUE(db_->getRows("select nope from person").isNull());
  EXPECT_TRUE(db_->execSql("selec * from person").isNull());
  EXPECT_TRUE(db_->getRow("nowhere", "id", 1).isNull());
  EXPECT_TRUE(db_->getRow("person", "nope", 1).isNull());
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(DBUtilsFixture, BadIdentifiersInFormattedLookupsAreRefusedAndLogged) {
  engine::LogCapture capture;
  EXPECT_TRUE(db_->getRow("person where 1=1 --", "id", 1).isNull());
  EXPECT_TRUE(db_->getRows("person", "id = 1 or 1", 1).isNull());
  EXPECT_TRUE(db_->getRow(nullptr, "id", 1).isNull());
  EXPECT_EQ(capture.count("DBUtils: bad"), 3u);
}

TEST_F(DBUtilsFixture, StatementsThatWriteAreRefusedAndChangeNothing) {
  const char* statements[] = {
      "delete from person",
      "update person set name = 'x'",
      "insert into person (id, name) values (9, 'z')",
      "drop table person",
      "create table other (a)",
      "attach database ':memory:' as other",
      "pragma query_only = 0",
      "select 1; delete from person",
  };
  engine::LogCapture capture;
  for (const char* sql : statements) {
    db_->execSql(sql);
    db_->getRows(sql);
  }
  EXPECT_EQ(personCount(), 4);
  EXPECT_EQ(db_->getRow("person", "id", 1)["name"].asString(), "Ann");
  EXPECT_TRUE(capture.contains("refused a statement that is not a read"));
}

TEST_F(DBUtilsFixture, ParameterisedQueriesBindIntegersAndTexts) {
  Json::Value rows =
      db_->queryRows("select * from person where team = ? and name <> ? order by id", {7, "Ann"});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["id"].asInt(), 2);
  // The cached statement is reset and rebound on the next call.
  EXPECT_EQ(
      db_->queryRows("select * from person where team = ? and name <> ? order by id", {8, "Ann"})[0]["id"]
          .asInt(),
      3);
  EXPECT_EQ(db_->queryRow("select * from person where id = ?", {4})["name"].asString(), "李白");
}

TEST_F(DBUtilsFixture, TheLoadedCopyIsIndependentOfTheFile) {
  std::remove(path_.c_str());
  EXPECT_EQ(db_->getRow("person", "id", 2)["name"].asString(), "O'Brien");
}

TEST(DBUtilsOpen, RefusesFilesThatAreMissingEmptyOrNotADatabase) {
  std::string dir = testenv::makeTempSubdir("open");
  fixture::writeBytes(dir + "empty.db", "");
  fixture::writeBytes(dir + "text.db", "this is not a database, just some text\n");
  const std::string paths[] = {dir + "missing.db", dir + "empty.db", dir + "text.db"};
  for (const auto& p : paths) {
    engine::LogCapture capture;
    EXPECT_FALSE(Utils::DBUtils::openDatabase(p)) << p;
    EXPECT_FALSE(capture.lines().empty()) << p;
  }
  EXPECT_FALSE(engine::FileUtils::exists(dir + "missing.db"));
}

TEST(DBUtilsOpen, AFailedOpenIsRetriedAndNeverFallsBackToTheWorkingCopy) {
  std::string dir = testenv::makeTempSubdir("pinned");
  Utils::DBUtils::setStoragePath(dir + "storage");
  {
    engine::LogCapture quiet;
    EXPECT_FALSE(Utils::DBUtils::openDatabase(dir + "later.db"));
    EXPECT_EQ(Utils::DBUtils::getInstance(), nullptr);
  }
  EXPECT_FALSE(engine::FileUtils::exists(dir + "storage/velto/common/velto"));
  ASSERT_TRUE(
      fixture::buildDatabase(dir + "later.db", "CREATE TABLE t (id INTEGER); INSERT INTO t VALUES (5);"));
  engine::LogCapture quiet;
  ASSERT_NE(Utils::DBUtils::getInstance(), nullptr);
  EXPECT_EQ(Utils::DBUtils::getInstance()->getRow("t", "id", 5)["id"].asInt(), 5);
  Utils::DBUtils::destroyInstance();
  Utils::DBUtils::setStoragePath("");
}

TEST_F(DBUtilsFixture, ConcurrentLookupsFromSeveralThreadsEachGetTheirOwnRow) {
  std::vector<std::thread> threads;
  std::vector<int> wrong(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this, t, &wrong] {
      for (int i = 0; i < 300; ++i) {
        int id = 1 + (t + i) % 4;
        if (db_->getRow("person", "id", id)["id"].asInt() != id) ++wrong[t];
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(wrong[t], 0) << t;
}
