// Runs the built headless host as a child process. The login screen signs
// in as the game starts, so every run that plays frames is given an account
// service to sign in at; the login end to end runs the reference servers as
// programs, as scripts/run.sh does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Net/Http/NetHttpManager.h"
#include "Update/UpdateSettings.h"
#include "engine/core/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "server/AccountFixture.h"
#include "support/ChildProcess.h"
#include "support/TestEnv.h"

namespace {

using Result = testenv::ProgramResult;

Result runHost(const std::string& args, const testenv::ProgramOptions& options = {}) {
  return testenv::runProgramLine(testenv::builtProgram("host/velto-host"), args, options);
}

bool contains(const Result& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

// An account service the game signs in at while it runs its frames.
class Host : public ::testing::Test {
 protected:
  std::string accountArgs() const { return "--account-service " + accounts.baseUrl(); }
  Result run(const std::string& args, const testenv::ProgramOptions& options = {}) {
    EXPECT_TRUE(accounts.started);
    return runHost(accountArgs() + " " + args, options);
  }
  AccountFixture accounts;
};

TEST_F(Host, RunsTheGivenFramesAndPrintsTheStartUpLog) {
  Result r = run("--frames 5");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(contains(r, "D/main: velto: creating the application")) << r.output;
  EXPECT_TRUE(contains(r, "D/velto: *******************Game Start!!!!!!!!!!!")) << r.output;
  EXPECT_TRUE(contains(r, "5 frames run, exit code 0")) << r.output;
}

TEST_F(Host, RefusesBadOptionsNamingTheMistake) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--frames -3", "--frames"},
      {"--frames 1 --bogus", "unknown argument: --bogus"},
      {"--frames 1 --frame-size 12", "--frame-size must look like 1280x720"},
      {"--frames 1 --frame-size 0x720", "--frame-size"},
      {"--frames 1 --frame-size 1280x720junk", "--frame-size"},
      {"--frames 1 --frame-size 99999x720", "each side 1 to 16384"},
      {"--frames 10 --background-at -1", "--background-at"},
      {"--frames 10 --foreground-at 5", "--foreground-at needs an earlier --background-at"},
      {"--frames 10 --background-at 6 --foreground-at 4", "--foreground-at needs an earlier --background-at"},
      {"--frames 10 --background-at 10", "must be below --frames (10)"},
  };
  for (const auto& c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
    EXPECT_TRUE(contains(r, c.message)) << c.args << "\n" << r.output;
    EXPECT_FALSE(contains(r, "creating the application")) << c.args << ": refused before starting";
  }
}

TEST_F(Host, AMissingPackageOrUnusableWritableFolderStopsTheStart) {
  const std::string dir = testenv::makeTempSubdir("host");
  testenv::ProgramOptions noPackage;
  noPackage.setEnv = {{"VELTO_PACKAGE_DIR", dir + "no-such-package"}};
  Result r = runHost("--frames 5", noPackage);
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_TRUE(contains(r, "velto-host: the package folder " + dir + "no-such-package does not exist"))
      << r.output;

  Result empty = runHost("--frames 5 --package " + dir);
  EXPECT_EQ(empty.exitCode, 2) << empty.output;
  EXPECT_TRUE(contains(empty, "holds no velto/ folder")) << empty.output;

  // A file stands where the writable folder should be made.
  testenv::ProgramOptions blocked;
  blocked.setEnv = {{"VELTO_WRITABLE_PATH", "/dev/null/velto"}};
  Result w = runHost("--frames 5", blocked);
  EXPECT_EQ(w.exitCode, 2) << w.output;
  EXPECT_TRUE(contains(w, "velto-host: the writable folder /dev/null/velto/ cannot be made")) << w.output;
  EXPECT_FALSE(contains(w, "creating the application")) << w.output;
}

TEST_F(Host, AMissingWritableFolderIsMadeOnTheFirstRun) {
  const std::string dir = testenv::makeTempSubdir("host") + "first/run/";
  Result r = run("--frames 3 --writable " + dir);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(std::filesystem::is_directory(dir));
}

