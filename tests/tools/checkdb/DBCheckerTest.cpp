/*
 * Tests the database checker both as a library and as the checkdb command. The packaged database
 * is first shown to have no problems, then copies of it with a single seeded fault each must give
 * the matching message. The source checks compare ids and keys written as literals in code with
 * what the database holds. The command tests run the built program and look at its exit status and
 * output. Many expectations name concrete rows of the packaged database, so a change to its
 * content can require a change here.
 */
#include "checkdb/DBChecker.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Data/DB/FixtureDB.h"
#include "support/ChildProcess.h"
#include "support/TestEnv.h"

namespace {

// Puts each problem on a line of its own, so one search covers the whole list and a failure can
// print it; no problems give "".
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace

TEST(DBChecker, TheSampleDatabaseIsSound) {
  // This is the baseline for the seeded faults below: the unchanged database reports nothing, so a
  // message found there comes from the change made.
  auto problems = Utils::DBChecker::checkFile(fixture::packagedAsset());
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

// Each case needs its SQL to hit a row that exists. If an UPDATE or DELETE matched nothing, the
// copy would stay sound and the case would fail for lack of its message.
TEST(DBChecker, FindsSeededContentFaults) {
  struct Case {
    // Only shown when a case fails, to tell the cases apart.
    const char* fault;
    // May hold several statements, as in the case that drops hero.profession and adds it again as
    // TEXT. The table changed need not be the one reported: deleting star 3 of equipment 5025 is
    // reported at next_star, which then names a star that is gone, and changing item.type from 4
    // to 7 is reported at mixin_hero_star.hero_broken.
    const char* sql;
    // A part of the message, not all of it. Some texts stop early, such as "(item 9001" without
    // its closing bracket, so that whatever follows is left open.
    const char* expected;
  };
  // The type codes differ from table to table, which many cases rely on. Equipment is type 3 in a
  // reward but type 0 in a draw; a hero fragment is type 6 in a daily reward but type 4 in a draw
  // and kind 4 in the item table. Item 9001 is a supply of kind 5, so it exists as an item and
  // still is the wrong answer wherever equipment or a hero fragment is wanted.
  const Case cases[] = {
      {"monster of an unknown hero", "UPDATE monster SET hero_id = 999 WHERE rowid = 1",
       "monster.hero_id: no hero row with this id (rowid 1: 999)"},
      {"recipe with an unknown ingredient",
       "UPDATE mixin SET sub_item_id = 424242 WHERE item_id = 5037 AND sequence = 1",
       "mixin.sub_item_id: no item row with this item_id"},
      {"reward naming no item", "UPDATE check_point_reward SET item_type = 8, item_id = 1 WHERE id = 1",
       "check_point_reward.item_id: reward names no item"},
      {"reward of an unknown type", "UPDATE login SET item_type = 12 WHERE id = 1",
       "login.item_type: unknown reward type"},
      {"equipment reward naming an item", "UPDATE login SET item_type = 3, item_id = 9001 WHERE id = 1",
       "login.item_id: reward of type 3 names no equipment (rowid 1: 9001)"},
      {"draw of an equipment naming an item", "UPDATE luck_draw SET item_type = 0 WHERE id = 1",
       "luck_draw.item_id: draw of type 0 names no equipment"},
      {"drawn hero fragment naming a supply", "UPDATE luck_draw SET item_id = 9001 WHERE id = 1",
       "luck_draw.item_id: draw of type 4 names no hero fragment"},
      {"daily hero fragment naming a supply",
       "UPDATE daily_reward SET item_type_1 = 6, item_id_1 = 9001 WHERE action = 0",
       "daily_reward.item_id_1: reward of type 6 names no hero fragment"},
      {"hero fragments stored with the reward type code", "UPDATE item SET type = 7 WHERE type = 4",
       "mixin_hero_star.hero_broken: item is no hero_broken (kind 4) (rowid 1: 7001 is of kind 7)"},
      {"star-up fragment naming a supply", "UPDATE mixin_hero_star SET hero_broken = 9001 WHERE rowid = 1",
       "mixin_hero_star.hero_broken: item is no hero_broken (kind 4) (rowid 1: 9001 is of kind 5)"},
      {"VIP draw of a page", "UPDATE vip_luck_draw SET hero_broken = 8001 WHERE id = 1",
       "vip_luck_draw.hero_broken: item is no hero_broken (kind 4)"},
      {"weekly hero fragment naming a supply",
       "UPDATE game_config SET value = '9001' WHERE key = 'week_hot_hero_broken'",
       "game_config: week_hot_hero_broken names no hero fragment (key week_hot_hero_broken: 9001)"},
      {"item row of an equipment filed as a fragment", "UPDATE item SET type = 0 WHERE item_id = 5001",
       "item.type: the item row of an equipment is not of kind 3 (equipment) (item 5001: kind 0)"},
      {"supply of the equipment kind", "UPDATE item SET type = 3 WHERE item_id = 9001",
       "item.type: kind 3 (equipment) without an equipment row (item 9001"},
      {"daily reward of an unknown type", "UPDATE daily_reward SET item_type_2 = 12 WHERE action = 0",
       "daily_reward.item_type_2: unknown reward type"},
      {"text in an integer column", "UPDATE hero SET attack = 'strong' WHERE id = 6",
       "hero.attack: value is not integer"},
      {"integer column declared as text",
       "ALTER TABLE hero DROP COLUMN profession; ALTER TABLE hero ADD COLUMN profession TEXT",
       "hero.profession: declared TEXT, read as INTEGER"},
      {"missing column", "ALTER TABLE skill_type DROP COLUMN control_seconds",
       "skill_type.control_seconds: column missing"},
      {"missing table", "DROP TABLE vip_luck_draw", "vip_luck_draw: table missing"},
      {"missing prompt", "DELETE FROM system_prompt WHERE id = 57", "system_prompt: prompt 57 missing"},
      {"missing config key", "DELETE FROM game_config WHERE key = 'refresh_energy'",
       "game_config: key refresh_energy missing"},
      {"config key not a number", "UPDATE game_config SET value = 'soon' WHERE key = 'energy_automatic_add'",
       "game_config: key energy_automatic_add is not an integer: soon"},
      {"guide check point that does not exist",
       "UPDATE game_config SET value = '77' WHERE key = 'newbee_levelId_tow'",
       "game_config: newbee_levelId_tow names no check point"},
      {"starting hero that does not exist",
       "UPDATE game_config SET value = '6,404' WHERE key = 'new_user_heroes'",
       "game_config: new_user_heroes names no hero: 404"},
      {"starting item that does not exist",
       "UPDATE game_config SET value = '9001:5,77:1' WHERE key = 'new_user_items'",
       "game_config: new_user_items names no item: 77"},
      {"starting item without a count", "UPDATE game_config SET value = '9001' WHERE key = 'new_user_items'",
       "game_config: new_user_items entry is not id:count: 9001"},
      {"hero outside the formation rows", "UPDATE hero SET position = 4 WHERE id = 6",
       "hero.position: outside 1-3 (front, middle, back)"},
      {"level curve naming a missing level",
       "UPDATE hero_experience SET next_level = 99 WHERE hero_level = 59",
       "hero_experience.next_level: names no level"},
      {"equipment star naming a missing star",
       "DELETE FROM equipment_up WHERE equipment_id = 5025 AND star = 3",
       "equipment_up.next_star: names no star of the equipment"},
      {"control state without duration",
       "UPDATE skill_type SET control = 1, control_seconds = 0 WHERE id = 11",
       "skill_type.control_seconds: a control state without time"},
      {"broken task chain", "UPDATE task_user_level SET next_id = 11 WHERE id = 5",
       "task_user_level.next_id: no task_user_level row with this id"},
      {"core skill without layout", "DELETE FROM skill_big WHERE id = 61",
       "skill_big: core skill without a row (skill 61"},
      {"layout out of range", "UPDATE skill_big SET big_type = 7 WHERE id = 61",
       "skill_big.big_type: outside 0-4"},
      {"check point without monsters", "DELETE FROM monster WHERE check_point_id = 1001",
       "monster: check point without monsters (check point 1001"},
      {"attack range beyond int", "UPDATE hero SET range = 1e19 WHERE id = 6",
       "hero.range: number beyond the integer range"},
      {"attack range beyond the field", "UPDATE hero SET range = 5e6 WHERE id = 6",
       "hero.range: stat outside between 0 and 100000"},
      {"skill stat that overflows the sums", "UPDATE skill SET defence = 2147483647 WHERE id = 11",
       "skill.defence: stat outside between -1000000 and 1000000"},
      {"infinite hit points", "UPDATE hero SET health_point = 9e999 WHERE id = 6",
       "hero.health_point: number beyond the integer range"},
      {"64-bit attack", "UPDATE equipment SET attack = 9223372036854775807 WHERE id = 5001",
       "equipment.attack: number beyond the integer range"},
      {"rate that is no fraction", "UPDATE hero_color_seven SET crit = -1e300 WHERE rowid = 1",
       "hero_color_seven.crit: stat outside between -100 and 100"},
      {"guide bubble a tour shows that is missing", "DELETE FROM guide_check WHERE id = 37",
       "guide_check: bubble 37 missing"},
      {"line of a first-battle story that is missing", "DELETE FROM guide_talk WHERE id = 4",
       "guide_talk: talk 4 missing"},
      {"guide hero that does not exist", "UPDATE user_guide SET heros = '6000,4000,3000' WHERE id = 1",
       "user_guide: guide hero 4 is no hero"},
      {"guide heroes missing", "UPDATE user_guide SET heros = '6000' WHERE id = 1",
       "user_guide: row 1 names fewer than three guide heroes"},
      {"arena purchase the top VIP level may make without a price",
       "DELETE FROM buy_pvp_point WHERE id >= 13",
       "buy_pvp_point: no price for a purchase a VIP level allows (purchase 13)"},
  };
  // The number cases cover two separate limits. 1e19, 9e999 (infinite once stored as a double) and
  // 9223372036854775807 do not fit an int at all. 5e6 and 2147483647 do fit, but lie outside the
  // range of their stat: 0 to 100000 for hero.range, -1000000 to 1000000 for skill.defence.
  for (const auto& c : cases) {
    // Every case gets its own changed copy, so faults do not add up from one case to the next.
    auto problems = Utils::DBChecker::checkFile(fixture::packagedCopyWith(c.sql));
    // Looks for the expected text anywhere in the list, because one change may break several rules
    // and rows and so give more problems than the one named.
    EXPECT_NE(joined(problems).find(c.expected), std::string::npos) << c.fault << "\n" << joined(problems);
  }
}

TEST(DBChecker, ReportsAFileThatIsNotADatabase) {
  std::string dir = testenv::makeTempSubdir("notdb");
  fixture::writeBytes(dir + "text", "plain text, not SQLite at all, long enough to have a header.......");
  auto problems = Utils::DBChecker::checkFile(dir + "text");
  EXPECT_NE(joined(problems).find("not a sound SQLite database"), std::string::npos) << joined(problems);
  // For a path with no file, only that something is reported matters here; the wording is left
  // open.
  EXPECT_FALSE(Utils::DBChecker::checkFile(dir + "missing").empty());
}

TEST(DBChecker, EveryPromptFunctionAndConfigKeyTheCodeNamesExists) {
  // Runs over the game's real sources, so a new literal prompt, function or key in Classes needs
  // its row in the packaged database before this passes.
  auto problems = Utils::DBChecker::checkSources(fixture::packagedAsset(), testenv::sourceDir() + "/Classes");
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(DBChecker, ReportsLiteralUsesTheDatabaseCannotAnswer) {
  std::string dir = testenv::makeTempSubdir("sources");
  fixture::writeBytes(dir + "Screen.cpp",
                      "void f() {\n"
                      "  tip(LogicHelper::getInstance()->getSystemPromp(57));\n"
                      "  tip(LogicHelper::getInstance()->getSystemPromp( 999 ));\n"
                      "  if (LogicHelper::getInstance()->isFunctionOpen(42, true)) {}\n"
                      "  GameConfigDB(\"no_such_key\").getConfigValue(); GameConfigDB(\"refresh_energy\");\n"
                      "  GameConfigDB::getIntValue(\"also_missing\", 3);\n"
                      "}\n");
  // A text file with an id that would be reported in source code; 998 appears nowhere else, so
  // finding it would mean that this file was read.
  fixture::writeBytes(dir + "notes.txt", "getSystemPromp(998)\n");
  std::string text = joined(Utils::DBChecker::checkSources(fixture::packagedAsset(), dir));
  EXPECT_NE(text.find("Screen.cpp:3: prompt 999 is not in the configuration"), std::string::npos) << text;
  EXPECT_NE(text.find("Screen.cpp:4: function 42 is not in the configuration"), std::string::npos) << text;
  EXPECT_NE(text.find("Screen.cpp:5: game_config key no_such_key is not in the configuration"),
            std::string::npos)
      << text;
  // The fallback value 3 passed to getIntValue does not excuse a key that the database lacks.
  EXPECT_NE(text.find("Screen.cpp:6: game_config key also_missing"), std::string::npos) << text;
  // Prompt 57 and refresh_energy exist in the packaged database, so naming them here would be a
  // false alarm.
  EXPECT_EQ(text.find("prompt 57"), std::string::npos) << text;
  EXPECT_EQ(text.find("refresh_energy"), std::string::npos) << text;
  EXPECT_EQ(text.find("998"), std::string::npos) << text;
}

TEST(DBChecker, SkipsTestsHiddenFoldersAndBuildTreesOfTheSources) {
  const std::string dir = testenv::makeTempSubdir("skipped");
  // All four files get this same faulty line, so a file that goes unreported was left out because
  // of where it lies, not because of what it holds.
  const std::string missing = "void f() { tip(LogicHelper::getInstance()->getSystemPromp(999)); }\n";
  for (const char* folder : {"tests", ".git", "build", "Fight"})
    std::filesystem::create_directories(dir + folder);
  // CMake keeps a file of this name at the top of a build tree; here it is empty, so its presence
  // has to be enough.
  fixture::writeBytes(dir + "build/CMakeCache.txt", "");
  for (const char* file : {"tests/ScreenTest.cpp", ".git/Old.cpp", "build/Generated.cpp", "Fight/Screen.cpp"})
    fixture::writeBytes(dir + file, missing);
  std::string text = joined(Utils::DBChecker::checkSources(fixture::packagedAsset(), dir));
  // The ordinary folder must be reported. Without this check the three below would also pass if
  // nothing had been scanned.
  EXPECT_NE(text.find("Fight/Screen.cpp:1: prompt 999"), std::string::npos) << text;
  EXPECT_EQ(text.find("ScreenTest.cpp"), std::string::npos) << text;
  EXPECT_EQ(text.find("Old.cpp"), std::string::npos) << text;
  EXPECT_EQ(text.find("Generated.cpp"), std::string::npos) << text;
}

// The checkdb command: what it prints and its exit status (0 sound, 1
// problems, 2 bad arguments).
TEST(Checkdb, ExitStatusTellsSoundFromFaultyFromBadArguments) {
  const std::string dir = testenv::makeTempSubdir("checkdb");
  fixture::writeBytes(dir + "text", "plain text, not SQLite at all, long enough to have a header.......");
  // The same change as the first seeded fault above. It must give exactly one problem, since the
  // expected output includes the count.
  const std::string broken = fixture::packagedCopyWith("UPDATE monster SET hero_id = 999 WHERE rowid = 1");
  const std::string sample = fixture::packagedAsset();
  // A file that opens but is no database counts as faulty content and gives 1, while a path that
  // is absent or a folder counts as a bad argument and gives 2. An unknown option is refused
  // whether or not a database is given with it, and -q leaves a sound run without any output.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string output;  // a line the output holds ("" for none at all)
  } cases[] = {
      {{sample}, 0, sample + ": ok"},
      {{"-q", sample}, 0, ""},
      {{broken}, 1, broken + ": 1 problem(s)"},
      {{dir + "text"}, 1, "not a sound SQLite database"},
      {{dir + "missing"}, 2, "checkdb: no database file " + dir + "missing"},
      {{dir}, 2, "checkdb: " + dir + " is a folder; give the database file"},
      {{"--bogus"}, 2, "checkdb: unknown argument: --bogus"},  // named before the missing database
      {{sample, "--bogus"}, 2, "unknown argument: --bogus"},
      {{}, 2, "database is required"},
      {{"--sources", dir + "nowhere", sample}, 2, "--sources: no source folder"},
  };
  const std::string checkdb = testenv::builtProgram("tools/checkdb/checkdb");
  for (const auto& c : cases) {
    // back() must not be called on an empty list, so the case without arguments gets a label of
    // its own.
    const std::string shown = c.args.empty() ? std::string("(no arguments)") : c.args.back();
    auto r = testenv::runProgram(checkdb, c.args);
    EXPECT_EQ(r.exitCode, c.status) << shown << "\n" << r.output;
    // Searching for "" succeeds in any text, so a run that has to be silent is compared exactly
    // instead.
    if (c.output.empty()) {
      EXPECT_EQ(r.output, "") << shown;
    } else {
      EXPECT_NE(r.output.find(c.output), std::string::npos) << shown << "\n" << r.output;
    }
  }
}

// The README's example, as written, from the repository root.
TEST(Checkdb, TheReadmeExamplesRun) {
  const auto examples = testenv::readmeExamples("checkdb");
  // With no examples found the loop below would check nothing and still pass.
  ASSERT_FALSE(examples.empty());
  testenv::ProgramOptions options;
  // Relative paths in the examples resolve from this folder.
  options.workingDir = testenv::readmeRoot();
  for (const auto& args : examples) {
    auto r = testenv::runProgram(testenv::builtProgram("tools/checkdb/checkdb"), args, options);
    EXPECT_EQ(r.exitCode, 0) << r.output;
  }
}
