// Leaving the game with the back key, as a player does it: key presses on a
// screen, the desktop channel stand-in answering from its thread, the
// game's own dialog tapped by its buttons.
#include "Platform/VeltoExitCallBack.h"

#include <gtest/gtest.h>

#include <string>

#include "Platform/DesktopGameProxy.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/TestEnv.h"

namespace {

class ExitKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* director = engine::Director::getInstance();
    director->setDesignResolutionSize(1024, 615, engine::ResolutionPolicy::EXACT_FIT);
    engine::FileUtils::getInstance()->setSearchPaths({"velto"});
    showScreen();
  }

  // A fresh scene with one screen listening for the exit keys.
  void showScreen() {
    auto* scene = engine::Scene::create();
    auto* screen = engine::Node::create();
    scene->addChild(screen);
    VeltoExitCallBack::registerExitKeys(screen);
    auto* director = engine::Director::getInstance();
    // Serves both uses: the first screen when nothing is running, and a later one that takes the
    // place of the current scene together with a dialog on it.
    if (director->getRunningScene() == nullptr) {
      director->runWithScene(scene);
    } else {
      director->replaceScene(scene);
    }
    director->runFrames(1);
  }

  // Looks only at the direct children of the running scene. With no running scene the answer is 0,
  // which a row that has ended the game may depend on.
  static int dialogsShown() {
    int n = 0;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return 0;
    for (engine::Node* child : scene->getChildren()) {
      if (dynamic_cast<Dialog*>(child) != nullptr) ++n;
    }
    return n;
  }

  // Presses `key` `times` times and waits until the stand-in has answered
  // every press and the answers have run.
  void press(engine::KeyCode key, int times) {
    // Counts from the present state, because the log may hold answers to earlier presses. With one
    // line already there and two presses, the wait is for three.
    const size_t before = log.count("exit: on");
    for (int i = 0; i < times; ++i) engine::input::pressKey(key);
    // A timeout here leaves only this helper; the calling test continues with its own checks and
    // is still marked as failed.
    ASSERT_TRUE(testenv::runFramesUntil([&] { return log.count("exit: on") == before + times; }));
    // The log count alone does not prove that the main loop has handled the answers, so a few more
    // frames run before the caller looks at the screen.
    engine::Director::getInstance()->runFrames(2);
  }

  engine::LogCapture log;
};

}  // namespace

// In sdk mode one press ends the game without a game dialog. In game mode the exit waits for the
// dialog: two or three quick presses still give one dialog, yes ends the game, and no only closes
// it. The space key is not an exit key and gets no answer.
TEST_F(ExitKeys, TheSdkModeAndTheKeyPressesDecideDialogsAndExit) {
  enum class Answer { None, Yes, No };
  struct Case {
    bool sdkDialog;
    engine::KeyCode key;
    int presses;
    Answer answer;
    int dialogs;
    bool exitReported;
  } cases[] = {
      {true, engine::KeyCode::KEY_BACK, 1, Answer::None, 0, true},
      {false, engine::KeyCode::KEY_BACK, 1, Answer::None, 1, false},
      {false, engine::KeyCode::KEY_ESCAPE, 2, Answer::None, 1, false},
      {false, engine::KeyCode::KEY_BACKSPACE, 3, Answer::Yes, 1, true},
      {false, engine::KeyCode::KEY_RETURN, 2, Answer::No, 1, false},
      {false, engine::KeyCode::KEY_SPACE, 1, Answer::None, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sdkDialog ? "sdk dialog, " : "game dialog, ") + std::to_string(c.presses) +
                 " presses");
    // The first row ends the game and others leave a dialog open, so the director starts over for
    // each row. The log is cleared once the new screen is up, so lines from the row before cannot
    // satisfy the checks.
    engine::Director::getInstance()->reset();
    showScreen();
    log.clear();
    engine::UserDefault::getInstance()->setBoolForKey(DesktopGameProxy::kExitDialogSetting, c.sdkDialog);

    // No answer is expected for this key, so waiting in press() would only run into its timeout. A
    // few frames give a wrong answer the chance to show up.
    if (c.key == engine::KeyCode::KEY_SPACE) {
      engine::input::pressKey(c.key);
      engine::Director::getInstance()->runFrames(5);
      EXPECT_FALSE(log.contains("exit: on"));
    } else {
      press(c.key, c.presses);
    }
    EXPECT_EQ(dialogsShown(), c.dialogs);
    if (c.answer != Answer::None) {
      ASSERT_TRUE(engine::input::tapWidget(c.answer == Answer::Yes ? "yes_button" : "no_button"));
      engine::Director::getInstance()->runFrames(1);
      EXPECT_EQ(dialogsShown(), 0);
      // The flag has to follow the dialog off the screen, or the next exit key would be taken for
      // a repeat.
      EXPECT_FALSE(VeltoExitCallBack::isDialogShown());
    }
    engine::Director::getInstance()->runFrames(1);
    // The host call, the log line and the ended director have to agree, both in the rows that exit
    // and in those that must not.
    EXPECT_EQ(log.contains("host call org/velto/game/VeltoActivity.onExitGame()V"), c.exitReported);
    EXPECT_EQ(log.contains("onGameExit"), c.exitReported);
    EXPECT_EQ(engine::Director::getInstance()->isEnded(), c.exitReported);
  }
}

// Neither button is tapped here, so the shown flag has to be cleared by the dialog's removal. A
// flag cleared only by the buttons would stay set, and the second key press would bring up no
// dialog.
TEST_F(ExitKeys, ADialogTakenAwayWithItsSceneLetsTheNextExitAskAgain) {
  engine::UserDefault::getInstance()->setBoolForKey(DesktopGameProxy::kExitDialogSetting, false);
  press(engine::KeyCode::KEY_BACK, 1);
  ASSERT_EQ(dialogsShown(), 1);
  ASSERT_TRUE(VeltoExitCallBack::isDialogShown());

  // The player signs out, say: a new scene replaces the one with the dialog.
  showScreen();
  EXPECT_FALSE(VeltoExitCallBack::isDialogShown());
  press(engine::KeyCode::KEY_BACK, 1);
  EXPECT_EQ(dialogsShown(), 1);
  ASSERT_TRUE(engine::input::tapWidget("no_button"));
  engine::Director::getInstance()->runFrames(1);
  EXPECT_EQ(dialogsShown(), 0);
  EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}
