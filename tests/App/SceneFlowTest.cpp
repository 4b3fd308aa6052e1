// Start-up and scene flow of the application shell, driven frame by frame
// through the headless director.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/BaseScene.h"
#include "App/FormationFactory.h"
#include "App/GameLayer.h"
#include "App/SceneManager.h"
#include "App/ShellHooks.h"
#include "Data/Pool/GuideStagePool.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/UserPool.h"
#include "Fight/FightLayer.h"
#include "Fight/GuideFightLayer.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/NetMask.h"
#include "Net/NetSocket/NetUi.h"
#include "Net/NetSocket/SessionManager.h"
#include "Platform/HostBridge.h"
#include "View/UI/UIMain.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/UIManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"

namespace {

// Stands in for the city window and turns each forwarded call into a short text, with true and
// false as 1 and 0. One comparison of the list then checks which calls came, with which values and
// in what order.
class RecordingCity : public UIMainDelegate {
 public:
  std::vector<std::string> calls;
  void setHeadInfoVisible(bool v) override { calls.push_back(std::string("head:") + (v ? "1" : "0")); }
  void setTopInfoVisible(bool v) override { calls.push_back(std::string("top:") + (v ? "1" : "0")); }
  void setComboBoxVisible(bool v) override { calls.push_back(std::string("combo:") + (v ? "1" : "0")); }
  void setComboBoxStretch(bool v) override { calls.push_back(std::string("stretch:") + (v ? "1" : "0")); }
  void refreshUserGold() override { calls.push_back("gold"); }
  void refreshUserCoin() override { calls.push_back("coin"); }
  void refreshUserEnergy() override { calls.push_back("energy"); }
  void refreshUserHeadInfo() override { calls.push_back("headinfo"); }
  void setChatWinVisible(bool v) override { calls.push_back(std::string("chat:") + (v ? "1" : "0")); }
  void InitNewbeeLv(int l) override { calls.push_back("newbee:" + std::to_string(l)); }
  void InitNewbeeThree() override { calls.push_back("newbee3"); }
  void NewbeeLevel2() override { calls.push_back("newbeeLevel2"); }
  void NewbeeLevelId(int id) override { calls.push_back("newbeeLevelId:" + std::to_string(id)); }
  void showVipShop() override { calls.push_back("vipshop"); }
};

// Second receiver of gold and coin refreshes. With its own list a test can tell whether GameLayer
// informs this window as well as the city or instead of it.
class RecordingDraw : public UILuckDrawTcDelegate {
 public:
  std::vector<std::string> calls;
  void doAmiateEnd(engine::Node*, int) override { calls.push_back("anim"); }
  void refreshUserCoin() override { calls.push_back("coin"); }
  void refreshUserGold() override { calls.push_back("gold"); }
};

class RecordingTask : public UITaskDelegate {
 public:
  int closed = 0;
  void onFinishTaskSuccess(const std::string&, int, const std::string&) override {}
  void refreshTaskList() override {}
  void closeSelf() override { ++closed; }
};

class RecordingActivity : public UIActivityDelegate {
 public:
  int closed = 0;
  void onFinishActivitySuccess(int) override {}
  void refreshActivityList() override {}
  void closeActivityUI() override { ++closed; }
};

// Each test gets a new AppDelegate and log capture, while the scene, window and network managers
// are singletons that outlive it. The capture is declared before the application object, so it is
// constructed first and destroyed last and can also catch lines logged while that object is built
// or destroyed.
class SceneFlow : public ::testing::Test {
 protected:
  void SetUp() override { shellHooks() = ShellHooks{}; }
  // The hooks have to go here because tests store lambdas that refer to their own local variables,
  // which no longer exist by now. The director is reset last, with the hooks and the bridge
  // already replaced.
  void TearDown() override {
    shellHooks() = ShellHooks{};
    HostBridge::setJavaBridge(nullptr);
    engine::Director::getInstance()->reset();
  }

  // The frame after start-up lets the director switch to the requested scene. An ASSERT inside a
  // helper leaves just the helper, so a failed launch is reported but the calling test goes on.
  void launch() {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    engine::Director::getInstance()->runFrames(1);
  }
  static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
  static void frames(int n) { engine::Director::getInstance()->runFrames(n); }

