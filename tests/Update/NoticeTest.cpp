// The notice window over the city: a new text is shown once and
// remembered, the same text is not shown again, and a notice that cannot
// be fetched is neither shown nor remembered.
#include "Update/Notice.h"

#include <gtest/gtest.h>

#include <string>

#include "App/AppDelegate.h"
#include "App/GameLayer.h"
#include "App/LS.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "support/TestEnv.h"
#include "support/game/ContentFixture.h"

namespace {

// Each test starts from a reset director and a new scene that holds the GameLayer singleton, with
// one frame already run. A test publishes a text through ContentFixture, calls
// Notice::showIfChanged(), runs a frame and then looks for the window's widgets by name. What was
// remembered is read back from LS under Notice::kNoticeKey, so the screen and the store are
// checked separately.
class NoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director()->reset();
    director()->setDesignResolutionSize(1024, 615, engine::ResolutionPolicy::EXACT_FIT);
    AppDelegate::setupSearchPaths();
    // Reset before getInstance() below, so the layer added to this scene is not one left over from
    // an earlier test.
    GameLayer::reset();
    auto* scene = engine::Scene::create();
    scene->addChild(GameLayer::getInstance());
    director()->runWithScene(scene);
    director()->mainLoop();
  }
  void TearDown() override {
    GameLayer::reset();
    director()->reset();
  }
  static engine::Director* director() { return engine::Director::getInstance(); }
  static std::string shownText() {
    // dynamic_cast passes a null pointer through, so a missing widget and one of another type both
    // end in the marker text. The marker keeps "no window" apart from a window with an empty
    // label.
    auto* label = dynamic_cast<engine::ui::Text*>(engine::input::findWidget("Label_info"));
    return label ? label->getString() : "<not shown>";
  }
  static bool noticeOpen() { return engine::input::findWidget("Button_ok") != nullptr; }
};

TEST_F(NoticeTest, ANewTextIsShownOnceAndRemembered) {
  engine::LogCapture capture;
  ContentFixture content;
  content.setNotice("服务器将于今晚维护。");
  ASSERT_TRUE(Notice::showIfChanged());
  director()->mainLoop();
  EXPECT_EQ(shownText(), "服务器将于今晚维护。");
  EXPECT_EQ(LS::getInstance()->getStringForKey(Notice::kNoticeKey), "服务器将于今晚维护。");
  ASSERT_TRUE(engine::input::tapWidget("Button_ok"));
  director()->mainLoop();
  EXPECT_FALSE(noticeOpen());

  // The same text at the next city start: nothing is shown.
  EXPECT_FALSE(Notice::showIfChanged());
  director()->mainLoop();
  EXPECT_FALSE(noticeOpen());
  EXPECT_TRUE(capture.contains("no new Notice!"));

  // A changed text is shown and becomes the remembered one; a long one
  // scrolls inside its view.
  std::string longer;
  // Forty numbered lines make the text taller than the window, which the height comparison below
  // depends on. A much shorter text could fit and leave nothing to scroll.
  for (int i = 0; i < 40; ++i) longer += "第" + std::to_string(i + 1) + "条：新英雄登场，活动开启。\n";
  content.setNotice(longer);
  ASSERT_TRUE(Notice::showIfChanged());
  director()->mainLoop();
  EXPECT_EQ(shownText(), longer);
  EXPECT_EQ(LS::getInstance()->getStringForKey(Notice::kNoticeKey), longer);
  auto* scroll = dynamic_cast<engine::ui::ScrollView*>(engine::input::findWidget("ScrollView_1"));
  ASSERT_NE(scroll, nullptr);
  EXPECT_GT(scroll->getInnerContainerSize().height, scroll->getContentSize().height);
  // Three calls, three requests: the unchanged text was fetched as well, and only then compared
  // with the remembered one.
  EXPECT_EQ(content.server().requestCount("/veltoNotice/Notice.txt"), 3);
}

TEST_F(NoticeTest, ANoticeThatCannotBeFetchedIsNeitherShownNorRemembered) {
  const vserver::ContentFailure modes[] = {vserver::ContentFailure::NotFound,
                                           vserver::ContentFailure::ServerError,
                                           vserver::ContentFailure::Stall, vserver::ContentFailure::Endless};
  for (auto mode : modes) {
    // The capture and the server are new for each mode, so a log line from one failure cannot
    // satisfy the check for the next.
    engine::LogCapture capture;
    ContentFixture content;
    content.setNotice("公告");
    content.server().setFailure("/veltoNotice/Notice.txt", mode);
    EXPECT_FALSE(Notice::showIfChanged()) << static_cast<int>(mode);
    director()->mainLoop();
    EXPECT_FALSE(noticeOpen()) << static_cast<int>(mode);
    EXPECT_EQ(LS::getInstance()->getStringForKey(Notice::kNoticeKey), "") << static_cast<int>(mode);
    EXPECT_TRUE(capture.contains("can not get Notice file content")) << static_cast<int>(mode);
  }
}

TEST_F(NoticeTest, EachAccountRemembersItsOwnNotice) {
  engine::LogCapture capture;
  ContentFixture content;
  content.setNotice("公告一");
  // The prefix selects whose remembered notice is read and written. Alice sees the text, bob sees
  // the same text because his entry is separate, and back on alice it counts as seen, so bob's
  // showing did not disturb hers.
  LS::getInstance()->prefix = "alice";
  EXPECT_TRUE(Notice::showIfChanged());
  LS::getInstance()->prefix = "bob";
  EXPECT_TRUE(Notice::showIfChanged()) << "bob has not seen it yet";
  LS::getInstance()->prefix = "alice";
  EXPECT_FALSE(Notice::showIfChanged());
  // The prefix lives on the LS singleton and would otherwise carry over into tests that run later
  // in this process.
  LS::getInstance()->prefix.clear();
}

}  // namespace
