// The login screen as a player meets it, against the reference servers
// started here: the channel sign-in, the server list and its retries, the
// enter screen, the update and the game login, and what the servers and
// the settings hold afterwards. Sign-outs and back presses while something
// is on its way never reach a closed screen.
#include "View/UI/UILoginMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "App/LS.h"
#include "App/SceneManager.h"
#include "App/ServerLS.h"
#include "App/UserLS.h"
#include "Data/Pool/GuideStagePool.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/KQPool.h"
#include "Data/Pool/LoginTimePool.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/ReplyStatus.h"
#include "Platform/ChannelEntry.h"
#include "Platform/VeltoExitCallBack.h"
#include "Update/UIUpdate.h"
#include "View/UI/LoginFixture.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/MsgTips.h"

namespace {

using loginfx::inCity;
using loginfx::loginScreen;
using loginfx::shown;
using loginfx::text;
using loginfx::toast;
using vserver::FailureMode;

// Member order matters here: log is built before world and destroyed after it, so the capture is
// in place for the whole life of the servers and the screens that world starts.
class LoginScreenTest : public ::testing::Test {
 protected:
  // The player's account on the game server, as the server stored it.
  Json::Value storedState() {
    // The account is looked up under the name built from the channel and the signed-in player's
    // id, so a player must have signed in first. A function that returns a value cannot use
    // ASSERT, so a failed lookup is recorded by EXPECT and the caller gets a null value, whose
    // asInt() is 0 and whose size() is 0.
    vserver::Account account;
    Json::Value state;
    const std::string name = "channel:desktop:" + KQPool::getInstance()->sdkUserId;
    EXPECT_TRUE(world.service->store().findAccount(name, &account)) << name;
    EXPECT_TRUE(world.service->store().loadState(account.id, &state));
    return state;
  }
  // Gives up and returns false when a tip is still showing at the limit, so callers assert on the
  // result instead of going on with a stale tip.
  static bool waitForNoToast() {
    return testenv::runFramesUntil([] { return !MsgTips::getInstance()->isShowing(); }, 5000);
  }
  // Login screens built so far (each logs the saved name as it starts).
  size_t screensOpened() const { return log.count("android strName:"); }
  // Counts raw report texts holding "_id":"<event>" with no space after the colon; a change in how
  // the reports are written would make this return 0. The count covers the whole test, not just
  // the latest sign-in.
  static int roleReports(const std::string& event) {
    const auto& reports = loginfx::LoginWorld::standIn()->getRoleReports();
    return static_cast<int>(std::count_if(reports.begin(), reports.end(), [&](const std::string& r) {
      return r.find("\"_id\":\"" + event + "\"") != std::string::npos;
    }));
  }