  engine::LogCapture capture;
  AppDelegate app;
};

// Plays a phone with external storage: it answers true to whatever boolean is asked and gives the
// same path for whatever string, without looking at the class or method names.
class SdCard : public DesktopJavaBridge {
 public:
  explicit SdCard(std::string path) : path_(std::move(path)) {}
  bool callStaticBoolean(const std::string&, const std::string&, const std::string&) override { return true; }
  std::string callStaticString(const std::string&, const std::string&, const std::string&) override {
    return path_;
  }

 private:
  std::string path_;
};

}  // namespace

TEST_F(SceneFlow, StartUpLogsInOrderAndShowsTheLoginScene) {
  launch();
  auto* director = engine::Director::getInstance();
  EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 60);
  EXPECT_EQ(director->getWinSize().width, 1024);
  EXPECT_EQ(director->getWinSize().height, 615);

  auto lines = capture.lines();
  std::vector<std::string> expected = {
      "\n\n", "\n\n", "\n\n", "\n\n", "\n\n", "\n\n", "*******************Game Start!!!!!!!!!!!\n"};
  // Finds the first blank line and compares a consecutive run from there, so lines logged earlier
  // do not matter but a line slipped between the expected ones does. The size check has to come
  // first, since the copy would otherwise run past the end.
  auto start = std::find(lines.begin(), lines.end(), "\n\n");
  ASSERT_NE(start, lines.end());
  ASSERT_GE(static_cast<size_t>(lines.end() - start), expected.size());
  EXPECT_EQ(std::vector<std::string>(start, start + expected.size()), expected);
  EXPECT_TRUE(capture.contains("android search path:"));
  EXPECT_TRUE(capture.contains("my ZLIB_VERSION:1.2.8"));
  EXPECT_TRUE(capture.contains("Velto version:1.2729"));
  EXPECT_TRUE(capture.contains(std::string("ZLIB_VERSION:") + zlibVersion()));

  ASSERT_NE(dynamic_cast<LoginScene*>(running()), nullptr);
  EXPECT_EQ(GameLayer::getInstance()->getParent(), running());
  engine::Node* login = GameLayer::getInstance()->getChildByName("UILoginMain");
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->getLocalZOrder(), 1);
  EXPECT_TRUE(UIManager::getInstance()->isUICacheEmpty());
  EXPECT_EQ(director->getNotificationNode(), NetHandlerManager::getInstance());
  EXPECT_GT(NetHandlerManager::getInstance()->getHandlerCount(), 50u);
}

// The first path is searched first, so a downloaded file takes the place of one with the same name
// in the package. Storage roots with and without a final slash must give the same path, with
// neither a missing nor a doubled slash.
TEST_F(SceneFlow, SearchPathsPutDownloadedContentBeforeThePackage) {
  struct Case {
    std::string storage, first;
  };
  const Case cases[] = {{"/mnt/sdcard", "/mnt/sdcard/velto"}, {"/mnt/sdcard/", "/mnt/sdcard/velto"}};
  for (const auto& c : cases) {
    HostBridge::setJavaBridge(std::make_unique<SdCard>(c.storage));
    // Both cases expect the same log text, so the line from the first one would satisfy the second
    // if it were kept.
    capture.clear();
    auto paths = AppDelegate::setupSearchPaths();
    EXPECT_EQ(paths, (std::vector<std::string>{c.first, "velto"}));
    EXPECT_TRUE(capture.contains("android search path:" + c.first + "\n")) << c.storage;
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{c.first + "/", "velto/"}));
  }
  HostBridge::setJavaBridge(nullptr);
  std::string writable = engine::FileUtils::getInstance()->getWritablePath();
  EXPECT_EQ(AppDelegate::setupSearchPaths().front(), writable + "velto");
}

