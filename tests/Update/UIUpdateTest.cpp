// The update screen as the login flow uses it, against the reference
// content server: what the player reads on it, when it hands over to the
// login, and what the client has stored and unpacked by then.
#include "Update/UIUpdate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "Update/AssetsManager.h"
#include "Update/PackageFormat.h"
#include "Update/UpdateSettings.h"
#include "View/UI/UILoginDelegate.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "support/ChildProcess.h"
#include "support/TestEnv.h"
#include "support/game/ContentFixture.h"

namespace {

// The texts the screen's label shows in the loading stages before the login. The last test
// publishes a database with another text for prompt 35, and this one is then replaced on screen.
const char* kPrompt35 = "正在加载资源……";
const char* kPrompt37 = "正在进入游戏……";

// Counts requests for the socket login, the call by which the update screen hands over. The other
// overrides are empty because the interface demands them, so calls to them pass unnoticed.
class LoginStandIn : public UILoginDelegate {
 public:
  int socketLogins = 0;
  void showLoginMain() override {}
  void showEnterGameUI() override {}
  void goMainScene() override {}
  void showLoadingUI() override {}
  void setLoginServerInfo(int) override {}
  void doHttpLogin(const std::string&, const std::string&) override {}
  void doSocketLogin() override { ++socketLogins; }
};

// Tests put a UIUpdate screen into an otherwise empty scene and run frames by hand, reading
// progress from the label and the handover from login.socketLogins. The screen reports to the
// fixture's login unless a test sets another delegate.
class UIUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director()->reset();
    director()->setDesignResolutionSize(1024, 615, engine::ResolutionPolicy::EXACT_FIT);
    AppDelegate::setupSearchPaths();
    scene = engine::Scene::create();
    director()->runWithScene(scene);
    director()->mainLoop();
  }
  static engine::Director* director() { return engine::Director::getInstance(); }

  // The login screen shows the update screen with itself as the delegate.
  UIUpdate* showUpdateScreen() {
    // EXPECT is used because a fatal ASSERT cannot appear in a function that returns a value.
    UIUpdate* screen = UIUpdate::create();
    EXPECT_NE(screen, nullptr);
    // The delegate is set before the screen joins the scene, so it is in place before the first
    // frame runs.
    screen->setDelegate(&login);
    scene->addChild(screen);
    return screen;
  }
  static std::string text() {
    auto* label = dynamic_cast<engine::ui::Text*>(engine::input::findWidget("load_label"));
    return label ? label->getString() : "<no load_label>";
  }
  static float bar() {
    auto* b = dynamic_cast<engine::ui::LoadingBar*>(engine::input::findWidget("ProgressBar"));
    return b ? b->getPercent() : -1;
  }
  // Frames until the screen has asked for the login (or the time is up).
  bool runUntilLogin(int timeoutMs = 20000) {
    // Watches the fixture's own login. A test that gives the screen another delegate cannot use
    // this and has to wait on something else.
    return testenv::runFramesUntil([&] { return login.socketLogins > 0; }, timeoutMs);
  }
  static std::string stored(const std::string& key, ContentFixture& content) {
    // The version keys are completed with the package URL, so what is recorded for one content
    // server does not count for another.
    return engine::UserDefault::getInstance()->getStringForKey(key + content.packageUrl());
  }

  engine::Scene* scene = nullptr;
  LoginStandIn login;
};

TEST_F(UIUpdateTest, WithNothingNewItSpendsOneFrameInEachLoadingStageThenLogsInOnce) {
  engine::LogCapture capture;
  ContentFixture content;
  content.publish("3", {{"velto/marker.txt", "v3"}});
  // The recorded version equals the published one, which is what makes this the "nothing new"
  // case.
  engine::UserDefault::getInstance()->setStringForKey(
      AssetsManager::kCurrentVersionKey + content.packageUrl(), "3");
  showUpdateScreen();
  EXPECT_EQ(text(), UIUpdate::kUpdatingText);
  // Frame by frame: the "no newer version" report arrives, then one frame
  // per loading stage, then the login.
  std::vector<std::string> texts;
  // Stops at the first login request. The bound of 8 frames keeps a screen that never gets there
  // from hanging the test.
  for (int frame = 0; frame < 8 && login.socketLogins == 0; ++frame) {
    director()->mainLoop();
    texts.push_back(text());
  }
  // Comparing the whole list fixes the timing as well as the texts: one frame with prompt 35,
  // three with prompt 37, and the login requested during the fourth.
  EXPECT_EQ(texts, (std::vector<std::string>{kPrompt35, kPrompt37, kPrompt37, kPrompt37}));
  EXPECT_EQ(login.socketLogins, 1);
  // Extra frames give a repeated request the chance to show up in the count.
  director()->runFrames(30);
  EXPECT_EQ(login.socketLogins, 1) << "the login is asked for once";
  EXPECT_EQ(content.server().requestCount(ContentFixture::packagePath("3")), 0);
}

