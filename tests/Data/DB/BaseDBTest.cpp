/*
 * Checks how BaseDB views read configuration rows and what they return for missing, mistyped or
 * oversized values. PersonDB supplies the table name and fills its view by looking up one row or a
 * list of rows in a small SQLite file that the fixture builds and opens through the shared DBUtils
 * instance. The tests then read columns through the typed getters and use LogCapture to check
 * which conversions are reported. The database must be open before a view is constructed, because
 * the lookup runs in the constructor.
 */
#include "Data/DB/BaseDB.h"

#include <gtest/gtest.h>

#include <string>

#include "Data/DB/DBUtils.h"
#include "Data/DB/FixtureDB.h"
#include "engine/base/Console.h"
#include "support/TestEnv.h"

namespace {

// SQLite column types only state a preference, which makes the faulty rows possible. 12.75 is
// stored as the text '12.75' in the TEXT column, 'seven' and 'fast' stay text, 1e19 stays a real
// because no 64-bit integer can hold it, and 9e999 overflows to infinity.
const char* kSql = R"sql(
CREATE TABLE person (id INTEGER PRIMARY KEY, name TEXT, score REAL, team INTEGER, big INTEGER);
INSERT INTO person VALUES (1, 'Ann', 1.5, 7, 5000000000);
INSERT INTO person VALUES (2, 'Bob', 2.5, 7, NULL);
INSERT INTO person VALUES (3, 'Cy', NULL, 8, NULL);
-- content faults: a text in an integer column, a text in a real column
INSERT INTO person VALUES (4, 12.75, 'fast', 'seven', NULL);
-- numbers beyond what the game's integers hold
INSERT INTO person VALUES (5, 'Dee', 9e999, 1e19, -9223372036854775808);
INSERT INTO person VALUES (6, 'Eve', -9e999, -1e19, 2147483647);
)sql";

class PersonDB : public BaseDB {
 public:
  PersonDB() = default;
  // The lookup is called from this constructor and not from BaseDB's, because getDBName() resolves
  // to the override only once the base part has been built.
  explicit PersonDB(int id) { lookupRow("id", id); }
  // The unnamed second argument only selects this overload; its value is ignored.
  PersonDB(int team, int) { lookupRows("team", team); }
  std::string getDBName() const override { return "person"; }
};

class BaseDBFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string path = testenv::makeTempSubdir("basedb") + "people.db";
    ASSERT_TRUE(fixture::buildDatabase(path, kSql));
    engine::LogCapture quiet;
    ASSERT_TRUE(Utils::DBUtils::openDatabase(path));
  }
  // The instance is shared by the whole process, so it is dropped here to keep this table out of
  // later tests.
  void TearDown() override { Utils::DBUtils::destroyInstance(); }
};

}  // namespace

TEST(BaseDB, StartsEmptyWithTheFlagClearAndNoTableName) {
  BaseDB view;
  EXPECT_FALSE(view.isMultiRow());
  EXPECT_TRUE(view.getData().isNull());
  EXPECT_EQ(view.getDBName(), "");
  EXPECT_TRUE(view.getValue(-1, "name").isNull());
  EXPECT_TRUE(view.isEmpty());
}

TEST_F(BaseDBFixture, SingleRowViewIgnoresTheIndex) {
  PersonDB ann(1);
  EXPECT_FALSE(ann.isMultiRow());
  // A single-row view accepts any index, and -1 is what the tests pass by convention when there is
  // no list.
  EXPECT_EQ(ann.getValue(-1, "name").asString(), "Ann");
  EXPECT_EQ(ann.getValue(5, "name").asString(), "Ann");
  EXPECT_EQ(ann.getRowCount(), 1);
}

TEST_F(BaseDBFixture, MultiRowViewReadsTheRowAtTheIndexAndNullBeyondTheList) {
  PersonDB team(7, 0);
  ASSERT_TRUE(team.isMultiRow());
  ASSERT_EQ(team.getRowCount(), 2);
  EXPECT_EQ(team.getValue(0, "name").asString(), "Ann");
  EXPECT_EQ(team.getValue(1, "name").asString(), "Bob");
  // With two rows, index 2 is the first one past the end; it and -1 must give null instead of
  // touching a neighbouring row.
  EXPECT_TRUE(team.getValue(2, "name").isNull());
  EXPECT_TRUE(team.getValue(3, "name").isNull());
  EXPECT_TRUE(team.getValue(-1, "name").isNull());
}