TEST_F(SceneFlow, ExactFitStretchesTheDesignAreaOnBothAxes) {
  auto* director = engine::Director::getInstance();
  // Set before launch so that start-up works with this size: 1280 / 1024 is 1.25 and 720 / 615 is
  // about 1.1707. The two scales differ, so the picture is stretched and its proportions are not
  // kept.
  director->setFrameSize(1280, 720);
  launch();
  EXPECT_FLOAT_EQ(director->getScaleX(), 1.25f);
  EXPECT_NEAR(director->getScaleY(), 720.0f / 615.0f, 1e-4);
  EXPECT_NEAR(director->getScaleY(), 1.171f, 1e-3);
}

TEST_F(SceneFlow, GoMainSceneFromLoginBuildsANewMainScene) {
  launch();
  GameLayer* loginLayer = GameLayer::getInstance();
  // Keeps the old layer alive through the change. Without the reference it could be freed, and
  // reading its parent below would touch freed memory; a new layer might even get the same address
  // and defeat the comparison.
  engine::RefPtr<engine::Node> keepLoginLayer(loginLayer);
  SceneManager::getInstance()->goMainScene();
  frames(1);
  auto* main = dynamic_cast<MainScene*>(running());
  ASSERT_NE(main, nullptr);
  GameLayer* layer = GameLayer::getInstance();
  EXPECT_NE(layer, loginLayer);
  EXPECT_EQ(loginLayer->getParent(), nullptr);
  EXPECT_EQ(layer->getParent(), main);
  ASSERT_NE(layer->getMainDelegate(), nullptr);
  EXPECT_NE(dynamic_cast<UIMain*>(layer->getMainDelegate()), nullptr);
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), 1u);
  EXPECT_FALSE(SceneManager::getInstance()->isInBattle());
}

// goMainScene does two jobs: from the login scene it builds a new main scene, and from a battle it
// returns to the one waiting underneath. The unchanged scene and layer pointers prove the second.
TEST_F(SceneFlow, LeavingABattleReturnsToTheSameMainSceneWithItsWindows) {
  launch();
  SceneManager::getInstance()->goMainScene();
  frames(1);
  engine::Scene* main = running();
  GameLayer* layer = GameLayer::getInstance();
  auto* window = engine::Node::create();
  window->setName("map");
  UIManager::getInstance()->pushUI(window);

  // Owned heroes for the battle layer to build from; the test later looks up hero 9 in it.
  for (int heroId : {6, 9, 18}) HeroPool::getInstance()->insertHero(heroId, 10, 0, 2, 1);
  SceneManager::getInstance()->goBattleFightScene(1001, {6, 9, 18});
  frames(1);
  EXPECT_TRUE(SceneManager::getInstance()->isInBattle());
  ASSERT_NE(dynamic_cast<FightScene*>(running()), nullptr);
  ASSERT_EQ(running()->getChildrenCount(), 1u);
  auto* fight = dynamic_cast<FightLayer*>(running()->getChildren()[0]);
  ASSERT_NE(fight, nullptr) << "the campaign battle layer of check point 1001";
  EXPECT_NE(fight->getHeroByID(9), nullptr);
  // A pushed window sits in a holder node whose parent is the layer, hence two steps up.
  EXPECT_EQ(window->getParent()->getParent(), layer) << "the city stays alive under the battle";

  SceneManager::getInstance()->goMainScene();
  frames(1);
  EXPECT_EQ(running(), main);
  EXPECT_EQ(GameLayer::getInstance(), layer);
  EXPECT_FALSE(SceneManager::getInstance()->isInBattle());
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), 2u);
  EXPECT_TRUE(window->getParent()->isVisible());
}

