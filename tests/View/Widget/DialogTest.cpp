// The yes/no dialog and the toasts, driven by taps on the shipped layout.
#include "View/Widget/Dialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "App/GameLayer.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/UIManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

// Records callbacks as text such as "yes 7", so one vector comparison checks which answer came,
// with which tag, and how many times.
class Answers : public DialogCallback {
 public:
  std::vector<std::string> calls;
  void onNegativeClick(int tag) override { calls.push_back("no " + std::to_string(tag)); }
  void onPositiveClick(int tag) override { calls.push_back("yes " + std::to_string(tag)); }
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director()->reset();
    // Toast positions depend on this size: its centre is (512, 307.5), the point
    // AToastShowsInTheMiddleThenFadesAndGoes expects.
    director()->setDesignResolutionSize(1024, 615, engine::ResolutionPolicy::EXACT_FIT);
    engine::FileUtils::getInstance()->setSearchPaths({"velto"});
    // GameLayer is a shared instance, so it is reset before getInstance() hands it to the new
    // scene; otherwise children added by an earlier test could show up here.
    GameLayer::reset();
    scene = engine::Scene::create();
    scene->addChild(GameLayer::getInstance());
    director()->runWithScene(scene);
    // One frame runs so that the test body starts with this scene running; toastTexts() reads the
    // running scene's children.
    frames(1);
  }
  void TearDown() override {
    GameLayer::reset();
    director()->reset();
  }
  static engine::Director* director() { return engine::Director::getInstance(); }
  static void frames(int n) { director()->runFrames(n); }
  static void tap(const engine::Vec2& p) { engine::input::tap(p); }
  static void tapWidget(Dialog*, const std::string& name) {
    // EXPECT rather than ASSERT: a button that can't be tapped is reported by name and the test
    // carries on.
    EXPECT_TRUE(engine::input::tapWidget(name)) << name;
  }

  // A plain pointer that does not keep the scene alive. Tests that replace the scene look at the
  // new running scene instead of this one.
  engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(DialogTest, EachButtonReachesTheCallbackWithTheCallersTagThenTheDialogCloses) {
  struct Case {
    const char* button;
    int tag;
    const char* expected;
    const char* sound;
  };
  // The rows differ in tag and sound as well as in button, so swapped handlers or a fixed tag
  // would fail at least one row.
  const Case cases[] = {{"yes_button", 7, "yes 7", "sound/click.mp3"},
                        {"no_button", 12, "no 12", "sound/cancel.mp3"}};
  for (const auto& c : cases) {
    Answers answers;
    Dialog* dialog = Dialog::create();
    ASSERT_NE(dialog, nullptr);
    // Tapping a button takes the dialog off its parent; this reference keeps it alive so that
    // getParent() can still be read afterwards.
    engine::RefPtr<Dialog> keep(dialog);
    dialog->setContentText("提升星级需要花费100金币，是否继续？");
    dialog->setCallback(&answers, c.tag);
    UIManager::getInstance()->showUI(dialog, 999);
    frames(1);
    EXPECT_EQ(dialog->getLocalZOrder(), 999);
    engine::AudioEngine::getInstance()->setCallRecording(true);
    // Cleared just before the tap, so calls[0] is the first sound of the tap and not one left from
    // opening the dialog or from the previous row.
    engine::AudioEngine::getInstance()->clearCallLog();
    tapWidget(dialog, c.button);
    const auto& calls = engine::AudioEngine::getInstance()->getCallLog();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].op, engine::AudioCall::Op::PlayEffect);
    EXPECT_EQ(calls[0].path, c.sound);
    // Comparing the whole vector also proves that the tap produced exactly one answer.
    EXPECT_EQ(answers.calls, (std::vector<std::string>{c.expected})) << c.button;
    EXPECT_EQ(dialog->getParent(), nullptr) << c.button;
  }
}