  engine::LogCapture log;
  loginfx::LoginWorld world;
};

TEST_F(LoginScreenTest, TheServerListIsAskedAtMostFourTimesAndEachKindOfFailureHasItsTip) {
  struct Case {
    FailureMode failure;
    int failures;  // 0: every request fails
    int requests;
    const char* tip;  // null: the enter screen shows
  };
  // With n failures the request after them succeeds, so 2 failures make 3 requests. Three failures
  // are the edge, where the fourth and last request still gets the list. When every request fails,
  // the tip depends on the last kind of failure: an error status has its own, while a refused
  // connection and an unreadable body share one.
  const Case cases[] = {
      {FailureMode::ServerError, 2, 3, nullptr},
      {FailureMode::ServerError, 3, 4, nullptr},
      {FailureMode::ServerError, 0, 4, UILoginMain::kNetworkErrorTip},
      {FailureMode::Refused, 3, 4, nullptr},
      {FailureMode::Refused, 0, 4, UILoginMain::kServerListErrorTip},
      {FailureMode::NotJson, 0, 4, UILoginMain::kServerListErrorTip},
  };
  // The game is launched once; the later rows go back to the login scene in the same run, so
  // singletons and the captured log carry over from row to row.
  bool launched = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "failure " << static_cast<int>(c.failure) << " x" << c.failures);
    // The last two rows expect the same tip, so a toast left over from the first of them would
    // satisfy the second at once. The rows that succeed expect no toast at all.
    ASSERT_TRUE(waitForNoToast());
    // The accounts are started anew for each row with that row's failure; the request count below
    // is compared as a plain total for the row, not as a difference.
    world.startAccounts(world.local(), c.failure, c.failures);
    if (!launched) {
      world.launch();
      launched = true;
    } else {
      SceneManager::getInstance()->goLoginScene();  // signing in again
    }
    if (c.tip == nullptr) {
      ASSERT_TRUE(world.waitForEnterScreen());
      EXPECT_EQ(text("server_name_label"), "1 本地服");
      EXPECT_TRUE(toast().empty()) << toast();
    } else {
      ASSERT_TRUE(testenv::runFramesUntil([&] { return toast() == c.tip; })) << toast();
      // No fifth request follows, and there is nothing to enter.
      testenv::runFramesUntil([] { return false; }, 300);
      EXPECT_FALSE(shown("go_game_button"));
    }
    EXPECT_EQ(world.serverListRequests(), c.requests);
    // The first request is not a retry: 4 requests leave the count at 3, and a list that comes on
    // the third request leaves it at 2.
    EXPECT_EQ(loginScreen()->getServerListRetryCount(), c.requests - 1);
  }
  // Checked after the loop because the log gathers the lines of all rows; status 500 belongs to
  // the ServerError rows.
  EXPECT_TRUE(log.contains("刷新服务器列表失败, 状态码:500"));
  EXPECT_TRUE(log.contains("刷新服务器列表失败,重新连接次数:3"));
}

TEST_F(LoginScreenTest, AfterSigningInTheNewestServerIsChosenAndTheBackButtonShows) {
  world.startAccounts(loginfx::servers(3, 40001));
  world.launch();
  // No frames are waited for between the launch and these checks, so they see the screen before
  // the sign-in has been answered.
  EXPECT_FALSE(shown("Button_back")) << "before the channel has signed the player in";
  EXPECT_FALSE(shown("go_game_button"));
  EXPECT_EQ(text("version_label"), "1.2729");
  ASSERT_TRUE(world.waitForEnterScreen());
  EXPECT_TRUE(shown("Button_back"));
  EXPECT_EQ(text("Label_2"), "desktop");
  // Ids 0, 1 and 2 are the keys 1, 2 and 3; nobody entered one yet.
  EXPECT_EQ(text("server_name_label"), "3 3服");
  EXPECT_EQ(loginScreen()->getChosenServerKey(), 3);
  // The ports count up from the first one given, so the third server has 40001 + 2 = 40003.
  // Choosing a server has already set the address before the player taps to enter.
  EXPECT_EQ(NetManager::getInstance()->getServerPort(), 40003);
  EXPECT_EQ(NetManager::getInstance()->getServerHost(), "127.0.0.1");
  EXPECT_EQ(UserPool::getInstance()->user_name, KQPool::getInstance()->sdkUserId);
  EXPECT_TRUE(log.contains("UILoginMain::KQLoginSuccess"));
  EXPECT_TRUE(log.contains("android strName:"));
}

TEST_F(LoginScreenTest, TheLastServerThisPlayerEnteredWinsOverTheNewestWhileItIsListed) {
  world.startAccounts(loginfx::servers(3, 40001));
  world.launch();
  ASSERT_TRUE(world.waitForEnterScreen());
  const std::string me = KQPool::getInstance()->sdkUserId;
  ASSERT_FALSE(me.empty());

  struct Case {
    int lastOfMine;
    int lastOfSomeoneElse;
    const char* shownName;
  };
  // The first two rows swap the two players' records, so a choice made from the wrong player's
  // record would show the other name. In the third row key 7 is not in the list of three, and the
  // choice falls back to key 3.
  const Case cases[] = {
      {1, 2, "1 1服"}, {2, 1, "2 2服"}, {7, 1, "3 3服"},  // no longer listed: the newest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastOfMine);
    // The records are written while the old enter screen is still up; they count for the screen
    // opened by the sign-out below, which makes its own choice.
    ServerLS::saveLoginServerID(me, c.lastOfMine);
    // The other id begins with this player's whole id, so settings keys that were matched by
    // prefix would mix the two up.
    ServerLS::saveLoginServerID(me + "x", c.lastOfSomeoneElse);
    // The player signs out and in again: a fresh login screen.
    ASSERT_TRUE(engine::input::tapWidget("Button_back"));
    // The old enter screen has to go first, or waitForEnterScreen could be met by the screen that
    // is just closing and the label would be the old one.
    ASSERT_TRUE(testenv::runFramesUntil([] { return !shown("go_game_button"); }));
    ASSERT_TRUE(world.waitForEnterScreen());
    // The channel gives the same id at each sign-in; without that the record saved under me would
    // not apply.
    EXPECT_EQ(KQPool::getInstance()->sdkUserId, me);
    EXPECT_EQ(text("server_name_label"), c.shownName);
  }
  // Signing in and having a server chosen is not entering it, so four sign-ins leave no role
  // report.
  EXPECT_EQ(world.standIn()->getRoleReports().size(), 0u);
}

