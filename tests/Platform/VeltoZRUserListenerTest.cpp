// The SDK's sign-in answers as the channel SDK gives them: from a thread of
// its own, through the entry points, onto the main loop and the listener.
#include "Platform/VeltoZRUserListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "App/BaseScene.h"
#include "Data/Pool/KQPool.h"
#include "Platform/ChannelEntry.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "support/TestEnv.h"

namespace {

class RecordingLoginScreen : public KQLoginDelegate {
 public:
  void KQLoginSuccess() override {
    ++successes;
    calledOn = std::this_thread::get_id();
  }
  int successes = 0;
  // A default id belongs to no running thread, so comparing it with the test's own thread fails
  // unless the callback has really run there.
  std::thread::id calledOn;
};

// Seven distinct values, so a field landing in the wrong place shows.
ZRUser sdkUser() {
  ZRUser user;
  user.userId = "uid-1";
  user.userName = "name-2";
  user.token = "token-3-secret";
  user.channelId = "channel-4";
  user.productCode = "product-5";
  user.channelUserId = "chuser-6";
  user.channelLabel = "label-7";
  return user;
}

// The SDK answering from its own thread.
template <typename F>
void fromSdkThread(F f) {
  // Joining before returning means the answer has been handed in but no frame has run since. The
  // tests can check the state in between without a race.
  std::thread sdk(f);
  sdk.join();
}

}  // namespace

TEST(VeltoZRUserListener, SignInFromTheSdkThreadReachesTheListenerOnTheMainLoop) {
  engine::LogCapture log;
  // Declared before the listener, so it is destroyed after it and the listener's pointer stays
  // valid for the listener's whole life.
  RecordingLoginScreen screen;
  VeltoZRUserListener listener(&screen);
  GameProxy::getInstance()->SetUserListener(&listener);

  fromSdkThread([] { ChannelEntry::onLoginSuccess(sdkUser(), "TarVinLogin"); });
  // Nothing reaches the game before the main loop runs.
  EXPECT_EQ(screen.successes, 0);
  // An empty token shows that the pool, too, is left alone on the SDK's thread and not just the
  // screen callback.
  EXPECT_TRUE(KQPool::getInstance()->token.empty());

  ASSERT_TRUE(testenv::runFramesUntil([&] { return screen.successes > 0; }));
  EXPECT_EQ(screen.successes, 1);
  EXPECT_EQ(screen.calledOn, std::this_thread::get_id());
  const KQPool* pool = KQPool::getInstance();
  // Both id fields are filled from userId. The channel's own id, "chuser-6", has to land in
  // neither of them.
  EXPECT_EQ(pool->sdkUserId, "uid-1");        // [0]
  EXPECT_EQ(pool->userId, "uid-1");           // [1]
  EXPECT_EQ(pool->channelId, "channel-4");    // [2]
  EXPECT_EQ(pool->token, "token-3-secret");   // [3]
  EXPECT_EQ(pool->productCode, "product-5");  // [4]

  EXPECT_TRUE(log.contains("KquserName name-2"));
  // The log should name the user's fields but leave out the token. Searching for its start,
  // "token-3", also catches a shortened token.
  for (const char* field : {"uid-1", "chuser-6", "channel-4", "label-7", "name-2", "product-5"}) {
    EXPECT_TRUE(log.contains(field)) << field;
  }
  EXPECT_FALSE(log.contains("token-3")) << "the token reached the log";
}

TEST(VeltoZRUserListener, SigningInAgainFillsThePoolAnew) {
  engine::LogCapture log;
  RecordingLoginScreen screen;
  VeltoZRUserListener listener(&screen);
  GameProxy::getInstance()->SetUserListener(&listener);
  fromSdkThread([] { ChannelEntry::onLoginSuccess(sdkUser(), "TarVinLogin"); });
  ASSERT_TRUE(testenv::runFramesUntil([&] { return screen.successes == 1; }));

  // Only the id and the token differ from the first sign-in, and these two are checked afterwards,
  // so values kept from the first answer would show.
  ZRUser second = sdkUser();
  second.userId = "uid-9";
  second.token = "token-9";
  fromSdkThread([second] { ChannelEntry::onLoginSuccess(second, "TarVinLogin"); });
  // Waits for the second success by number; a test for more than zero would already hold from the
  // first one and read the pool too early.
  ASSERT_TRUE(testenv::runFramesUntil([&] { return screen.successes == 2; }));
  EXPECT_EQ(KQPool::getInstance()->sdkUserId, "uid-9");
  EXPECT_EQ(KQPool::getInstance()->token, "token-9");
}

TEST(VeltoZRUserListener, SignOutGoesBackToAFreshLoginScene) {
  engine::LogCapture log;
  auto* director = engine::Director::getInstance();
  LoginScene* first = LoginScene::create();
  director->runWithScene(first);
  RecordingLoginScreen screen;
  VeltoZRUserListener listener(&screen);
  GameProxy::getInstance()->SetUserListener(&listener);

  fromSdkThread([] { ChannelEntry::onLogout("tarvinLout"); });
  // Both conditions matter: the old scene is a LoginScene as well, so the type alone would hold
  // before the sign-out has run.
  ASSERT_TRUE(testenv::runFramesUntil([&] {
    return director->getRunningScene() != first && dynamic_cast<LoginScene*>(director->getRunningScene());
  }));
}

TEST(VeltoZRUserListener, AFailedSignInEndsTheGame) {
  engine::LogCapture log;
  engine::Director::getInstance()->runWithScene(LoginScene::create());
  RecordingLoginScreen screen;
  VeltoZRUserListener listener(&screen);
  GameProxy::getInstance()->SetUserListener(&listener);

  // A failure has no callback on the login screen. It shows as the ended director and the reason
  // in the log, while the success count stays 0.
  fromSdkThread([] { ChannelEntry::onLoginFailed("cancelled by the player", "TarVinLogin"); });
  ASSERT_TRUE(testenv::runFramesUntil([] { return engine::Director::getInstance()->isEnded(); }));
  EXPECT_EQ(screen.successes, 0);
  EXPECT_TRUE(log.contains("cancelled by the player"));
}

// The screen lives on the heap outside the block so that its count can still be read after the
// listener is gone. The answer is handed in while the listener exists but delivered later, so the
// listener has to be looked up at delivery, not remembered from when the answer came in.
TEST(VeltoZRUserListener, AnAnswerWithNoListenerLeftIsDroppedAndLogged) {
  engine::LogCapture log;
  auto screen = std::make_unique<RecordingLoginScreen>();
  {
    VeltoZRUserListener listener(screen.get());
    GameProxy::getInstance()->SetUserListener(&listener);
    fromSdkThread([] { ChannelEntry::onLoginSuccess(sdkUser(), "TarVinLogin"); });
  }  // the login screen closed before the answer ran
  // Nothing in the test takes the listener out of the proxy, so its own end must have done so;
  // otherwise the proxy would hold a pointer to a dead stack object.
  EXPECT_EQ(GameProxy::getInstance()->getUserListener(), nullptr);
  ASSERT_TRUE(testenv::runFramesUntil([&] { return log.contains("no user listener; dropped"); }));
  EXPECT_EQ(screen->successes, 0);
  EXPECT_TRUE(KQPool::getInstance()->token.empty());
}