TEST_F(DialogTest, ADialogWithoutACallbackSimplyClosesAndBlocksWhatIsBelow) {
  int below = 0;
  auto* button = engine::ui::Button::create();
  // The button covers the full design area around its centre, so a tap at (20, 20) lands on it
  // unless something above takes the touch.
  button->setContentSize(engine::Size(1024, 615));
  button->setPosition(engine::Vec2(512, 307));
  button->addTouchEventListener([&](engine::Ref*, engine::ui::Widget::TouchEventType t) {
    // A tap sends several touch events; counting ENDED alone makes one tap add one.
    if (t == engine::ui::Widget::TouchEventType::ENDED) ++below;
  });
  GameLayer::getInstance()->addChild(button, 1);
  Dialog* dialog = Dialog::create();
  engine::RefPtr<Dialog> keep(dialog);
  UIManager::getInstance()->showUI(dialog, 999);
  frames(1);
  tap(engine::Vec2(20, 20));
  EXPECT_EQ(below, 0) << "the dialog is modal";
  EXPECT_EQ(dialog->getParent(), GameLayer::getInstance());
  tapWidget(dialog, "no_button");
  EXPECT_EQ(dialog->getParent(), nullptr);
  // The same tap now gets through. This shows that the earlier zero was the dialog's doing and not
  // a button that could not be hit.
  tap(engine::Vec2(20, 20));
  EXPECT_EQ(below, 1);
}

TEST_F(DialogTest, SettersReachTheLabelAndTheButtons) {
  Dialog* dialog = Dialog::create();
  engine::RefPtr<Dialog> keep(dialog);
  // The cast gives null both for a missing widget and for one of another type; the ASSERT below
  // stops the test in either case.
  auto* label = dynamic_cast<engine::ui::Text*>(
      engine::ui::Helper::seekWidgetByName(dialog->getLayout(), "pin_info_1_label"));
  auto* yes = dynamic_cast<engine::ui::Button*>(
      engine::ui::Helper::seekWidgetByName(dialog->getLayout(), "yes_button"));
  auto* no = dynamic_cast<engine::ui::Button*>(
      engine::ui::Helper::seekWidgetByName(dialog->getLayout(), "no_button"));
  ASSERT_TRUE(label && yes && no);
  dialog->setContentText("重置远征？");
  EXPECT_EQ(label->getString(), "重置远征？");
  // Title and content share one label, so the later setter replaces the earlier text.
  dialog->setTitleText("标题");
  EXPECT_EQ(label->getString(), "标题");
  dialog->setPositiveBtnText("购买");
  dialog->setNegativeBtnText("算了");
  EXPECT_EQ(yes->getTitleText(), "购买");
  EXPECT_EQ(no->getTitleText(), "算了");
  dialog->setContentSize(engine::Size(300, 40));
  EXPECT_EQ(label->getContentSize().width, 300);
  // Multiplies the current height and leaves the width alone: 40 * 3 = 120, with 300 unchanged. It
  // therefore depends on the size set just before.
  dialog->setContentHeightByPower(3);
  EXPECT_EQ(label->getContentSize().width, 300);
  EXPECT_EQ(label->getContentSize().height, 120);
}

TEST_F(DialogTest, AToastShowsInTheMiddleThenFadesAndGoes) {
  MsgTips::getInstance()->showMsgTips("金币不足");
  EXPECT_TRUE(MsgTips::getInstance()->isShowing());
  engine::ui::Text* text = nullptr;
  engine::ui::ImageView* strip = nullptr;
  // The toast is two separate children of the scene, a text and a background strip, not a child of
  // GameLayer. They are told apart by type.
  for (engine::Node* n : scene->getChildren()) {
    if (auto* t = dynamic_cast<engine::ui::Text*>(n)) text = t;
    if (auto* i = dynamic_cast<engine::ui::ImageView*>(n)) strip = i;
  }
  ASSERT_NE(text, nullptr);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(text->getString(), "金币不足");
  EXPECT_EQ(text->getFontName(), "Consola");
  EXPECT_EQ(text->getFontSize(), 22);
  EXPECT_EQ(text->getLocalZOrder(), 999);
  EXPECT_EQ(strip->getLocalZOrder(), 999);
  EXPECT_EQ(strip->getImagePath(), "common/tc_bg.png");
  EXPECT_FLOAT_EQ(strip->getContentSize().width, text->getContentSize().width * 1.3f);
  EXPECT_EQ(strip->getContentSize().height, 66);
  EXPECT_EQ(text->getPosition().x, 512);
  EXPECT_NEAR(text->getPosition().y, 307.5, 1e-3);
  EXPECT_FALSE(text->isTouchEnabled());

  // Taken before the fade ends, because the scene lets go of both nodes then and the parent checks
  // below would read freed memory.
  engine::RefPtr<engine::Node> keepText(text), keepStrip(strip);
  // At 60 frames a second this is the default display time of one second, with the text still
  // fully opaque. The fade then takes about 18 frames: at frame 77 the text is still attached, at
  // frame 80 it is gone.
  frames(60);
  EXPECT_EQ(text->getOpacity(), 255);
  frames(17);
  EXPECT_EQ(text->getParent(), scene);
  frames(3);
  EXPECT_EQ(text->getParent(), nullptr);
  EXPECT_EQ(strip->getParent(), nullptr);
  EXPECT_FALSE(MsgTips::getInstance()->isShowing());
}

