/*
 * Checks the waiting overlay by running engine frames instead of real time. Sending a request puts
 * a UINetLoading on the running scene, which first shows nothing, then an animation, then a retry
 * button. The button sends the saved request again, and a dispatched reply takes the overlay away.
 * Director, NetManager and NetMask are shared singletons, so the fixture starts each test on a
 * fresh scene and waits for workers before it resets the director.
 */
#include "Net/NetSocket/UINetLoading.h"

#include <gtest/gtest.h>

#include "Net/NetSocket/LoginActions.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/NetSocket/NetMask.h"
#include "Net/support/ScriptedPeer.h"
#include "engine/armature/Armature.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Widget.h"

namespace {

// Looks at the scene's direct children only and returns the first match, or null when there is
// none. The caller gets a plain pointer and must not use it once the overlay has left the scene.
UINetLoading* overlayOn(engine::Scene* scene) {
  for (engine::Node* child : scene->getChildren()) {
    if (auto* o = dynamic_cast<UINetLoading*>(child)) return o;
  }
  return nullptr;
}

class NetOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    // The packaged content, as the shell's search paths give it.
    engine::FileUtils::getInstance()->addSearchPath("velto/");
    engine::Director::getInstance()->reset();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    NetHandlerManager::getInstance()->scheduleOnEngine();
    NetHandlerManager::getInstance()->registerHandler();
    // Requests go nowhere: the retry is what the test watches.
    NetManager::getInstance()->setReplySink([](const char*) {});
  }
  void TearDown() override {
    // The retry test starts a real worker, which has to end before the scene is torn down.
    EXPECT_TRUE(NetManager::getInstance()->waitForWorkers(10000));
    engine::Director::getInstance()->reset();
  }
  static void seconds(float s) {
    // Assumes 60 frames per second. Adding 0.5 rounds to the nearest frame, as the cast alone
    // could turn a product just below 54 into 53: 0.9 s gives 54 frames and 1/60 s gives one.
    engine::Director::getInstance()->runFrames(static_cast<int>(s * 60 + 0.5f));
  }
  static engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }

  engine::LogCapture log;
};

}  // namespace

// The checks fall at 0.9, 1.1, 5.9 and 6.2 seconds. They place the start of the animation at about
// one second and the change to the retry button about five seconds later, with some frames of
// tolerance on either side.
TEST_F(NetOverlay, ShowsNothingForASecondThenTheAnimationThenTheRetryButton) {
  NetLogin login;
  login.doLogin("player1", "secret");
  UINetLoading* overlay = overlayOn(scene());
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->getLocalZOrder(), 999);
  engine::ui::Widget* panel = engine::ui::Helper::seekWidgetByName(overlay, "loading_x_panel");
  ASSERT_NE(panel, nullptr);
  // Guards the access to the first child below.
  ASSERT_EQ(panel->getChildrenCount(), 1u);
  auto* armature = dynamic_cast<engine::armature::Armature*>(panel->getChildren()[0]);
  ASSERT_NE(armature, nullptr);
  EXPECT_EQ(armature->getArmatureName(), "loading");
  EXPECT_FALSE(overlay->isLoadingShown());
  EXPECT_FALSE(overlay->isConnectBtnShown());
  seconds(0.9f);
  EXPECT_FALSE(overlay->isLoadingShown());
  seconds(0.2f);
  EXPECT_TRUE(overlay->isLoadingShown());
  EXPECT_FALSE(overlay->isConnectBtnShown());
  seconds(4.8f);
  EXPECT_TRUE(overlay->isLoadingShown());
  seconds(0.3f);
  EXPECT_TRUE(overlay->isConnectBtnShown());
  EXPECT_FALSE(overlay->isLoadingShown());

  // A second request while shown keeps the one overlay.
  NetTarvinCheckLogin check;
  check.doTarvinCheckLogin("u", "desktop", "t", "p");
  // Comparing pointers shows that the first overlay was kept, not replaced by a new one.
  EXPECT_EQ(overlayOn(scene()), overlay);
}

