// The battle simulator command: a team given hero by hero, a team read from
// an account of the reference server (read-only), refused arguments, and the
// README's examples.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ServerFixture.h"
#include "core/PlayerStore.h"
#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using Result = testenv::ProgramResult;

// The path is worked out on the first call and kept for the whole run, so the returned reference
// stays valid.
const std::string& program() {
  static const std::string path = testenv::builtProgram("tools/battle-sim/battle-sim");
  return path;
}

// Names the package explicitly, so these runs don't depend on how the program would find it by
// itself. Tests that are about the package's place call the program directly.
Result runSim(const std::string& args) {
  return testenv::runProgramLine(program(), "--package " + testenv::packageDir() + " " + args);
}

bool contains(const Result& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

// "lo to hi" of one column of the packaged configuration.
std::string rangeText(const std::string& sql) {
  // An empty string stands for any failure to open, prepare or read, so callers must check for it
  // before building an expected message from the result.
  sqlite3* db = nullptr;
  std::string text;
  const std::string path = testenv::packageDir() + "/velto/common/velto";
  // Opened read-only, a missing database is an error and is not created as an empty file.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      text = std::to_string(sqlite3_column_int(s, 0)) + " to " + std::to_string(sqlite3_column_int(s, 1));
    }
    // When preparing failed the statement is still null, which sqlite3_finalize accepts as a
    // no-op.
    sqlite3_finalize(s);
  }
  // Closed after a failed open as well, since SQLite normally hands out a handle even then.
  sqlite3_close(db);
  return text;
}

// Every file under `dir` with its size and modification time, leaving out
// SQLite's companions of a database in WAL mode (-wal, -shm), which every
// reader of such a database may create.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> snapshot(const std::string& dir) {
  // Keyed by path, so two snapshots compare equal whatever order the folder is walked in.
  std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string path = e.path().string();
    // The length check comes first because size() - 4 would wrap around for a shorter path.
    const bool companion = path.size() > 4 && (path.compare(path.size() - 4, 4, "-wal") == 0 ||
                                               path.compare(path.size() - 4, 4, "-shm") == 0);
    // Folders themselves are left out; their modification time changes when a companion file comes
    // or goes.
    if (e.is_regular_file() && !companion) files[path] = {e.file_size(), e.last_write_time()};
  }
  return files;
}

// A reference server data folder with the account `name`, holding the
// heroes `heroIds` besides the ones every new account gets.
std::string serverDataWithAccount(const std::string& name, const std::vector<int>& heroIds) {
  // The account is registered through the real service, so it has what a new account gets; the
  // extra heroes are then written straight into its saved state. The checks are EXPECT because the
  // ASSERT macros can't be used in a function that returns a value.
  const std::string dir = testenv::makeTempSubdir("server");
  {
    // The inner block ends the service before PlayerStore opens the same folder, so the two never
    // hold it at once.
    vserver::GameService service(testServerConfig(dir));
    EXPECT_TRUE(service.start());
    EXPECT_EQ(call(service, "user.register", credentials(name, "secret1"))["status"].asInt(), 0);
  }
  if (heroIds.empty()) return dir;
  vserver::PlayerStore store;
  EXPECT_TRUE(store.open(dir));
  vserver::Account account;
  Json::Value state;
  EXPECT_TRUE(store.findAccount(name, &account));
  EXPECT_TRUE(store.loadState(account.id, &state));
  // An existing hero serves as the pattern, so the added ones have every field the state needs.
  // at(0) throws if the account has no heroes at all.
  const Json::Value model = state["heros"][state["heros"].getMemberNames().at(0)];
  for (int id : heroIds) {
    Json::Value hero = model;
    hero["id"] = id;
    // The pattern's skills belong to another hero, so the copy starts with none.
    hero["skills"] = Json::Value(Json::objectValue);
    // An id the account already has is replaced by the copy, not added a second time.
    state["heros"][std::to_string(id)] = hero;
  }
  EXPECT_TRUE(store.saveState(account.id, state));
  return dir;
}