TEST_F(LoginScreenTest, EnteringWithNoServerChosenTipsAndGoesNowhere) {
  world.startAccounts({});  // no server is open
  world.launch();
  // An empty list is still a valid answer: the enter screen comes up without retries or an error
  // tip, with an empty label and the key -1.
  ASSERT_TRUE(world.waitForEnterScreen());
  EXPECT_EQ(text("server_name_label"), "");
  EXPECT_EQ(loginScreen()->getChosenServerKey(), -1);
  ASSERT_TRUE(engine::input::tapWidget("go_game_button"));
  EXPECT_EQ(toast(), UILoginMain::kChooseServerTip);
  // The condition is never true, so this runs frames for the whole limit and its false result is
  // ignored. It gives a wrongly started update time to appear.
  testenv::runFramesUntil([] { return false; }, 200);
  EXPECT_EQ(engine::input::findWidget("UIUpdate"), nullptr);
  EXPECT_TRUE(shown("go_game_button"));
  EXPECT_TRUE(world.actions().empty());
}

TEST_F(LoginScreenTest, EnteringRunsTheUpdateLogsInAndFinishesInOrderBeforeTheCity) {
  // The marker file exists only in package 2, so finding it stored later shows that the package
  // was fetched and unpacked.
  world.content.publish("2", {{"velto/login_marker.txt", "2"}});
  world.startAccounts(world.local());
  world.launch();
  ASSERT_TRUE(world.waitForEnterScreen());
  ASSERT_TRUE(engine::input::tapWidget("go_game_button"));
  EXPECT_FALSE(shown("go_game_button")) << "the server panel gives way to the update";
  EXPECT_NE(engine::input::findWidget("UIUpdate"), nullptr);
  // A second tap while the update runs sends nothing more.
  EXPECT_FALSE(engine::input::tapWidget("go_game_button"));
  ASSERT_TRUE(world.waitForCity());

  const KQPool* kq = KQPool::getInstance();
  const std::vector<std::string> expected = {"tarvin.check_login", "user.complete_user_guide",
                                             "server.get_datetime"};
  const std::vector<std::string> actions = world.actions();
  // This must be an ASSERT: the next check builds a range up to begin() + 3, which would run past
  // the end of a shorter list. Requests after the third are left open.
  ASSERT_GE(actions.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(actions.begin(), actions.begin() + 3), expected);
  const Json::Value login = world.request(0);
  EXPECT_EQ(login["userId"].asString(), kq->sdkUserId);
  EXPECT_EQ(login["channel"].asString(), "desktop");
  EXPECT_EQ(login["productCode"].asString(), "velto");
  EXPECT_EQ(login["token"].asString(), kq->token);

  // The update ran before the login: the new package is unpacked.
  EXPECT_EQ(world.content.readStored("velto/login_marker.txt"), "2");
  // Exactly one fetch also shows that the second tap did not start another download.
  EXPECT_EQ(world.content.server().requestCount(ContentFixture::packagePath("2")), 1);
  // The settings hold the player and the server entered.
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  // The value is read once by its raw key and once through ServerLS, which pins the key's format:
  // the player's id followed by "_server_id". The default of -1 tells a missing record from a
  // stored one.
  EXPECT_EQ(settings->getIntegerForKey(kq->sdkUserId + "_server_id", -1), 1);
  EXPECT_EQ(ServerLS::getLastLoginServerID(kq->sdkUserId), 1);
  EXPECT_EQ(UserLS::getInstance()->getUserName(), kq->sdkUserId);
  EXPECT_EQ(LS::getInstance()->prefix, kq->sdkUserId);
  // The role report, the clock, the guide's heroes.
  EXPECT_EQ(roleReports("enterServer"), 1);
  EXPECT_FALSE(LoginTimePool::getInstance()->getServerTime().empty());
  for (int k = 0; k < 3; ++k) {
    const int hero = UINewBee::getInstance()->getNewbeeHeroData(k);
    EXPECT_NE(HeroPool::getInstance()->getHero(hero), nullptr) << "guide hero " << hero;
  }
  // Compares the client's heroes with what the server stored, so a hero that was granted on one
  // side only shows up as a difference in size.
  EXPECT_EQ(HeroPool::getInstance()->getAllHeros().size(), storedState()["heros"].size());
  EXPECT_EQ(loginScreen(), nullptr) << "the login screen left with its scene";
}

