// The load run of scripts/run.sh (--players N) over the programs this build
// made (PREBUILT=1): the reference servers on loopback, three bots at once,
// each with its own client folder and guest account, and the report. The
// bots start in the same second, so the city draws them the same first
// nicknames: the refusals are counted apart from the server errors and every
// player ends with a nickname of its own.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TestEnv.h"

namespace {

// The nicknames the game server stored for the channel's players (the
// arena's own rivals left out).
std::vector<std::string> storedNicknames(const std::string& dataDir) {
  std::vector<std::string> names;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((dataDir + "/velto-server.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK) {
    ADD_FAILURE() << "cannot open the game server's data in " << dataDir;
    sqlite3_close(db);
    return names;
  }
  sqlite3_stmt* query = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db,
                               "SELECT p.nickname FROM players p JOIN accounts a ON a.id = p.account_id "
                               "WHERE a.username LIKE 'channel:%'",
                               -1, &query, nullptr),
            SQLITE_OK);
  while (query != nullptr && sqlite3_step(query) == SQLITE_ROW)
    names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
  sqlite3_finalize(query);
  sqlite3_close(db);
  return names;
}

TEST(AutoplayLoad, ThreePlayersCompleteTheirToursAgainstOneSetOfServersAndTheRunReportsIt) {
  const std::string runDir = testenv::makeTempSubdir("load") + "run";
  testenv::ProgramOptions options;
  options.setEnv = {{"PREBUILT", "1"}, {"BUILD_DIR", VELTO_BINARY_DIR}, {"RUN_DIR", runDir}};
  // Three sanitizer-built tours at once on a loaded two-core machine.
  options.timeoutSeconds = 480;
  const testenv::ProgramResult r = testenv::runProgram(
      "bash", {std::string(VELTO_SOURCE_DIR) + "/scripts/run.sh", "--players", "3"}, options);
  ASSERT_EQ(r.exitCode, 0) << r.output;

  const std::vector<std::string> report = testenv::linesStarting(r.output, "run: 3 players: ");
  ASSERT_EQ(report.size(), 1u) << r.output;
  int done = -1, failed = -1, actions = -1, errors = -1, refused = -1;
  double seconds = 0, perSecond = 0;
  ASSERT_EQ(
      std::sscanf(report[0].c_str(),
                  "run: 3 players: %d tours completed, %d failed, %d actions in %lf s (%lf actions/s), %d "
                  "server errors, %d nicknames refused",
                  &done, &failed, &actions, &seconds, &perSecond, &errors, &refused),
      7)
      << report[0];
  EXPECT_EQ(done, 3) << r.output;
  EXPECT_EQ(failed, 0) << r.output;
  EXPECT_GT(actions, 0);
  EXPECT_GT(seconds, 0);
  EXPECT_GT(perSecond, 0);
  EXPECT_EQ(errors, 0) << r.output;

  // Each player's own summary: the whole guide, no server error; their
  // refused nicknames add up to the report's.
  int refusedByPlayers = 0;
  for (int n = 1; n <= 3; ++n) {
    const std::vector<std::string> summary =
        testenv::linesStarting(r.output, "run: player " + std::to_string(n) + ": autoplay: summary: ");
    ASSERT_EQ(summary.size(), 1u) << n << "\n" << r.output;
    EXPECT_NE(summary[0].find("stages saved 1,2,3,4,5,6,7,8, "), std::string::npos) << summary[0];
    EXPECT_NE(summary[0].find(", server errors 0, "), std::string::npos) << summary[0];
    const size_t at = summary[0].find("nicknames refused ");
    ASSERT_NE(at, std::string::npos) << summary[0];
    refusedByPlayers += std::stoi(summary[0].substr(at + std::strlen("nicknames refused ")));
  }
  EXPECT_EQ(refusedByPlayers, refused);

  // Three players on the server, each with a nickname of its own.
  const std::vector<std::string> names = storedNicknames(runDir + "/game");
  ASSERT_EQ(names.size(), 3u);
  const std::set<std::string> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), 3u) << names[0] << " " << names[1] << " " << names[2];
  EXPECT_EQ(distinct.count(""), 0u);
}

}  // namespace