// A usable writable folder on a disk that is full: the game runs (until its
// sign-in fails: no guest account can be kept), and the exit status says
// the settings were lost.
TEST_F(Host, ExitsWithAnErrorWhenItsSettingsCannotBeSaved) {
  const std::string dir = testenv::makeTempSubdir("host");
  testenv::ProgramOptions fullDisk;
  fullDisk.fileSizeLimit = 0;
  Result r = run("--frames 30 --writable " + dir, fullDisk);
  EXPECT_EQ(r.exitCode, 3) << r.output;
  EXPECT_TRUE(contains(r, "the settings could not be saved")) << r.output;
  EXPECT_TRUE(contains(r, "frames run, exit code 3")) << r.output;
}

TEST_F(Host, GoingToTheBackgroundAndBackIsLogged) {
  Result r = run("--frames 20 --background-at 5 --foreground-at 10");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const size_t away = r.output.find("velto-host: to the background before frame 5 (--background-at)");
  const size_t entered = r.output.find("Application: entering the background");
  const size_t back = r.output.find("velto-host: back to the foreground before frame 10 (--foreground-at)");
  const size_t returned = r.output.find("Application: back in the foreground");
  ASSERT_NE(away, std::string::npos) << r.output;
  ASSERT_NE(back, std::string::npos) << r.output;
  EXPECT_LT(away, entered);
  EXPECT_LT(entered, back);
  EXPECT_LT(back, returned);
  EXPECT_NE(returned, std::string::npos) << r.output;
  EXPECT_TRUE(contains(r, "20 frames run")) << r.output;
}

}  // namespace

namespace {

// The pixel size in a PNG file's header; zero when it is not one.
engine::Size pngSize(const std::string& path) {
  engine::Size size;
  engine::Sprite::readImageSize(path, &size);
  return size;
}

TEST_F(Host, ScreenshotsOfChosenFramesAreWrittenOffScreenWithoutADisplay) {
  const std::string dir = testenv::makeTempSubdir("shots");
  // No display at all: the pictures come from SDL's software renderer.
  testenv::ProgramOptions noDisplay;
  noDisplay.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"};
  Result r =
      run("--frame-size 640x360 --screenshot 3:" + dir + "/a.png --screenshot 1:" + dir + "/deeper/b.png",
          noDisplay);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(pngSize(dir + "/a.png"), engine::Size(640, 360));
  EXPECT_EQ(pngSize(dir + "/deeper/b.png"), engine::Size(640, 360));
  EXPECT_TRUE(contains(r, "frame 1 written to " + dir + "/deeper/b.png")) << r.output;
  // Without --frames the run ends at the last screenshot.
  EXPECT_TRUE(contains(r, "3 frames run, exit code 0")) << r.output;
}

TEST_F(Host, RefusesScreenshotRequestsItCannotHonour) {
  struct Case {
    std::string args;
    int exitCode;
  };
  const std::string dir = testenv::makeTempSubdir("badshots");
  const Case cases[] = {
      {"--screenshot 0:" + dir + "/x.png", 2},
      {"--screenshot five:" + dir + "/x.png", 2},
      {"--screenshot 5:", 2},
      {"--screenshot " + dir + "/x.png", 2},
      {"--frames 3 --screenshot 4:" + dir + "/x.png", 2},
      {"--screenshot 2:/proc/velto-cannot-write/x.png", 1},
      {"--screenshot 1:" + dir + "/x.png --font " + dir + "/no-such-font.ttf", 2},
  };
  for (const Case& c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.output;
  }
  EXPECT_FALSE(engine::FileUtils::exists(dir + "/x.png"));
}

TEST_F(Host, UnderAVirtualDisplayTheWindowRunsItsFramesAndIsPhotographed) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs xvfb)";
  }
  const std::string dir = testenv::makeTempSubdir("window");
  testenv::ProgramOptions options;
  options.setEnv = {testenv::windowLeakEnv()};
  Result r = testenv::runProgram(
      "xvfb-run",
      {"-a", "-s", "-screen 0 1280x720x24", testenv::builtProgram("host/velto-host"), "--account-service",
       accounts.baseUrl(), "--window", "--frames", "120", "--screenshot", "120:" + dir + "/window.png"},
      options);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(contains(r, "120 frames run, exit code 0")) << r.output;
  EXPECT_EQ(pngSize(dir + "/window.png"), engine::Size(1280, 720));
}

}  // namespace