TEST_F(BaseDBFixture, MissingRowsAndColumnsReadAsDefaults) {
  PersonDB nobody(99);
  EXPECT_TRUE(nobody.isEmpty());
  EXPECT_EQ(nobody.getInt(-1, "team"), 0);
  EXPECT_EQ(nobody.getString(-1, "name"), "");
  PersonDB cy(3);
  // A NULL column is visible as null through getValue, while the typed getters turn it into 0 just
  // as they do for an unknown column.
  EXPECT_TRUE(cy.getValue(-1, "score").isNull());
  EXPECT_DOUBLE_EQ(cy.getDouble(-1, "score"), 0.0);
  EXPECT_EQ(cy.getInt(-1, "nope"), 0);
}

// A 64-bit value saturates to the int range (never wraps) and says so.
TEST_F(BaseDBFixture, IntegersAreReadAs32BitValuesSaturatingAtTheEnds) {
  // The capture starts before the lookup, so the message is caught whether it is written while
  // loading the row or while reading the value.
  engine::LogCapture capture;
  PersonDB ann(1);
  EXPECT_TRUE(ann.getValue(-1, "big").isInt());
  EXPECT_EQ(ann.getInt(-1, "big"), 2147483647);
  EXPECT_TRUE(
      capture.contains("config column big holds 5000000000, beyond the integer range; read as 2147483647"));
}

// Reals beyond int saturate when read as integers; infinities are no
// configuration numbers at all and read as 0. Each says so in the log.
TEST_F(BaseDBFixture, NumbersBeyondTheIntegersSaturateOrReadAsZeroWithALogLine) {
  engine::LogCapture capture;
  PersonDB dee(5), eve(6);
  EXPECT_EQ(dee.getInt(-1, "team"), 2147483647);
  // INT_MIN is written as a subtraction because 2147483648 does not fit an int before the minus
  // sign is applied.
  EXPECT_EQ(eve.getInt(-1, "team"), -2147483647 - 1);
  EXPECT_EQ(dee.getInt(-1, "big"), -2147483647 - 1);
  EXPECT_EQ(eve.getInt(-1, "big"), 2147483647);
  EXPECT_DOUBLE_EQ(dee.getDouble(-1, "score"), 0.0);
  EXPECT_DOUBLE_EQ(eve.getDouble(-1, "score"), 0.0);
  // The same infinite score that getDouble gives as 0 saturates when it is read with getInt.
  EXPECT_EQ(dee.getInt(-1, "score"), 2147483647);
  EXPECT_TRUE(capture.contains("config person (id=5) column team: expected an integer; read as 2147483647"));
  EXPECT_TRUE(capture.contains("config person (id=6) column score: expected a finite real"));
  EXPECT_EQ(capture.count("holds -9223372036854775808"), 1u);
}

TEST_F(BaseDBFixture, ValuesOfTheWrongTypeReadAsDefaultsAndNameTableColumnAndKey) {
  PersonDB bad(4);
  // Capturing starts after the lookup, so exactly two lines show that the faults are reported on
  // reading, one for each bad value, and that reading the number as text reports nothing.
  engine::LogCapture capture;
  EXPECT_EQ(bad.getInt(-1, "team"), 0);
  EXPECT_DOUBLE_EQ(bad.getDouble(-1, "score"), 0.0);
  // A number in a text column reads as its text.
  EXPECT_EQ(bad.getString(-1, "name"), "12.75");
  auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("config person (id=4) column team: expected an integer, found \"seven\""),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("column score: expected a real"), std::string::npos) << lines[1];

  PersonDB team(7, 0);
  capture.clear();
  EXPECT_EQ(team.getInt(0, "name"), 0);
  // For a list the message also gives the row index and the row's id, since the lookup key team=7
  // alone matches two rows.
  EXPECT_TRUE(capture.contains("config person (team=7) row 0 id 1 column name"));
}

TEST(BaseDBWithoutDatabase, LookupsLeaveTheViewEmptyWhenLoadingFails) {
  Utils::DBUtils::destroyInstance();
  // The storage path is made to name a regular file, so no folder can be created beneath it. The
  // old instance has to be dropped first, or the view would use the database that is already open.
  Utils::DBUtils::setStoragePath(testenv::makeTempSubdir("blocked") + "file");
  fixture::writeBytes(Utils::DBUtils::getStoragePath(), "x");
  engine::LogCapture capture;
  PersonDB view(1);
  EXPECT_TRUE(view.isEmpty());
  EXPECT_EQ(view.getInt(-1, "id"), 0);
  EXPECT_TRUE(capture.contains("createDirectory failed!!!"));
  Utils::DBUtils::setStoragePath("");
}