TEST_F(UIUpdateTest, ChainedPackagesAreBothDownloadedAndUnpackedBeforeTheLogin) {
  engine::LogCapture capture;
  ContentFixture content;
  content.publish("1", {{"velto/one.txt", "first"}, {"velto/marker.txt", "v1"}});
  // Placed on the server but not announced. At the start version 1 is the newest one a client can
  // see.
  content.putPackage("2", {{"velto/two.txt", "second"}, {"velto/marker.txt", "v2"}});
  // The server announces version 2 as soon as version 1 has been asked for,
  // so the check that follows the first success finds it.
  content.server().setRequestHook([&](const std::string& path) {
    if (path == ContentFixture::packagePath("1")) content.setPartVersion("2");
  });
  showUpdateScreen();
  ASSERT_TRUE(runUntilLogin()) << text();
  EXPECT_EQ(content.server().requestCount(ContentFixture::packagePath("1")), 1);
  EXPECT_EQ(content.server().requestCount(ContentFixture::packagePath("2")), 1);
  EXPECT_EQ(content.readStored("velto/one.txt"), "first");
  EXPECT_EQ(content.readStored("velto/two.txt"), "second");
  // Both packages contain this file, so "v2" shows that the second was unpacked after the first.
  // one.txt surviving shows that the second added to the content rather than replacing it.
  EXPECT_EQ(content.readStored("velto/marker.txt"), "v2");
  EXPECT_EQ(stored(AssetsManager::kCurrentVersionKey, content), "2");
  // Once a package is unpacked, its version moves to the current key and is no longer recorded as
  // merely downloaded.
  EXPECT_EQ(stored(AssetsManager::kDownloadedVersionKey, content), "");
  EXPECT_EQ(text(), kPrompt37);
}

TEST_F(UIUpdateTest, StaysOnItsMessageAfterAFailureWithoutRetryOrLogin) {
  struct Case {
    std::string what;
    std::function<void(ContentFixture&)> arrange;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"unreachable server", [](ContentFixture& c) { c.server().stop(); }, UIUpdate::kNetworkErrorText},
      {"corrupt package",
       [](ContentFixture& c) {
         // The version is announced by hand because the package is written as raw bytes below.
         // They begin with the zip signature but no valid archive follows, so the download
         // succeeds and the unpacking fails.
         c.setPartVersion("2");
         testenv::writeFile(c.root() + ContentFixture::packagePath("2"), "PK\x03\x04 not a zip");
       },
       UIUpdate::kUncompressErrorText},
      {"package file cannot be created",
       [](ContentFixture& c) {
         c.publish("2", {{"velto/marker.txt", "v2"}});
         // A folder at the path where the download is to be written makes opening that file fail.
         std::filesystem::create_directories(c.storage() + AssetsManager::kPackageFileName);  // in the way
       },
       UIUpdate::kNoSpaceText},
  };
  for (const Case& c : cases) {
    engine::LogCapture capture;
    // Each case has its own delegate, so its login count starts at zero. It replaces the fixture's
    // login before any frame has run.
    LoginStandIn fresh;
    ContentFixture content;
    content.store("velto/marker.txt", "v1");
    c.arrange(content);
    UIUpdate* screen = showUpdateScreen();
    screen->setDelegate(&fresh);
    EXPECT_TRUE(testenv::runFramesUntil([&] { return text() == c.message; })) << c.what << ": " << text();
    // Waits for background work to end and then runs 60 more frames, so that a late result would
    // still change the message or ask for the login before the checks.
    EXPECT_TRUE(AssetsManager::waitForWorkers(10000));
    director()->runFrames(60);
    EXPECT_EQ(text(), c.message) << c.what;
    EXPECT_EQ(fresh.socketLogins, 0) << c.what;
    EXPECT_EQ(content.readStored("velto/marker.txt"), "v1") << c.what;
    // A package that does not unpack is downloaded once more before the screen gives up, so the
    // count is the first request plus one.
    if (c.what == "corrupt package") {
      EXPECT_EQ(content.server().requestCount(ContentFixture::packagePath("2")), 2)
          << "exactly one more download";
    }
    // The screen points to fresh, which dies at the end of this pass, so it has to leave the scene
    // first.
    screen->removeFromParent();
    director()->mainLoop();
  }
}

TEST_F(UIUpdateTest, APublishedPackageIsDownloadedUnpackedAndUsedBeforeTheLogin) {
  engine::LogCapture capture;
  ContentFixture content;
  // Published with the package builder, as a content designer would.
  const std::string folder = testenv::makeTempSubdir("designer");
  // The folder's content lands under velto/ in the storage root, so this becomes
  // velto/common/velto, the configuration database. Its changed prompt 35 shows on screen whether
  // the new database is really in use.
  testenv::writeFile(folder + "common/velto", ContentFixture::databaseWithPrompt(35, "正在加载新内容……"));
  testenv::writeFile(folder + "news.json", R"({"root": {"type": "Layout", "name": "news_root"}})");
  const auto built = testenv::runProgram(testenv::builtProgram("tools/make-package/velto-make-package"),
                                         {folder, "--publish", content.root(), "--version", "5"});
  // Stops here if the builder failed, since the later checks would only report its consequences.
  // The tool's output is added to the message.
  ASSERT_EQ(built.exitCode, 0) << built.output;

  std::vector<std::string> texts;
  showUpdateScreen();
  ASSERT_TRUE(testenv::runFramesUntil([&] {
    // Records a text only when it differs from the last one, so the list is the sequence of
    // messages and not one entry per poll.
    if (texts.empty() || texts.back() != text()) texts.push_back(text());
    return login.socketLogins > 0;
  })) << text();
  EXPECT_EQ(texts.front(), UIUpdate::kUpdatingText);
  // Searched for at any position, because the number of messages before it is not fixed.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "正在加载新内容……"), texts.end())
      << "the loading stage reads the downloaded database";
  EXPECT_EQ(texts.back(), kPrompt37);
  EXPECT_TRUE(engine::input::findWidget("load_label") != nullptr);
  EXPECT_EQ(stored(AssetsManager::kCurrentVersionKey, content), "5");
  EXPECT_TRUE(content.isStored("velto/news.json"));
  // The downloaded zip is removed once its content is in place.
  EXPECT_FALSE(content.isStored(AssetsManager::kPackageFileName));
}

}  // namespace