namespace {

// The reference servers as programs, as scripts/run.sh starts them: the
// game server, the account service listing it, the content server with one
// published update. Each is stopped with the fixture.
class HostLogin : public ::testing::Test {
 protected:
  void SetUp() override {
    logs = testenv::makeTempSubdir("logs");
    ASSERT_TRUE(start(game, "server/velto-server",
                      {"--port", "0", "--data-dir", testenv::makeTempSubdir("game"), "--config-db",
                       testenv::packageDir() + "/velto/common/velto", "--password-iterations", "1000",
                       "--insecure-dev-key"},
                      logs + "game.log", &gamePort));
    const std::string servers = logs + "servers.json";
    testenv::writeFile(servers, R"([{"server_address":"127.0.0.1","server_port":)" +
                                    std::to_string(gamePort) + R"(,"server_name":"本地服"}])");
    ASSERT_TRUE(start(accounts, "server/account/velto-account",
                      {"--port", "0", "--data-dir", testenv::makeTempSubdir("accounts"), "--servers", servers,
                       "--insecure-dev-key", "--password-iterations", "1000"},
                      logs + "account.log", &accountPort));
    const std::string update = testenv::makeTempSubdir("update");
    testenv::writeFile(update + "update/build.txt", "本地服");
    const std::string root = testenv::makeTempSubdir("content");
    const Result published =
        testenv::runProgram(testenv::builtProgram("tools/make-package/velto-make-package"),
                            {update, "--publish", root, "--version", "1"});
    ASSERT_EQ(published.exitCode, 0) << published.output;
    ASSERT_TRUE(start(content, "server/content/velto-content", {"--port", "0", "--root", root},
                      logs + "content.log", &contentPort));
  }

  static bool start(testenv::ChildProcess& child, const std::string& program,
                    const std::vector<std::string>& args, const std::string& log, int* port) {
    std::string line;
    if (!child.start(testenv::builtProgram(program), args, log) || !child.readLine(&line)) return false;
    *port = testenv::listeningPort(line);
    return *port > 0;
  }
  std::string servers() const {
    return "--account-service http://127.0.0.1:" + std::to_string(accountPort) +
           " --content-server http://127.0.0.1:" + std::to_string(contentPort);
  }

  std::string logs;
  testenv::ChildProcess game, accounts, content;
  int gamePort = 0, accountPort = 0, contentPort = 0;
};

}  // namespace

TEST_F(HostLogin, AutoLoginTakesANewPlayerFromStartUpToTheMainCity) {
  const Result r = runHost(servers() + " --auto-login --quit-in-city --realtime --frames 3600");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const size_t summary = r.output.find("velto-host: in the main city: account guest");
  ASSERT_NE(summary, std::string::npos) << r.output;
  const std::string line = r.output.substr(summary, r.output.find('\n', summary) - summary);
  EXPECT_NE(line.find("(user id 1), server 1 本地服 (127.0.0.1:" + std::to_string(gamePort) + ")"),
            std::string::npos)
      << line;
  EXPECT_EQ(line.find("heroes 0,"), std::string::npos) << line;
  EXPECT_NE(line.find(", gold "), std::string::npos) << line;
  EXPECT_NE(r.output.find("velto-host: tapped go_game_button"), std::string::npos) << r.output;
  // The update came down before the login.
  EXPECT_EQ(testenv::readFile(std::string(std::getenv("VELTO_WRITABLE_PATH")) + "velto/update/build.txt"),
            "本地服");
  // What the servers saw: the sign-in and the list, the package.
  EXPECT_EQ(accounts.stop(), 0);
  EXPECT_EQ(content.stop(), 0);
  const std::string accountLog = testenv::readFile(logs + "account.log");
  EXPECT_NE(accountLog.find("POST /channel/login -> 200"), std::string::npos) << accountLog;
  EXPECT_NE(accountLog.find("GET /server/info -> 200"), std::string::npos) << accountLog;
}