// Goes through expedition, arena and guide battles in one session. Hooks replace the expedition
// and arena layers with plain nodes and record what they were given; the guide battle uses its
// real layer.
TEST_F(SceneFlow, EveryBattleKindPushesABattleSceneOverTheCity) {
  launch();
  SceneManager::getInstance()->goMainScene();
  frames(1);
  engine::Scene* main = running();
  std::vector<std::string> made;
  shellHooks().createPVEFightLayer = [&](int stage, const std::vector<int>& ids,
                                         const std::vector<HeroPoolModel*>& rivals) {
    made.push_back("pve " + std::to_string(stage) + " " + std::to_string(ids.size()) + " " +
                   std::to_string(rivals.size()));
    return engine::Node::create();
  };
  // goPVPFightScene is given no team; it uses the factory's arena formation, so that is filled
  // first, with two heroes.
  FormationLS* arena = FormationFactory::getInstance()->getFormationLS(Formation_PVP);
  ASSERT_NE(arena, nullptr);
  arena->clear();
  arena->insertHero(43);
  arena->insertHero(52);
  shellHooks().createPVPFightLayer = [&](const std::vector<int>& ids, const std::string& text,
                                         const std::vector<HeroPoolModel*>&) {
    made.push_back("pvp " + std::to_string(ids.size()) + " " + text);
    return engine::Node::create();
  };
  auto* audio = engine::AudioEngine::getInstance();
  audio->setCallRecording(true);
  // Recording starts once the city is showing, so the music of start-up and of the first entry is
  // not in the list.
  audio->clearCallLog();
  auto music = [&] {
    std::vector<std::string> played;
    for (const auto& call : audio->getCallLog()) {
      if (call.op == engine::AudioCall::Op::PlayMusic) played.push_back(call.path);
    }
    return played;
  };

  EXPECT_TRUE(SceneManager::getInstance()->goPVEFightScene(4, {6, 9}, {}));
  frames(1);
  EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 2u);
  EXPECT_TRUE(capture.contains("onPVEBegin(I)V args=4")) << "the host hears of the stage";
  SceneManager::getInstance()->goMainScene();
  frames(1);
  SceneManager::getInstance()->goPVPFightScene("{\"rival\":1}", {});
  // Comes between the request and the frame that shows the scene. The record still says "pvp 2",
  // so the team is taken when the battle is requested, not when it appears.
  arena->insertHero(6);  // later edits do not reach the running battle
  frames(1);
  SceneManager::getInstance()->popScene();
  frames(1);
  EXPECT_EQ(running(), main);
  SceneManager::getInstance()->goGuideFightScene();
  frames(1);
  EXPECT_TRUE(SceneManager::getInstance()->isInBattle());
  ASSERT_EQ(running()->getChildrenCount(), 1u);
  EXPECT_NE(dynamic_cast<GuideFightLayer*>(running()->getChildren()[0]), nullptr)
      << "the first battle itself";
  SceneManager::getInstance()->goMainScene();
  frames(1);
  EXPECT_EQ(running(), main);

  EXPECT_EQ(made, (std::vector<std::string>{"pve 4 2 0", "pvp 2 {\"rival\":1}"}));
  // Expedition, city, arena, guide, city. No city track stands between arena and guide because
  // popScene starts no music, whereas goMainScene does.
  EXPECT_EQ(music(), (std::vector<std::string>{"sound/battle_bg.mp3", "sound/city.mp3", "sound/battle_bg.mp3",
                                               "sound/battle_bg.mp3", "sound/city.mp3"}));
}

// Logs out from a battle over a city with an extra window, so one call has to undo both scenes,
// the window stack and the session id.
TEST_F(SceneFlow, GoLoginSceneResetsTheLayerTheStackAndTheSession) {
  launch();
  SceneManager::getInstance()->goMainScene();
  frames(1);
  GameLayer* cityLayer = GameLayer::getInstance();
  SessionManager::getInstance()->setSessionID("s-42");
  UIManager::getInstance()->pushUI(engine::Node::create());
  SceneManager::getInstance()->goGuideFightScene();
  frames(1);
  SceneManager::getInstance()->goLoginScene();
  frames(1);
  EXPECT_NE(dynamic_cast<LoginScene*>(running()), nullptr);
  EXPECT_NE(GameLayer::getInstance(), cityLayer);
  EXPECT_EQ(GameLayer::getInstance()->getParent(), running());
  // A delegate left over here would point at the city window of the session that has ended.
  EXPECT_EQ(GameLayer::getInstance()->getMainDelegate(), nullptr);
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), 0u);
  EXPECT_EQ(SessionManager::getInstance()->getSessionID(), "");
  EXPECT_FALSE(SceneManager::getInstance()->isInBattle());
  EXPECT_FALSE(capture.contains("no GuideFightLayer battle layer"));
}