TEST_F(LoginScreenTest, ARefusedGameLoginShowsItsTipAndTheEnterScreenAgain) {
  // A game server with another channel key than the account service.
  world.gameConfig.channelKey = "other-" + Hex::random(16);
  world.startGameServer();
  world.startAccounts(world.local());
  world.launch();
  ASSERT_TRUE(world.waitForEnterScreen());
  ASSERT_TRUE(engine::input::tapWidget("go_game_button"));
  // The tap runs the update before the login, hence the longer limit for the refusal to come back.
  ASSERT_TRUE(testenv::runFramesUntil([] { return !toast().empty(); }, 15000));
  EXPECT_EQ(toast(), NetHandlerManager::errorTipText(ReplyStatus::kBadCredentials));
  ASSERT_TRUE(world.waitForEnterScreen());
  EXPECT_EQ(engine::input::findWidget("UIUpdate"), nullptr);
  EXPECT_FALSE(inCity());
  // The refusal ends the sequence: neither the guide request nor the clock request follows the
  // login, there is no role report, and the server is not remembered as the last one entered.
  EXPECT_EQ(world.actions(), std::vector<std::string>{"tarvin.check_login"});
  EXPECT_EQ(roleReports("enterServer"), 0);
  EXPECT_EQ(ServerLS::getLastLoginServerID(KQPool::getInstance()->sdkUserId), -1);

  // With the right key the same tap enters.
  world.gameConfig.channelKey = world.key;
  world.startGameServer();
  world.startAccounts(world.local());
  SceneManager::getInstance()->goLoginScene();
  // The refused attempt left an enter screen showing, so its button must vanish before the wait
  // for the new one means anything.
  ASSERT_TRUE(testenv::runFramesUntil([] { return !shown("go_game_button"); }));
  ASSERT_TRUE(world.waitForEnterScreen());
  ASSERT_TRUE(engine::input::tapWidget("go_game_button"));
  ASSERT_TRUE(world.waitForCity());
}

TEST_F(LoginScreenTest, ABackPressWhileTheServerListIsOnItsWayNeverReachesTheClosedScreen) {
  // Just the first list request is delayed. The second, sent by the next screen, is answered at
  // once, so the late reply belongs to a screen that has already closed.
  world.startAccounts(world.local(), FailureMode::Delay, 1, 800);
  world.launch();
  // Signing out earlier than this could close the screen before any request was under way, and
  // there would be no late reply to drop.
  ASSERT_TRUE(testenv::runFramesUntil([&] { return world.serverListRequests() == 1; }));
  // The player signs out before the list is there.
  ASSERT_TRUE(engine::input::tapWidget("Button_back"));
  ASSERT_TRUE(engine::input::tapWidget("Button_back"));  // a double tap signs out once
  ASSERT_TRUE(testenv::runFramesUntil([&] { return screensOpened() == 2; }));
  ASSERT_TRUE(world.waitForEnterScreen());
  // The late reply is awaited on purpose: the checks below must run after it was dropped, or they
  // would prove nothing about it.
  ASSERT_TRUE(testenv::runFramesUntil(
      [&] { return log.contains("the server list came after the login screen closed; dropped"); }));
  // One request for each of the two screens; the dropped reply leads to no retry.
  EXPECT_EQ(world.serverListRequests(), 2);
  EXPECT_EQ(text("server_name_label"), "1 本地服");
  EXPECT_EQ(screensOpened(), 2u);
}

