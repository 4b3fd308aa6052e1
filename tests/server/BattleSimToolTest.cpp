// The battle simulator command: a team given hero by hero, a team read from
// an account of the reference server, and refused arguments.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ServerFixture.h"

namespace {

using Result = testenv::CommandResult;

Result runSim(const std::string& args) {
  return testenv::runCommand(std::string(VELTO_BINARY_DIR) + "/tools/battle-sim/battle-sim --package " +
                             testenv::packageDir() + " " + args);
}

TEST(BattleSim, ReportsWinRateStarsAndLossSeedsAsJson) {
  Result r = runSim("-c 1003 --hero 11:1:1:1 -n 3 --json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  Json::Value report = parseJson(r.output);
  EXPECT_EQ(report["battles"].asInt(), 3);
  EXPECT_EQ(report["wins"].asInt() + static_cast<int>(report["loss_seeds"].size()), 3);
  EXPECT_EQ(report["units"][0]["hero_id"].asInt(), 11);
  EXPECT_EQ(report["units"][0]["side"].asString(), "hero");
}

// No battle ends within one game second: each is an unfinished battle,
// reported with its seed in the output and the exit status, never as a loss.
TEST(BattleSim, ReportsBattlesThatDoNotEndAsErrorsWithTheirSeeds) {
  Result text = runSim("-c 1003 --hero 11:1:1:1 -n 2 --first-seed 40 --max-seconds 1");
  EXPECT_EQ(text.exitCode, 3) << text.output;
  EXPECT_NE(text.output.find("unfinished 2 (seeds 40 41)"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("the battle of seed 41 did not end within 1 game seconds"), std::string::npos)
      << text.output;
  EXPECT_NE(text.output.find("losses     none"), std::string::npos) << text.output;
  Result json = runSim("-c 1003 --hero 11:1:1:1 --seed 7 --max-seconds 1 --json");
  EXPECT_EQ(json.exitCode, 3);
  Json::Value report = parseJson(json.output.substr(json.output.find('{')));
  EXPECT_EQ(report["unfinished"].asInt(), 1);
  EXPECT_EQ(report["unfinished_seeds"][0].asInt(), 7);
  EXPECT_EQ(report["loss_seeds"].size(), 0u);
}

TEST(BattleSim, TakesTheTeamFromAnAccountOfTheReferenceServer) {
  const std::string dir = testenv::makeTempSubdir("server");
  {
    vserver::GameService service(testServerConfig(dir));
    ASSERT_TRUE(service.start());
    ASSERT_EQ(call(service, "user.register", credentials("alice", "secret1"))["status"].asInt(), 0);
  }
  Result r = runSim("-c 1001 -n 2 --account alice --server-data " + dir);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("2 battles on auto"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("hero        0"), std::string::npos) << r.output;
  EXPECT_NE(runSim("-c 1001 --account nobody --server-data " + dir).exitCode, 0);
}

TEST(BattleSim, RefusesBadArguments) {
  for (const char* args : {"-c 1003", "-c 1003 --hero 1:x", "-c 1003 --hero 4242", "-c 424242 --hero 1",
                           "-c 1003 --hero 1 --hero 1", "-c 1003 --hero 1 --equip 1:9:100"}) {
    EXPECT_NE(runSim(args).exitCode, 0) << args;
  }
}

}  // namespace