TEST_F(SceneFlow, ForwardersReachTheLinkedWindowsAndDoNothingWithoutThem) {
  GameLayer* layer = GameLayer::getInstance();
  // No links: nothing to reach, nothing breaks.
  layer->showUserHeadInfo();
  layer->refreshUserGoldUI();
  layer->refreshUserHeadInfo();

  RecordingCity city;
  RecordingDraw draw;
  layer->setMainDelegate(&city);
  layer->showUserHeadInfo();
  layer->hideUserHeadInfo();
  layer->showUserInfo();
  layer->hideUserInfo();
  layer->showComboBox();
  layer->hideComboBox();
  layer->stretchOutComboBox();
  layer->stretchInComboBox();
  layer->showChatWin();
  layer->hideChatWin();
  layer->refreshUserEnergyUI();
  // One forwarder makes two calls, the head info refresh and then showVipShop, seen as "headinfo",
  // "vipshop" in the list.
  layer->refreshUserHeadInfo();
  layer->refreshUserGoldUI();
  // From here a second window is linked and refreshes reach both. That is why the city's list has
  // "gold" twice, once before and once after this line, while the draw window has it once.
  layer->setLuckDrawTcDelegate(&draw);
  layer->refreshUserGoldUI();
  layer->refreshUserCoinUI();
  EXPECT_EQ(city.calls, (std::vector<std::string>{"head:1", "head:0", "top:1", "top:0", "combo:1", "combo:0",
                                                  "stretch:1", "stretch:0", "chat:1", "chat:0", "energy",
                                                  "headinfo", "vipshop", "gold", "gold", "coin"}));
  EXPECT_EQ(draw.calls, (std::vector<std::string>{"gold", "coin"}));
  // GameLayer was given pointers to objects on this test's stack, so they are taken out before the
  // objects go.
  layer->setMainDelegate(nullptr);
  layer->setLuckDrawTcDelegate(nullptr);
}

// Level 4 is not a guide level and must leave everything alone. Level 5 is one and clears the way
// to the city: it cuts the window stack from 3 to 1 and closes the task and activity windows once
// each.
TEST_F(SceneFlow, GuideLevelsReturnToTheCityAndCloseTaskAndActivityWindows) {
  launch();
  SceneManager::getInstance()->goMainScene();
  frames(1);
  GameLayer* layer = GameLayer::getInstance();
  RecordingCity city;
  RecordingTask task;
  RecordingActivity activity;
  layer->setMainDelegate(&city);
  layer->setTaskDelegate(&task);
  layer->setActivityDelegate(&activity);
  GuideStagePool::getInstance()->stage = 4;
  UIManager::getInstance()->pushUI(engine::Node::create());
  UIManager::getInstance()->pushUI(engine::Node::create());

  layer->doNewbeeLv(4);
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), 3u);
  EXPECT_EQ(task.closed, 0);
  EXPECT_TRUE(city.calls.empty());

  layer->doNewbeeLv(5);
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), 1u);
  EXPECT_EQ(task.closed, 1);
  EXPECT_EQ(activity.closed, 1);
  EXPECT_EQ(UINewBee::getInstance()->getNewbeeLv(), 5) << "the level-tour marker moves";
  EXPECT_EQ(UINewBee::getInstance()->getNewbeeStage(), 5) << "the staged tour's stage does not";
  EXPECT_EQ(city.calls, (std::vector<std::string>{"stretch:0", "head:1", "newbee:5"}));

  std::vector<int> markers;
  // The six levels that move the marker come first and the six that do not follow, so an ignored
  // level shows as the repeated 25. Level 5, tried above, moves it too.
  for (int level : {3, 10, 12, 14, 20, 25, 1, 2, 4, 6, 11, 30}) {
    layer->doNewbeeLv(level);
    markers.push_back(UINewBee::getInstance()->getNewbeeLv());
  }
  EXPECT_EQ(markers, (std::vector<int>{3, 10, 12, 14, 20, 25, 25, 25, 25, 25, 25, 25}));
  EXPECT_EQ(UINewBee::getInstance()->getNewbeeStage(), 5);
  layer->setMainDelegate(nullptr);
  layer->setTaskDelegate(nullptr);
  layer->setActivityDelegate(nullptr);
}