TEST_F(NetOverlay, RetryButtonResendsTheLastRequestAndRestartsTheAnimation) {
  NetLogin login;
  login.doLogin("player1", "secret");
  // Past the moment, about six seconds in, when the button replaces the animation.
  seconds(6.5f);
  UINetLoading* overlay = overlayOn(scene());
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(overlay->isConnectBtnShown());
  // A peer that takes requests and never answers.
  ScriptedPeer peer([](const std::string&) { return std::vector<uint8_t>(); });
  // The address has to be set before the tap, because the tap is what sends the request.
  NetManager::getInstance()->setServerHost("127.0.0.1");
  NetManager::getInstance()->setServerPort(peer.port());
  EXPECT_TRUE(engine::input::tapWidget("rest_button"));
  // No frame has run since the tap, so after a retry the animation starts at once, without the
  // first second of showing nothing.
  EXPECT_TRUE(overlay->isLoadingShown());
  EXPECT_FALSE(overlay->isConnectBtnShown());
  EXPECT_TRUE(NetManager::getInstance()->waitForWorkers(10000));
  ASSERT_EQ(peer.requestCount(), 1u);
  EXPECT_NE(peer.requests()[0].find("\"user.login\""), std::string::npos)
      << "the saved request is sent again";
  // The five-second wait began anew with the tap; 5.1 seconds are 306 frames, just enough for the
  // button to return.
  seconds(5.1f);
  EXPECT_TRUE(overlay->isConnectBtnShown());
}

TEST_F(NetOverlay, AnyDispatchedReplyRemovesTheOverlay) {
  NetLogin login;
  login.doLogin("player1", "secret");
  ASSERT_NE(overlayOn(scene()), nullptr);
  // The reply has status 4 and no result, yet it removes the overlay just the same.
  NetHandlerManager::getInstance()->activeHanlder(R"({"action":"user.login","status":4})");
  // Exactly one frame.
  seconds(1.0f / 60);
  EXPECT_EQ(overlayOn(scene()), nullptr);
  EXPECT_FALSE(NetMask::getInstance()->isMaskShown());
}

TEST_F(NetOverlay, SceneChangeWhileShownLeavesNoDanglingOverlay) {
  NetLogin login;
  login.doLogin("player1", "secret");
  ASSERT_TRUE(NetMask::getInstance()->isMaskShown());
  engine::Director::getInstance()->replaceScene(engine::Scene::create());
  // Runs well past the one-second mark at which the animation would have started, now that the
  // overlay's scene has been replaced.
  seconds(2.0f);
  // The mask must accept removal after its overlay went away with the old scene.
  NetMask::getInstance()->removeMask();
  EXPECT_FALSE(NetMask::getInstance()->isMaskShown());
  EXPECT_EQ(overlayOn(scene()), nullptr);
  // Gives any callback left over from the old overlay frames in which to fire.
  seconds(1.0f);
}

TEST_F(NetOverlay, ADelegateWithoutItsOwnOverlayGetsTheStockOne) {
  struct TipsOnly : NetUiDelegate {
    // Returning null means the delegate has no overlay of its own; the stock one is then used.
    std::unique_ptr<NetLoadingOverlay> addLoadingOverlay(std::function<void()>) override { return nullptr; }
    void showMsgTips(const std::string&) override {}
    void goLoginScene() override {}
  } ui;
  // The delegate is a local object, so it must be unset before the test returns. The checks in
  // between are EXPECTs, which do not leave the test early and so cannot skip that last line.
  NetUi::setDelegate(&ui);
  NetLogin login;
  login.doLogin("player1", "secret");
  EXPECT_NE(overlayOn(scene()), nullptr);
  EXPECT_TRUE(NetMask::getInstance()->isMaskShown());
  NetUi::setDelegate(nullptr);
}