TEST(BattleSim, ReportsWinRateStarsAndLossSeedsAsJson) {
  Result r = runSim("-c 1003 --hero 11:1:1:1 -n 3 --json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  Json::Value report = parseJson(r.output);
  EXPECT_EQ(report["battles"].asInt(), 3);
  // Who wins is left open: each of the three battles must be either a win or listed by its seed as
  // a loss.
  EXPECT_EQ(report["wins"].asInt() + static_cast<int>(report["loss_seeds"].size()), 3);
  EXPECT_EQ(report["units"][0]["hero_id"].asInt(), 11);
  EXPECT_EQ(report["units"][0]["side"].asString(), "hero");
}

// No battle ends within one game second: each is an unfinished battle,
// reported with its seed in the output and the exit status, never as a loss.
TEST(BattleSim, ReportsBattlesThatDoNotEndAsErrorsWithTheirSeeds) {
  Result text = runSim("-c 1003 --hero 11:1:1:1 -n 2 --first-seed 40 --max-seconds 1");
  // Status 3 sets unfinished battles apart from refused arguments, which end with 2, and from an
  // account that isn't found, which ends with 1.
  EXPECT_EQ(text.exitCode, 3) << text.output;
  // Seeds count up from --first-seed, so two battles from 40 are 40 and 41.
  EXPECT_TRUE(contains(text, "unfinished 2 (seeds 40 41)")) << text.output;
  EXPECT_TRUE(contains(text, "the battle of seed 41 did not end within 1 game seconds")) << text.output;
  EXPECT_TRUE(contains(text, "losses     none")) << text.output;
  Result json = runSim("-c 1003 --hero 11:1:1:1 --seed 7 --max-seconds 1 --json");
  EXPECT_EQ(json.exitCode, 3);
  // The message about the unfinished battle may precede the report in the captured output, so
  // parsing starts at the first brace. With no brace at all substr throws, which also fails the
  // test.
  Json::Value report = parseJson(json.output.substr(json.output.find('{')));
  EXPECT_EQ(report["unfinished"].asInt(), 1);
  EXPECT_EQ(report["unfinished_seeds"][0].asInt(), 7);
  EXPECT_EQ(report["loss_seeds"].size(), 0u);
}

// A run spread over worker processes, or over shards merged afterwards,
// reports exactly what one process playing every seed reports.
TEST(BattleSim, WorkersAndMergedShardsReportExactlyWhatOneRunReports) {
  // Twelve battles from seed 5 are the seeds 5 to 16. The same text is used for every run below,
  // so only the way the work is divided differs.
  const std::string battle = "-c 1003 --hero 11:1:1:1 -n 12 --first-seed 5 --json";
  Result one = runSim(battle + " --jobs 1");
  ASSERT_EQ(one.exitCode, 0) << one.output;
  const Json::Value expected = parseJson(one.output);
  ASSERT_EQ(expected["battles"].asInt(), 12);

  // Twelve battles don't divide evenly among five workers, so uneven shares are covered too.
  Result workers = runSim(battle + " --jobs 5");
  ASSERT_EQ(workers.exitCode, 0) << workers.output;
  // The parsed reports are compared, so layout doesn't matter but every value and the order of
  // every list does.
  EXPECT_EQ(parseJson(workers.output), expected) << workers.output;

  std::vector<std::string> files;
  for (const char* shard : {"1/3", "2/3", "3/3"}) {
    Result part = runSim(battle + " --shard " + shard);
    ASSERT_EQ(part.exitCode, 0) << part.output;
    // Twelve battles in three shards make four each.
    EXPECT_EQ(parseJson(part.output)["battles"].asInt(), 4) << shard;
    // The number is taken before the name is added, so the files are shard1.json to shard3.json.
    files.push_back(testenv::tempDir() + "/shard" + std::to_string(files.size() + 1) + ".json");
    testenv::writeFile(files.back(), part.output);
  }
  // In any order.
  Result merged = testenv::runProgram(program(), {"merge", "--json", files[2], files[0], files[1]});
  ASSERT_EQ(merged.exitCode, 0) << merged.output;
  EXPECT_EQ(parseJson(merged.output), expected) << merged.output;
}

// Workers take the seeds as they go; --timings tells what each one played
// and where the wall time went, and every seed is played exactly once.
TEST(BattleSim, WorkersShareTheSeedsAndTellWhereTheTimeWent) {
  Result r = runSim("-c 1003 --hero 11:1:1:1 -n 12 --jobs 3 --timings");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  int battles = 0, workers = 0;
  // Each search starts one character after the last match, so the same line isn't found twice and
  // the loop ends when none is left.
  for (size_t at = r.output.find("battle-sim: worker "); at != std::string::npos;
       at = r.output.find("battle-sim: worker ", at + 1)) {
    int k = 0, n = 0;
    // sscanf returns 2 only when both the worker's number and its battles were read, so a changed
    // wording fails here and is not counted as zero.
    ASSERT_EQ(std::sscanf(r.output.c_str() + at, "battle-sim: worker %d: %d battles", &k, &n), 2) << r.output;
    // Workers have to be listed as 1, 2, 3 in that order; a gap or a repeated number fails.
    EXPECT_EQ(k, ++workers) << r.output;
    battles += n;
  }
  EXPECT_EQ(workers, 3) << r.output;
  // The shares vary from run to run, so only their sum is fixed.
  EXPECT_EQ(battles, 12) << r.output;
  EXPECT_TRUE(contains(r, "battle-sim: 3 workers, ")) << r.output;
  EXPECT_TRUE(contains(r, "win rate")) << r.output;
}

TEST(BattleSim, MergeRefusesOverlappingOtherOrMalformedReports) {
  Result a = runSim("-c 1003 --hero 11:1:1:1 -n 2 --json --jobs 1");
  // The hero's level, 2 instead of 1, is what makes this a different battle from the first report.
  Result b = runSim("-c 1003 --hero 11:2:1:1 -n 2 --first-seed 3 --json --jobs 1");
  ASSERT_EQ(a.exitCode, 0) << a.output;
  ASSERT_EQ(b.exitCode, 0) << b.output;
  const std::string dir = testenv::tempDir();
  testenv::writeFile(dir + "/a.json", a.output);
  testenv::writeFile(dir + "/b.json", b.output);
  // Well-formed JSON with text where a number belongs, so it gets past the parser and has to be
  // refused for its content.
  testenv::writeFile(dir + "/bad.json", "{\"totals\": {\"battles\": \"many\"}}");
  // Half a report breaks off in the middle of the JSON, as after an interrupted write.
  testenv::writeFile(dir + "/cut.json", a.output.substr(0, a.output.size() / 2));
  struct Case {
    std::vector<std::string> files;
    const char* message;
  };
  // The first case merges a report with itself, so every seed occurs twice. The file missing.json
  // is deliberately never written.
  const Case cases[] = {
      {{dir + "/a.json", dir + "/a.json"}, "share seeds"},
      {{dir + "/a.json", dir + "/b.json"}, "different battles"},
      {{dir + "/bad.json"}, "bad.json"},
      {{dir + "/cut.json"}, "cut.json: not a JSON report"},
      {{dir + "/missing.json"}, "cannot be read"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"merge"};
    args.insert(args.end(), c.files.begin(), c.files.end());
    Result r = testenv::runProgram(program(), args);
    EXPECT_EQ(r.exitCode, 2) << c.message << ": " << r.output;
    EXPECT_TRUE(contains(r, c.message)) << r.output;
  }
}

TEST(BattleSim, TakesTheTeamFromAnAccountWithoutWritingItsData) {
  const std::string dir = serverDataWithAccount("alice", {1, 3});
  // Taken once the service and the store are both closed, so any later difference comes from the
  // simulator.
  const auto before = snapshot(dir);
  Result r = runSim("-c 1001 -n 2 --account alice --server-data " + dir + " --team 1,3");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(contains(r, "2 battles on auto")) << r.output;
  EXPECT_TRUE(contains(r, "hero        0")) << r.output;
  // Sizes and modification times are compared, so even rewriting a file with the same content
  // would normally show.
  EXPECT_EQ(snapshot(dir), before) << "the server's data is only read";

  Result nobody = runSim("-c 1001 --account nobody --server-data " + dir);
  // The arguments are well formed and the folder is valid; only the account is unknown, hence 1
  // and not 2.
  EXPECT_EQ(nobody.exitCode, 1) << nobody.output;
  EXPECT_TRUE(contains(nobody, "no account nobody")) << nobody.output;
  // Hero 1 is in the account and 52 is not, so the message has to name the one that is missing.
  Result missingHero = runSim("-c 1001 --account alice --server-data " + dir + " --team 1,52");
  EXPECT_TRUE(contains(missingHero, "account alice has no hero 52")) << missingHero.output;
}

TEST(BattleSim, AServerDataFolderThatIsNotThereIsReportedAndNotMade) {
  const std::string base = testenv::makeTempSubdir("nodata");
  Result missing = runSim("-c 1001 --account alice --server-data " + base + "does/not/exist");
  EXPECT_EQ(missing.exitCode, 2) << missing.output;
  EXPECT_TRUE(contains(missing, "the server data folder " + base + "does/not/exist does not exist"))
      << missing.output;
  // Checks the topmost missing folder, which would exist if any part of the path had been created.
  EXPECT_FALSE(fs::exists(base + "does")) << "nothing is created";

  // Unlike the missing folder above, this one exists but is empty, which is reported differently
  // and with status 1.
  Result empty = runSim("-c 1001 --account alice --server-data " + base);
  EXPECT_EQ(empty.exitCode, 1) << empty.output;
  EXPECT_TRUE(contains(empty, "holds no data of the reference server")) << empty.output;
  // Opening a database for writing would have left a file here.
  EXPECT_TRUE(fs::is_empty(base)) << "no empty database is left behind";
}

TEST(BattleSim, RefusesHeroValuesOutsideTheTablesWithTheAllowedRange) {
  // The ranges come from the same package the simulator reads, so the expected messages follow the
  // tables when their limits change.
  const std::string levels = rangeText("select min(hero_level), max(hero_level) from hero_experience");
  const std::string stars = rangeText("select min(star), max(star) from hero_star where hero_id = 1");
  const std::string colours =
      rangeText("select min(hero_color), max(hero_color) from hero_color where hero_id = 1");
  const std::string skills = rangeText("select min(skill_level), max(skill_level) from skill_level");
  // An empty range means its query failed; the cases below would then look for a message with
  // nothing between the brackets.
  ASSERT_FALSE(levels.empty() || stars.empty() || colours.empty() || skills.empty());
  // The parts of a hero are id, level, star, colour and skill level. Each out-of-range row puts
  // accepted values before the bad one: 1:30:3:99 gets past level 30 and star 3, so the colour is
  // what is refused.
  struct Case {
    const char* hero;
    std::string message;
  } cases[] = {
      {"1:999", "--hero 1:999: hero 1: level 999 is out of range (" + levels + ")"},
      {"1:0", "level 0 is out of range (" + levels + ")"},
      {"1:30:99", "star 99 is out of range (" + stars + ")"},
      {"1:30:3:99", "colour 99 is out of range (" + colours + ")"},
      {"1:30:3:5:999", "skill level 999 is out of range (" + skills + ")"},
      {"1:x", "bad --hero 1:x"},
      {"4242", "unknown or repeated hero 4242"},
  };
  for (const auto& c : cases) {
    Result r = runSim(std::string("-c 1003 --hero ") + c.hero);
    EXPECT_EQ(r.exitCode, 2) << c.hero << "\n" << r.output;
    EXPECT_TRUE(contains(r, c.message)) << c.hero << "\n" << r.output;
  }
}

TEST(BattleSim, RefusesBadArgumentsNamingTheMistake) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--bogus", "unknown argument: --bogus"},  // reported before the missing --check-point
      {"-c 1003", "give either --hero or --account"},
      {"-c 1003 --hero 1 --seed 17 -n 3", "--seed replays one battle"},
      {"-c 1003 --hero 1 --seed 17 --first-seed 4", "--seed replays one battle"},
      {"-c 1003 --hero 1 --team 1", "--server-data and --team go with --account"},
      {"-c 424242 --hero 1", "no check point 424242"},
      {"-c 1003 --hero 1 --hero 1", "unknown or repeated hero 1"},
      {"-c 1003 --hero 1 --equip 1:9:100", "bad --equip 1:9:100"},
      {"-c 1003 --hero 1 --package /does/not/exist", "the package folder /does/not/exist does not exist"},
  };
  for (const auto& c : cases) {
    // Run without the usual --package, because the last case brings its own.
    Result r = testenv::runProgramLine(program(), c.args);
    // Only a failure is required here; the message tells the cases apart.
    EXPECT_NE(r.exitCode, 0) << c.args;
    EXPECT_TRUE(contains(r, c.message)) << c.args << "\n" << r.output;
  }
}