TEST_F(LoginScreenTest, TheBackKeyAsksBeforeLeavingTheGame) {
  world.startAccounts(world.local());
  world.launch();
  // The key is pressed without waiting for the enter screen, so the question must also come up
  // while the sign-in is still running.
  engine::input::pressKey(engine::KeyCode::KEY_ESCAPE);
  ASSERT_TRUE(testenv::runFramesUntil([] { return VeltoExitCallBack::isDialogShown(); }));
  EXPECT_EQ(text("pin_info_1_label"), VeltoExitCallBack::kExitText);
  ASSERT_TRUE(engine::input::tapWidget("no_button"));
  EXPECT_FALSE(VeltoExitCallBack::isDialogShown());
  EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}

TEST_F(LoginScreenTest, ASignOutWhileTheGameLoginIsOnItsWayLeavesTheCityUnopened) {
  world.startAccounts(world.local());
  world.launch();
  ASSERT_TRUE(world.waitForEnterScreen());
  {
    // The SDK signs the player out just as the game server takes the login.
    std::lock_guard<std::mutex> lock(world.mutex);
    // The reply waits until the sign-out has surely reached the game.
    world.onRequest = [](const Json::Value& request) {
      // Other actions pass through untouched; the sign-out is tied to the login request alone.
      if (request["action"].asString() != "tarvin.check_login") return;
      ChannelEntry::onLogout(UILoginMain::kLogoutParams);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
  }
  ASSERT_TRUE(engine::input::tapWidget("go_game_button"));
  ASSERT_TRUE(testenv::runFramesUntil([&] { return screensOpened() == 2; }));
  {
    // The callback is swapped under the same mutex it was set with, because the server may be
    // reading it while the test thread assigns it.
    std::lock_guard<std::mutex> lock(world.mutex);
    world.onRequest = nullptr;
  }
  ASSERT_TRUE(world.waitForEnterScreen());
  // Both conditions are needed: the reply may have arrived and still be waiting to be handled.
  // Without this wait the checks below could pass merely because the reply was not there yet.
  ASSERT_TRUE(testenv::runFramesUntil([] {
    return !NetManager::getInstance()->isRequestInFlight() &&
           NetHandlerManager::getInstance()->pendingReplyCount() == 0;
  }));
  testenv::runFramesUntil([] { return false; }, 200);
  EXPECT_FALSE(inCity());
  EXPECT_EQ(world.actions(), std::vector<std::string>{"tarvin.check_login"});
  EXPECT_EQ(roleReports("enterServer"), 0);
  EXPECT_EQ(ServerLS::getLastLoginServerID(KQPool::getInstance()->sdkUserId), -1);
}

TEST_F(LoginScreenTest, ASignOutDuringTheDownloadStopsTheUpdateAndLogsNothingIn) {
  world.content.publish("2", {{"velto/login_marker.txt", "2"}});
  // The stalled package holds the update in its download, so the sign-out is certain to fall in
  // the middle of it.
  world.content.server().setFailure(ContentFixture::packagePath("2"), vserver::ContentFailure::Stall);
  world.startAccounts(world.local());
  world.launch();
  ASSERT_TRUE(world.waitForEnterScreen());
  ASSERT_TRUE(engine::input::tapWidget("go_game_button"));
  ASSERT_TRUE(testenv::runFramesUntil(
      [&] { return world.content.server().requestCount(ContentFixture::packagePath("2")) == 1; }));
  // The player taps nothing: the SDK's own sign-out arrives.
  world.standIn()->Logout(UILoginMain::kLogoutParams);
  ASSERT_TRUE(testenv::runFramesUntil([] { return engine::input::findWidget("UIUpdate") == nullptr; }));
  // A stalled download does not complete by itself, so workers that end within the limit were
  // ended by the sign-out.
  EXPECT_TRUE(AssetsManager::waitForWorkers(10000)) << "the download was not stopped";
  ASSERT_TRUE(world.waitForEnterScreen());
  EXPECT_TRUE(world.actions().empty());
  EXPECT_FALSE(world.content.isStored("velto/login_marker.txt"));
}

TEST_F(LoginScreenTest, ANewPlayerReachesTheCitySignsOutAndFindsTheKeptStateOnTheNextSignIn) {
  world.startAccounts(world.local());
  world.launch();
  ASSERT_TRUE(world.waitForEnterScreen());
  ASSERT_TRUE(engine::input::tapWidget("go_game_button"));
  ASSERT_TRUE(world.waitForCity());
  const std::string me = KQPool::getInstance()->sdkUserId;
  const Json::Value first = storedState();
  EXPECT_EQ(UserPool::getInstance()->golds, first["golds"].asInt());
  EXPECT_EQ(UserPool::getInstance()->diamond, first["diamond"].asInt());
  EXPECT_EQ(UserPool::getInstance()->energy, first["energy"].asInt());
  ASSERT_GT(HeroPool::getInstance()->getAllHeros().size(), 0u);

  // In the city the guide moves on; the server keeps it.
  UINewBee::getInstance()->SaveNewbeeStage(2);
  // The save travels to the server in the background, so the store is polled. Waiting here also
  // keeps this request out of the list that forgetRequests empties next; otherwise it could turn
  // up as the first action of the second sign-in.
  ASSERT_TRUE(testenv::runFramesUntil([&] { return storedState()["guide_complete_stage"].asInt() == 2; }));

  // The SDK signs the player out of the city; the next sign-in is theirs.
  world.forgetRequests();
  world.standIn()->Logout(UILoginMain::kLogoutParams);
  ASSERT_TRUE(testenv::runFramesUntil([] { return loginScreen() != nullptr; }));
  // The pools outlive the sign-out. Emptying the heroes and setting golds to -1 makes sure that
  // the values compared at the end were filled in by the second login.
  HeroPool::getInstance()->clear();
  UserPool::getInstance()->golds = -1;
  ASSERT_TRUE(world.waitForEnterScreen());
  EXPECT_EQ(text("server_name_label"), "1 本地服");
  ASSERT_TRUE(engine::input::tapWidget("go_game_button"));
  ASSERT_TRUE(world.waitForCity());

  EXPECT_EQ(KQPool::getInstance()->sdkUserId, me);
  // The second sign-in found the account of the first instead of making another.
  EXPECT_EQ(world.accounts->store().count(), 1);
  const std::vector<std::string> actions = world.actions();
  ASSERT_GE(actions.size(), 2u);
  EXPECT_EQ(actions[0], "tarvin.check_login");
  EXPECT_EQ(actions[1], "server.get_datetime") << "the guide's first stage is not completed twice";
  const Json::Value kept = storedState();
  EXPECT_EQ(GuideStagePool::getInstance()->stage, 2);
  EXPECT_EQ(UserPool::getInstance()->golds, kept["golds"].asInt());
  EXPECT_EQ(UserPool::getInstance()->diamond, kept["diamond"].asInt());
  EXPECT_EQ(UserPool::getInstance()->energy, kept["energy"].asInt());
  // Equal sizes, together with each stored hero being found by its id below, rule out both missing
  // and extra heroes.
  ASSERT_EQ(HeroPool::getInstance()->getAllHeros().size(), kept["heros"].size());
  for (const auto& name : kept["heros"].getMemberNames()) {
    const Json::Value& h = kept["heros"][name];
    const HeroPoolModel* hero = HeroPool::getInstance()->getHero(h["id"].asInt());
    ASSERT_NE(hero, nullptr) << name;
    EXPECT_EQ(hero->level, h["level"].asInt());
    EXPECT_EQ(hero->star, h["star"].asInt());
  }
  EXPECT_EQ(roleReports("enterServer"), 2);
}

}  // namespace