TEST_F(HostLogin, WithoutAnAccountServiceTheRunEndsBeforeTheCityAndSaysSo) {
  accounts.stop();
  // Paced frames: the refused sign-in has four seconds of wall clock to come
  // back, however fast the frames run.
  const Result r = runHost(servers() + " --auto-login --quit-in-city --realtime --frames 240");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("the account service did not answer"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("velto-host: the run ended before the main city showed"), std::string::npos)
      << r.output;
}

TEST_F(Host, ServerAddressesMustBeHttpUrlsAndAreKeptInTheSettings) {
  struct Case {
    std::string args;
    int exitCode;
  };
  const Case cases[] = {
      {"--account-service 127.0.0.1:43256", 2},
      {"--account-service ftp://127.0.0.1:43256", 2},
      {"--account-service http://127.0.0.1:99999", 2},
      {"--account-service http://127.0.0.1:43256/velto", 2},
      {"--account-service http://user@127.0.0.1:43256", 2},
      {"--content-server http://127.0.0.1:43258?x=1", 2},
      {"--content-server not-a-url", 2},
  };
  for (const Case& c : cases) {
    const Result r = runHost(c.args + " --frames 1");
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.output;
  }
  const Result r = run("--content-server https://cdn.example:8443/game/ --frames 1");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  settings->reload();
  EXPECT_EQ(settings->getIntegerForKey(NetHttpManager::kPortSetting), accounts.service->port());
  EXPECT_EQ(settings->getStringForKey(NetHttpManager::kHostSetting), "127.0.0.1");
  EXPECT_FALSE(settings->getBoolForKey(NetHttpManager::kHttpsSetting));
  EXPECT_EQ(settings->getStringForKey(UpdateSettings::kPackageUrlKey),
            "https://cdn.example:8443/game/velto/");
  EXPECT_EQ(settings->getStringForKey(UpdateSettings::kNoticeUrlKey),
            "https://cdn.example:8443/game/veltoNotice/Notice.txt");
}