namespace {

// The toast texts on the running scene.
std::vector<std::string> toastTexts() {
  std::vector<std::string> out;
  for (engine::Node* n : engine::Director::getInstance()->getRunningScene()->getChildren()) {
    // Takes direct children of the scene alone, so labels deeper down, such as those in a dialog
    // under GameLayer, are not mistaken for toasts.
    if (auto* t = dynamic_cast<engine::ui::Text*>(n)) out.push_back(t->getString());
  }
  return out;
}

// Runs frames until the toast texts on screen change (at most `limit`);
// returns the new texts.
std::vector<std::string> nextToast(int limit = 200) {
  const std::vector<std::string> before = toastTexts();
  // Compares before each frame and stops at the first change, so the short gap between two toasts
  // is returned as an empty list. If the limit runs out, the old texts come back and the caller's
  // comparison fails.
  for (int i = 0; i < limit && toastTexts() == before; ++i) engine::Director::getInstance()->runFrames(1);
  return toastTexts();
}

using Texts = std::vector<std::string>;

}  // namespace

TEST_F(DialogTest, ToastsAskedForWhileOneShowsFollowInTheOrderAsked) {
  MsgTips* tips = MsgTips::getInstance();
  tips->showMsgTips("第一条", 1.0f);
  // Half of the first toast's second has passed, so both later requests arrive while it is
  // showing.
  frames(30);
  tips->showMsgTips("第二条", 1.0f);
  tips->showMsgTips("第三条", 0.5f);
  EXPECT_EQ(toastTexts(), Texts{"第一条"}) << "one toast at a time";
  EXPECT_EQ(tips->waiting(), (std::deque<std::string>{"第二条", "第三条"}));

  EXPECT_EQ(nextToast(), Texts{}) << "the first fades and goes";
  // A limit of two frames makes this a timing check too: a longer pause before the next toast
  // would return an empty list.
  EXPECT_EQ(nextToast(2), Texts{"第二条"}) << "the next one takes its turn at once";
  EXPECT_EQ(tips->waiting(), std::deque<std::string>{"第三条"});
  EXPECT_EQ(nextToast(), Texts{});
  EXPECT_EQ(nextToast(2), Texts{"第三条"});
  // 30 + 18 + 2 = 50 frames. Had the queue lost the 0.5 and used a full second, the toast would
  // still be up.
  frames(60 / 2 + 18 + 2);  // its own half second and the fade
  EXPECT_EQ(toastTexts(), Texts{});
  EXPECT_FALSE(tips->isShowing());
  EXPECT_TRUE(tips->waiting().empty());
}