TEST(BattleSim, ASeedAloneReplaysExactlyOneBattle) {
  // There is no -n: giving --seed by itself has to mean a single battle.
  Result r = runSim("-c 1003 --hero 11:1:1:1 --seed 17 --json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(parseJson(r.output)["battles"].asInt(), 1);
}

// The README's examples, as written, from the repository root, without
// $VELTO_PACKAGE_DIR (the package is found from the program), and with a
// reference server data folder holding the account the example names. Only
// the number of battles is capped, to keep the suite quick.
TEST(BattleSim, TheReadmeExamplesRun) {
  const auto examples = testenv::readmeExamples("battle-sim");
  // Without a minimum, a README whose examples are no longer recognised would leave the loop below
  // with nothing to run and the test would pass.
  ASSERT_GE(examples.size(), 3u);
  const std::string serverData = serverDataWithAccount("alice", {1, 3, 43});
  testenv::ProgramOptions options;
  options.workingDir = testenv::readmeRoot();
  options.unsetEnv = {"VELTO_PACKAGE_DIR"};
  // Each example is copied, since its arguments are changed before the run.
  for (std::vector<std::string> args : examples) {
    std::string shown = "battle-sim";
    // Built before the replacements, so a failure shows the command as the README has it.
    for (auto& a : args) shown += " " + a;
    // The bound is written as i + 1 < size() so that an example with no arguments or just one
    // skips the loop without wrapping around.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
      // An example with -n 1000 runs with 3, while one with -n 2 stays as it is. std::stoi throws
      // if the value isn't a number.
      if (args[i] == "-n" && std::stoi(args[i + 1]) > 3) args[i + 1] = "3";
      // The README's placeholder folder is swapped for the one made above, whose account alice has
      // the heroes added for these examples.
      if (args[i + 1] == "/path/to/server/data") args[i + 1] = serverData;
    }
    Result r = testenv::runProgram(program(), args, options);
    EXPECT_EQ(r.exitCode, 0) << shown << "\n" << r.output;
    // Every example has to play this check point, so an example for another one needs this line
    // changed as well.
    EXPECT_TRUE(contains(r, "check point 1008")) << shown << "\n" << r.output;
  }
}

}  // namespace