TEST_F(HostLogin, AutoplayPlaysTheTourWithScreenshotsAndARestartResumesAfterTheSavedStage) {
  const std::string shots = testenv::makeTempSubdir("tour-shots");
  testenv::ProgramOptions noDisplay;
  noDisplay.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"};
  // A whole tour with pictures is under a minute of a sanitizer build on a
  // quiet core; a loaded two-core machine takes several times that. The
  // bot's own bounds are game seconds (and the request bound), so the wall
  // clock only caps a run; both runs stay within a test's hang ceiling.
  noDisplay.timeoutSeconds = 420;
  const Result first =
      runHost(servers() + " --autoplay --frame-size 256x154 --screenshots " + shots + "tour", noDisplay);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const std::vector<std::string> steps = testenv::linesStarting(first.output, "autoplay: ");
  ASSERT_GE(steps.size(), 3u) << first.output;
  EXPECT_NE(steps[0].find("login/"), std::string::npos) << steps[0];
  EXPECT_NE(steps[0].find("tap go_game_button"), std::string::npos) << steps[0];
  // The server's answers follow the step they came after.
  EXPECT_NE(first.output.find("<- tarvin.check_login 0"), std::string::npos) << first.output;
  const std::vector<std::string> summary = testenv::linesStarting(first.output, "autoplay: summary: ");
  ASSERT_EQ(summary.size(), 1u) << first.output;
  EXPECT_NE(summary[0].find("stages saved 1,2,3,4,5,6,7,8, heroes "), std::string::npos) << summary[0];
  EXPECT_NE(summary[0].find(", wall seconds "), std::string::npos) << summary[0];
  // One picture per screen visited, of the frame size.
  for (const char* screen :
       {"login-UILoginMain", "city-UIMain", "city-UINewHero", "city-UILuckDraw", "city-UILuckDrawTc"}) {
    EXPECT_EQ(pngSize(shots + "tour/" + screen + ".png"), engine::Size(256, 154)) << screen;
  }

  // The same client again: the guide goes on after the stage the server
  // saved (the tour after it is the first run's).
  const size_t from = summary[0].find("stages saved ") + std::strlen("stages saved ");
  const std::string stages = summary[0].substr(from, summary[0].find(", heroes") - from);
  const int last = std::stoi(stages.substr(stages.rfind(',') + 1));
  testenv::ProgramOptions patient;
  patient.timeoutSeconds = 150;
  const Result second = runHost(servers() + " --autoplay --guide-only", patient);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("autoplay: in the city at guide stage " + std::to_string(last + 1)),
            std::string::npos)
      << second.output;
  EXPECT_EQ(second.output.find("guide: tap the hole over choujiang_panel_11"), std::string::npos)
      << "the draw hall's guide is not shown again";
  EXPECT_NE(second.output.find(", tours 0, skipped 0, "), std::string::npos) << "no tour with --guide-only";
  EXPECT_EQ(second.output.find("tour draw: "), std::string::npos) << second.output;
}

TEST_F(Host, TheUiTreeIsWrittenAfterTheChosenFrame) {
  const std::string dir = testenv::makeTempSubdir("tree");
  const Result r = run("--frames 3 --dump-ui 2:" + dir + "tree.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(contains(r, "the UI tree written to " + dir + "tree.json")) << r.output;
  const std::string tree = testenv::readFile(dir + "tree.json");
  EXPECT_NE(tree.find("\"scene\" : \"LoginScene\""), std::string::npos) << tree;
  EXPECT_NE(tree.find("\"name\" : \"UILoginMain\""), std::string::npos) << tree;
  for (const std::string& bad :
       {"--dump-ui 0:" + dir + "x.json", "--screenshots " + dir + "shots", std::string("--guide-only")}) {
    EXPECT_EQ(run(bad).exitCode, 2) << bad;
  }
}

// The draw hall's layout, as a content update could bring it, with the gold
// draw's button renamed: the guide has nothing to point its hole at, so the
// taps lead nowhere. The bot gives up after the stuck time with exit code 4,
// saying where, and the UI tree of that moment.
TEST_F(HostLogin, AStuckTourEndsWithCodeFourItsReasonAndTheUiTree) {
  std::string layout = testenv::readFile(testenv::packageDir() + "/velto/luck_draw.json");
  const size_t button = layout.find("\"name\": \"buy_Button\"");
  ASSERT_NE(button, std::string::npos);
  layout.replace(button, std::strlen("\"name\": \"buy_Button\""), "\"name\": \"no_such_button\"");
  testenv::writeFile(std::string(std::getenv("VELTO_WRITABLE_PATH")) + "velto/luck_draw.json", layout);
  const Result r = runHost(servers() + " --autoplay --stuck-seconds 3");
  EXPECT_EQ(r.exitCode, 4) << r.output;
  const size_t stuck = r.output.find(
      "velto-host: autoplay stuck: nothing advanced for 3 game seconds on city/UILuckDraw (guide stage 2)");
  ASSERT_NE(stuck, std::string::npos) << r.output;
  const size_t tree = r.output.find("velto-host: the UI tree:\n{", stuck);
  ASSERT_NE(tree, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"tag\" : 998", tree), std::string::npos) << "the guide mask is in it";
  EXPECT_NE(r.output.find("autoplay: summary: stages saved 1, "), std::string::npos) << r.output;
}