TEST_F(DialogTest, ATextAlreadyShowingOrWaitingIsNotQueuedAgain) {
  engine::LogCapture capture;
  MsgTips* tips = MsgTips::getInstance();
  tips->showMsgTips("金币不足");
  tips->showMsgTips("金币不足");
  tips->showMsgTips("体力不足");
  tips->showMsgTips("体力不足");
  // The latest request was for another text, so this repeat is caught by comparing with the toast
  // on screen, not with the last one asked for.
  tips->showMsgTips("金币不足");
  EXPECT_EQ(toastTexts(), Texts{"金币不足"});
  EXPECT_EQ(tips->waiting(), std::deque<std::string>{"体力不足"});
  EXPECT_TRUE(capture.contains("MsgTips: already showing: 金币不足"));
  EXPECT_TRUE(capture.contains("MsgTips: already waiting: 体力不足"));

  EXPECT_EQ(nextToast(), Texts{});
  EXPECT_EQ(nextToast(2), Texts{"体力不足"});
  tips->showMsgTips("金币不足");  // no longer showing: it may come again
  EXPECT_EQ(tips->waiting(), std::deque<std::string>{"金币不足"});
}

TEST_F(DialogTest, TheWaitingLineIsBoundedAndDropsItsOldestFirst) {
  engine::LogCapture capture;
  MsgTips* tips = MsgTips::getInstance();
  tips->showMsgTips("现在");
  std::deque<std::string> asked;
  // Goes two past the limit, so the texts numbered 0 and 1 are pushed out and the queue starts at
  // number 2. The toast already on screen takes no place in the queue.
  for (size_t i = 0; i < MsgTips::kMaxWaiting + 2; ++i) {
    asked.push_back("第" + std::to_string(i) + "条");
    tips->showMsgTips(asked.back());
  }
  EXPECT_EQ(tips->waiting(), std::deque<std::string>(asked.begin() + 2, asked.end()));
  EXPECT_TRUE(capture.contains("MsgTips: too many tips waiting, dropped: " + asked[0]));
  EXPECT_TRUE(capture.contains("MsgTips: too many tips waiting, dropped: " + asked[1]));
  EXPECT_EQ(toastTexts(), Texts{"现在"});
}

TEST_F(DialogTest, AWaitingToastShowsOnTheSceneThatRunsWhenItsTurnComes) {
  MsgTips* tips = MsgTips::getInstance();
  // Five seconds would be 300 frames. The second toast appears within three, so it is the scene
  // change that ends the first one's turn.
  tips->showMsgTips("切换之前", 5.0f);
  tips->showMsgTips("切换之后", 1.0f);
  engine::Scene* next = engine::Scene::create();
  director()->replaceScene(next);
  frames(3);
  EXPECT_EQ(director()->getRunningScene(), next);
  EXPECT_EQ(toastTexts(), Texts{"切换之后"});
  EXPECT_TRUE(tips->isShowing());
}

TEST_F(DialogTest, AToastThatOutlivesItsSceneStopsCountingAsShowing) {
  MsgTips::getInstance()->showMsgTips("切换场景", 5.0f);
  EXPECT_TRUE(MsgTips::getInstance()->isShowing());
  director()->replaceScene(engine::Scene::create());
  // Far fewer than the 300 frames the toast asked for: isShowing() must follow the scene's end and
  // not wait for the time to run out.
  frames(2);
  EXPECT_FALSE(MsgTips::getInstance()->isShowing());
}

TEST_F(DialogTest, AToastGivenWhileLeavingAPushedSceneShowsOnTheSceneBelow) {
  auto* battle = engine::Scene::create();
  director()->pushScene(battle);
  frames(1);
  ASSERT_EQ(director()->getRunningScene(), battle);
  director()->popScene();  // a refusal that returns to the city, in one frame
  // Asked for after popScene() but before the next frame completes the change. Attached to the
  // battle scene, the toast would vanish with it.
  MsgTips::getInstance()->showMsgTips("主人我又调皮了～", 1.0f);
  frames(1);
  ASSERT_EQ(director()->getRunningScene(), scene);
  bool shown = false;
  for (engine::Node* n : scene->getChildren()) {
    // The "shown ||" part keeps an earlier match when another text node follows.
    if (auto* t = dynamic_cast<engine::ui::Text*>(n)) shown = shown || t->getString() == "主人我又调皮了～";
  }
  EXPECT_TRUE(shown);
  EXPECT_TRUE(MsgTips::getInstance()->isShowing());
}