// The login scene is the only one on the stack. The request is turned down with a log line, and
// the director neither loses its scene nor ends.
TEST_F(SceneFlow, PoppingWithoutABattleKeepsTheGameRunning) {
  launch();
  engine::Scene* login = running();
  SceneManager::getInstance()->popScene();
  frames(1);
  EXPECT_EQ(running(), login);
  EXPECT_FALSE(engine::Director::getInstance()->isEnded());
  EXPECT_TRUE(capture.contains("no battle scene to leave"));
}

// Sets no hook, so the real expedition layer is tried and fails. The caller sees false, no scene
// is pushed and the host is not told of a start.
TEST_F(SceneFlow, AnExpeditionBattleThatCannotBeSetUpLeavesTheCityAsItWas) {
  launch();
  SceneManager::getInstance()->goMainScene();
  frames(1);
  engine::Scene* main = running();
  // the shipped battle layer: no hero of the team is owned
  EXPECT_FALSE(SceneManager::getInstance()->goPVEFightScene(2, {6, 9}, {}));
  frames(1);
  EXPECT_EQ(running(), main);
  EXPECT_FALSE(SceneManager::getInstance()->isInBattle());
  EXPECT_TRUE(capture.contains("expedition stage 2 cannot be fought; staying in the city"));
  EXPECT_FALSE(capture.contains("onPVEBegin")) << "no start is reported";
}

TEST_F(SceneFlow, GoMainLayerLeavesABattleAndShowsTheCityWindow) {
  launch();
  SceneManager::getInstance()->goMainScene();
  frames(1);
  engine::Scene* main = running();
  UIManager::getInstance()->pushUI(engine::Node::create());
  shellHooks().createPVEFightLayer = [](int, const std::vector<int>&, const std::vector<HeroPoolModel*>&) {
    return engine::Node::create();
  };
  ASSERT_TRUE(SceneManager::getInstance()->goPVEFightScene(1, {}, {}));
  frames(1);
  ASSERT_NE(running(), main);
  GameLayer::getInstance()->goMainLayer();
  frames(1);
  EXPECT_EQ(running(), main);
  EXPECT_FALSE(SceneManager::getInstance()->isInBattle());
  // Two windows were on the stack, so goMainLayer both left the battle and closed the extra one.
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), 1u);
}

// Timing is counted in frames at 60 a second: half a second is 30 frames, so the window is missing
// after 29 and there after 31. The guide step has come within 121 frames more, about two seconds.
TEST_F(SceneFlow, LevelUpShowsTheWindowAfterHalfASecondThenTheGuideStep) {
  launch();
  SceneManager::getInstance()->goMainScene();
  frames(1);
  RecordingCity city;
  GameLayer::getInstance()->setMainDelegate(&city);
  std::vector<std::string> reports;
  shellHooks().reportRole = [&](const std::string& e) { reports.push_back(e); };
  engine::Node* shown = nullptr;
  shellHooks().createLevelUpWindow = [&](int oldLevel, int newLevel) {
    shown = engine::Node::create();
    shown->setName("levelup " + std::to_string(oldLevel) + "->" + std::to_string(newLevel));
    return shown;
  };
  GameLayer::getInstance()->showUserLvUpUI(4, 5);
  EXPECT_TRUE(capture.contains("GameLayer::showUserLvUpUI:4, 5"));
  EXPECT_EQ(reports, (std::vector<std::string>{"levelUp"}));
  EXPECT_EQ(city.calls, (std::vector<std::string>{"headinfo", "vipshop"}));

  frames(29);
  EXPECT_EQ(shown, nullptr);
  frames(2);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getName(), "levelup 4->5");
  // window -> holder -> mask -> running scene at z 1000
  engine::Node* mask = shown->getParent()->getParent();
  EXPECT_EQ(mask->getParent(), running());
  EXPECT_EQ(mask->getLocalZOrder(), 1000);
  // Still the two early calls: the guide step waits until after the window has appeared.
  EXPECT_EQ(city.calls.size(), 2u);
  frames(121);
  EXPECT_EQ(city.calls.back(), "newbee:5");
  GameLayer::getInstance()->setMainDelegate(nullptr);
}

