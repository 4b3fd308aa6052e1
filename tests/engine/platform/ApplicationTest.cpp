/*
 * Runs the application loop with a small stub game and checks the exit codes, the order of
 * life-cycle calls and the frame counts. A run launches the game once, then calls beforeFrame with
 * an index from zero in each iteration and lets the director draw unless animation is stopped.
 * Iterations and drawn frames are therefore separate counts. The director and the settings are
 * shared by the process, so the fixture resets the director around each test.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/UserDefault.h"
#include "support/TestEnv.h"

namespace {

class TestApp : public engine::Application {
 public:
  bool launchResult = true;
  std::vector<std::string> calls;
  bool applicationDidFinishLaunching() override {
    calls.push_back("launch");
    // The scene is started only for a launch that succeeds, so a refused launch leaves the
    // director with nothing to run.
    if (launchResult) engine::Director::getInstance()->runWithScene(engine::Scene::create());
    return launchResult;
  }
  void applicationDidEnterBackground() override {
    calls.push_back("background");
    // This call, not the life-cycle event alone, is what the stub relies on to hold the frames
    // back.
    engine::Director::getInstance()->stopAnimation();
  }
  void applicationWillEnterForeground() override {
    calls.push_back("foreground");
    engine::Director::getInstance()->startAnimation();
  }
};

class App : public ::testing::Test {
 protected:
  void SetUp() override { engine::Director::getInstance()->reset(); }
  void TearDown() override { engine::Director::getInstance()->reset(); }
};

TEST_F(App, RunsTheGivenFramesAndEndsTheDirector) {
  TestApp app;
  EXPECT_EQ(engine::Application::getInstance(), &app);
  engine::Application::RunOptions options;
  options.frames = 30;
  EXPECT_EQ(app.run(options), 0);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"launch"}));
  EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), 30u);
  EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST_F(App, BackgroundStopsFramesUntilTheForegroundAndEachChangeIsReportedOnce) {
  TestApp app;
  engine::Application::RunOptions options;
  options.frames = 40;
  options.beforeFrame = [&app](long long i) {
    // The second call repeats a state already entered and must not reach the game again.
    if (i == 10 || i == 11) app.enterBackground();
    if (i == 30 || i == 31) app.enterForeground();
  };
  ASSERT_EQ(app.run(options), 0);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background", "foreground"}));
  // Iterations 0 to 9 and 30 to 39 draw, 10 + 10 = 20. The hook runs before the frame, so
  // iteration 10 is already skipped and iteration 30 already draws.
  EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), 20u);
  EXPECT_EQ(app.getIterationsRun(), 40);
}

TEST_F(App, AFailedLaunchRunsNoFrameAndExitsWithAnError) {
  engine::LogCapture capture;
  TestApp app;
  app.launchResult = false;
  engine::Application::RunOptions options;
  options.frames = 10;
  EXPECT_EQ(app.run(options), 1);
  EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), 0u);
  EXPECT_TRUE(capture.contains("launch failed"));
}

TEST_F(App, TheLoopStopsWhenTheGameEndsTheDirectorOrAQuitIsRequested) {
  TestApp app;
  engine::Application::RunOptions options;  // no frame limit
  options.beforeFrame = [](long long i) {
    if (i == 5) engine::Director::getInstance()->end();
  };
  EXPECT_EQ(app.run(options), 0);
  // The iteration that ends the director still counts: 0 to 5 makes 6.
  EXPECT_EQ(app.getIterationsRun(), 6);

  // The same application runs again, which needs a director that is no longer ended. Its iteration
  // count starts afresh, so the quit at index 3 gives 4, not 10.
  engine::Director::getInstance()->reset();
  options.beforeFrame = [&app](long long i) {
    if (i == 3) app.requestQuit();
  };
  EXPECT_EQ(app.run(options), 0);
  EXPECT_EQ(app.getIterationsRun(), 4);
}

TEST_F(App, RealTimePacingSpendsAtLeastOneIntervalPerFrame) {
  TestApp app;
  engine::Application::RunOptions options;
  options.frames = 6;
  options.pacing = engine::Application::Pacing::RealTime;
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(app.run(options), 0);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Six frames have five intervals between them, so at least 5/60 s, about 0.083 s, must pass.
  EXPECT_GE(seconds, 5.0 / 60.0);  // a lower bound only: never flaky
}

TEST_F(App, EndingTheRunSavesTheSettings) {
  auto* settings = engine::UserDefault::getInstance();
  TestApp app;
  engine::Application::RunOptions options;
  options.frames = 1;
  options.beforeFrame = [settings](long long) { settings->setIntegerForKey("saved-at-exit", 7); };
  ASSERT_EQ(app.run(options), 0);
  // Reading the file again replaces the value in memory, so the 7 must have been written to disk
  // by the end of the run.
  settings->reload();
  EXPECT_EQ(settings->getIntegerForKey("saved-at-exit"), 7);
}

TEST_F(App, SettingsThatCannotBeSavedMakeTheRunFail) {
  auto* settings = engine::UserDefault::getInstance();
  const std::string blocker = testenv::makeTempSubdir("app") + "a-file";
  std::ofstream(blocker) << "x";
  settings->setFilePath(blocker + "/UserDefault.json");  // its folder is a file
  TestApp app;
  engine::Application::RunOptions options;
  options.frames = 1;
  options.beforeFrame = [settings](long long) { settings->setIntegerForKey("lost", 1); };
  engine::LogCapture capture;
  EXPECT_EQ(app.run(options), engine::Application::kExitSettingsNotSaved);
  EXPECT_TRUE(capture.contains("the settings could not be saved"));
  // The blocked path must not stay in the shared settings object, or later runs would fail to save
  // as well.
  settings->setFilePath("");
}

}  // namespace
