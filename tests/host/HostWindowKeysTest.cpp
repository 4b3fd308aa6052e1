// The built host in its window under a virtual display (xvfb-run), keys
// pressed through the window's own event queue (--press-key): F12 writes
// the UI tree of that frame into the working folder, as a person's F12
// does. Skipped where xvfb-run is not installed; the option's mistakes are
// refused without a display.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/JsonText.h"
#include "server/AccountFixture.h"
#include "support/ChildProcess.h"
#include "support/TestEnv.h"

namespace {

using Result = testenv::ProgramResult;

bool contains(const Result& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

// The first node named `name` in a dumped tree, depth-first; null when none.
const Json::Value* findNode(const Json::Value& nodes, const std::string& name) {
  for (const Json::Value& n : nodes) {
    if (n["name"].asString() == name) return &n;
    if (const Json::Value* inner = findNode(n["children"], name)) return inner;
  }
  return nullptr;
}

std::vector<std::string> treeFiles(const std::string& dir) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, 8, "ui-tree-") == 0) files.push_back(name);
  }
  return files;
}

TEST(HostWindowKeys, F12InTheWindowWritesTheUiTreeOfThatFrame) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs xvfb)";
  }
  AccountFixture accounts;
  ASSERT_TRUE(accounts.started);
  const std::string dir = testenv::makeTempSubdir("f12");
  testenv::ProgramOptions options;
  options.setEnv = {testenv::windowLeakEnv()};
  options.workingDir = dir;
  const Result r = testenv::runProgram(
      "xvfb-run",
      {"-a", "-s", "-screen 0 1280x720x24", testenv::builtProgram("host/velto-host"), "--account-service",
       accounts.baseUrl(), "--window", "--frames", "40", "--press-key", "20:F12"},
      options);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(contains(r, "velto-host: F12 pressed before frame 20")) << r.output;
  // Pressed before frame 20 (counted from 0), written after it: the tree
  // of the 21st frame, once.
  EXPECT_TRUE(contains(r, "velto-host: the UI tree written to ui-tree-21.json")) << r.output;
  EXPECT_EQ(treeFiles(dir), std::vector<std::string>{"ui-tree-21.json"});
  Json::Value tree;
  std::string error;
  ASSERT_TRUE(engine::json::parse(testenv::readFile(dir + "/ui-tree-21.json"), &tree, &error)) << error;
  EXPECT_EQ(tree["scene"].asString(), "LoginScene");
  const Json::Value* login = findNode(tree["nodes"], "UILoginMain");
  ASSERT_NE(login, nullptr) << testenv::readFile(dir + "/ui-tree-21.json");
  EXPECT_EQ((*login)["type"].asString(), "UILoginMain");
  for (const char* field : {"x", "y", "width", "height"}) EXPECT_TRUE((*login)[field].isNumeric()) << field;
  EXPECT_TRUE((*login)["touchable"].isBool());
  EXPECT_GT((*login)["width"].asDouble(), 0);
}

TEST(HostWindowKeys, KeysToPressAreRefusedWithoutAWindowOrAKnownName) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--frames 5 --press-key 2:F12", "--press-key needs --window"},
      {"--frames 5 --window --press-key 2:NoSuchKey", "--press-key: no key is named \"NoSuchKey\""},
      {"--frames 5 --window --press-key F12", "--press-key must look like 120:F12"},
      {"--frames 5 --window --press-key 0:F12", "--press-key frame must be a whole number from 1, got \"0\""},
  };
  for (const Case& c : cases) {
    const Result r = testenv::runProgramLine(testenv::builtProgram("host/velto-host"), c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
    EXPECT_TRUE(contains(r, c.message)) << c.args << "\n" << r.output;
    EXPECT_FALSE(contains(r, "creating the application")) << c.args;
  }
}

}  // namespace