TEST_F(SceneFlow, BackgroundStopsFramesAndPausesMusicForegroundResumesThem) {
  launch();
  auto* director = engine::Director::getInstance();
  auto* audio = engine::AudioEngine::getInstance();
  ASSERT_TRUE(director->isAnimationRunning());
  audio->setCallRecording(true);
  audio->clearCallLog();
  app.applicationDidEnterBackground();
  EXPECT_FALSE(director->isAnimationRunning());
  // This local hides the fixture's frames() helper, so the test calls runFrames on the director
  // directly.
  unsigned frames = director->getTotalFrames();
  director->runFrames(10);
  EXPECT_EQ(director->getTotalFrames(), frames) << "no frames while in the background";
  app.applicationWillEnterForeground();
  EXPECT_TRUE(director->isAnimationRunning());
  ASSERT_EQ(audio->getCallLog().size(), 2u);
  EXPECT_EQ(audio->getCallLog()[0].op, engine::AudioCall::Op::PauseMusic);
  EXPECT_EQ(audio->getCallLog()[1].op, engine::AudioCall::Op::ResumeMusic);
}

// Tests the links that start-up sets between the layers by using them from the lower side: the
// network layer asks for a message and a scene change, and the user pool reports a new level.
TEST_F(SceneFlow, StartUpPlugsTheShellIntoTheNetworkLayerTheRulesAndThePools) {
  launch();
  SceneManager::getInstance()->goMainScene();
  frames(1);
  ASSERT_NE(NetUi::getDelegate(), nullptr);
  NetUi::getDelegate()->showMsgTips("未知错误");
  EXPECT_TRUE(MsgTips::getInstance()->isShowing());

  // Sets a known starting level, so the next call is a rise from 4 to 5 and must arrive in
  // GameLayer with both numbers.
  UserPool::getInstance()->setUserLv(4);
  UserPool::getInstance()->setUserLv(5);
  EXPECT_TRUE(capture.contains("GameLayer::showUserLvUpUI:4, 5"));

  NetUi::getDelegate()->goLoginScene();
  frames(1);
  EXPECT_NE(dynamic_cast<LoginScene*>(running()), nullptr);
}

namespace {

// What a long session does: the same shell goes through login, the city, a
// battle and back, a log-out and a second login, with windows, a level-up
// and the loading overlay pending while the scenes change under them.
TEST_F(SceneFlow, ASecondLoginAfterABattleLeavesNothingPointingAtTheFirstSession) {
  launch();
  for (int heroId : {6, 9, 18}) HeroPool::getInstance()->insertHero(heroId, 10, 0, 2, 1);
  // The second round enters the city from the login scene that the first round left, where a
  // pointer kept from the first session could come into use.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    SceneManager::getInstance()->goMainScene();
    frames(1);
    ASSERT_NE(dynamic_cast<MainScene*>(running()), nullptr);
    UIManager::getInstance()->pushUI(engine::Node::create());
    SceneManager::getInstance()->goBattleFightScene(1001, {6, 9, 18});
    frames(30);
    ASSERT_NE(dynamic_cast<FightScene*>(running()), nullptr);
    SceneManager::getInstance()->goMainScene();  // leaves the battle
    frames(1);
    GameLayer::getInstance()->refreshUserGoldUI();
    GameLayer::getInstance()->showUserLvUpUI(4, 5);  // still waiting when the player logs out
    NetUi::getDelegate()->showMsgTips("未知错误");
    // The mask is still up when the scene changes and is removed on the login scene after 200
    // frames, which keeps addMask and removeMask balanced in each round.
    NetMask::getInstance()->addMask();
    SceneManager::getInstance()->goLoginScene();
    frames(1);
    EXPECT_NE(dynamic_cast<LoginScene*>(running()), nullptr);
    EXPECT_EQ(GameLayer::getInstance()->getMainDelegate(), nullptr);
    // 200 frames outlast the half second that the level-up window waits and the guide step after
    // it, so a callback surviving the log-out would run here, on the login scene.
    frames(200);
    NetMask::getInstance()->removeMask();
    frames(1);
  }
  EXPECT_FALSE(MsgTips::getInstance()->isShowing());
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), 0u);
}

}  // namespace
