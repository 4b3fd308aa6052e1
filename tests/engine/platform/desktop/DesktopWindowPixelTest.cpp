// The desktop window under a virtual display (Xvfb): it opens, 120 frames
// are drawn into it, its picture is the scene's, a mouse press, drag and
// release reach a button as touches, keys reach the key listeners, typing
// reaches the attached text field and closing is reported.
// The test runs itself again inside xvfb-run; it is skipped where xvfb-run
// is not installed.
#include "engine/platform/desktop/DesktopWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/sdl/SdlRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "support/ChildProcess.h"
#include "support/PngFile.h"
#include "support/TestEnv.h"
#include "support/render/OffscreenFrame.h"

namespace {

// Set in the environment of the second run. Its presence selects the inner half and keeps the test
// from starting itself again without end.
constexpr const char* kInsideXvfb = "VELTO_TEST_INSIDE_XVFB";

// Queues a left button event at window pixels, counted from the top left. Nothing reacts until the
// next pumpEvents.
void pushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  e.button.windowID = 0;
  SDL_PushEvent(&e);
}

void pushMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  // The left button is marked as held, so the motion is a drag and not a hover.
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void pushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event carries its text in a small fixed array; SDL_strlcpy cuts longer text and always
  // terminates it. The strings used here take at most six bytes.
  SDL_strlcpy(e.text.text, text, sizeof e.text.text);
  SDL_PushEvent(&e);
}

void pushKey(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  // Only the key code is filled in; scancode and modifiers stay zero.
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

// The half that runs inside the virtual display.
void driveTheWindow() {
  // Declaration order matters: the device draws through the window's SDL renderer, so the window
  // is declared first and destroyed after the renderer that owns the device.
  std::string error;
  auto window = engine::DesktopWindow::open("velto test", 1280, 720, &error);
  ASSERT_NE(window, nullptr) << error;
  auto device = engine::SdlRenderDevice::createForRenderer(window->getSdlRenderer(), 1280, 720, &error);
  ASSERT_NE(device, nullptr) << error;
  engine::Renderer renderer(std::move(device));
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setFrameSize(1280, 720);
  // EXACT_FIT scales the axes separately: 1280 / 1024 = 1.25 across and 720 / 615, about 1.171,
  // up. The button at design (256, 154) is thus centred 320 pixels from the left and about 180
  // from the bottom, which is 540 from the top as SDL counts.
  director->setDesignResolutionSize(1024, 615, engine::ResolutionPolicy::EXACT_FIT);
  director->setRenderer(&renderer);
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(engine::LayerColor::create(engine::Color4B(20, 40, 160, 255)));
  const std::string normal = testenv::tempDir() + "window/button.png";
  ASSERT_TRUE(testenv::writeFlatPng(normal, 200, 100, engine::Color4B(240, 200, 0, 255)));
  engine::ui::Button* button = engine::ui::Button::create(normal);
  button->setPosition(engine::Vec2(256, 154));  // a quarter of the design area from the bottom left
  int clicks = 0;
  button->addClickEventListener([&clicks](engine::Ref*) { ++clicks; });
  scene->addChild(button);
  std::vector<std::string> keys;
  auto* listener = engine::EventListenerKeyboard::create();
  listener->onKeyPressed = [&keys](engine::KeyCode k, engine::Event*) {
    keys.push_back("down " + std::to_string(static_cast<int>(k)));
  };
  listener->onKeyReleased = [&keys](engine::KeyCode k, engine::Event*) {
    keys.push_back("up " + std::to_string(static_cast<int>(k)));
  };
  engine::EventDispatcher::getInstance()->addEventListenerWithFixedPriority(listener, -1);
  // Sees every touch first and lets it go on to the button.
  std::vector<std::string> touches;
  auto* watcher = engine::EventListenerTouchOneByOne::create();
  watcher->onTouchBegan = [&touches](engine::Touch* t, engine::Event*) {
    touches.push_back("began " + std::to_string(static_cast<int>(t->getLocation().x)));
    return true;
  };
  watcher->onTouchMoved = [&touches](engine::Touch*, engine::Event*) { touches.push_back("moved"); };
  watcher->onTouchEnded = [&touches](engine::Touch*, engine::Event*) { touches.push_back("ended"); };
  engine::EventDispatcher::getInstance()->addEventListenerWithFixedPriority(watcher, -2);
  engine::ui::TextField* field = engine::ui::TextField::create("", "", 20);
  scene->addChild(field);
  director->runWithScene(scene);

  engine::Image shot;
  for (int frame = 1; frame <= 120; ++frame) {
    // The scene has been running for 59 frames by now, so the button is in place before the press
    // arrives.
    if (frame == 60) {
      pushMouse(SDL_MOUSEBUTTONDOWN, 320, 540);  // the button's centre in window pixels: design x 256
      pushMotion(321, 540);
      pushMouse(SDL_MOUSEBUTTONUP, 322, 541);
      // The field is not attached yet, so these keys must go to the keyboard listener, both down
      // and up.
      for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_RETURN}) {
        pushKey(SDL_KEYDOWN, key);
        pushKey(SDL_KEYUP, key);
      }
    }
    if (frame == 61) field->attachWithIME();
    if (frame == 62) {  // typed while the field takes text: it gets the text and the editing keys
      // Traced through the field: two characters arrive, Backspace removes the second, one more is
      // added, giving the string expected below; Return then detaches the field. Backspace has to
      // remove a whole three-byte UTF-8 character, not one byte.
      pushText("登录");
      pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
      pushText("入");
      pushKey(SDL_KEYDOWN, SDLK_RETURN);
    }
    // Events are pumped before the director's step, so input queued above is taken in before this
    // frame is drawn.
    window->pumpEvents();
    director->mainLoop();
    // Read before present, because SDL leaves the contents of the back buffer undefined once it
    // has been presented.
    if (frame == 120) ASSERT_TRUE(renderer.getDevice()->readPixels(&shot));
    renderer.getDevice()->present();
  }
  EXPECT_EQ(clicks, 1);
  // The press at pixel 320 arrives in design units, 320 / 1.25 = 256. The release is a pixel away
  // from the last motion but must not add a second "moved".
  EXPECT_EQ(touches, (std::vector<std::string>{"began 256", "moved", "ended"}));
  std::vector<std::string> expected;
  for (engine::KeyCode k :
       {engine::KeyCode::KEY_ESCAPE, engine::KeyCode::KEY_BACKSPACE, engine::KeyCode::KEY_RETURN}) {
    expected.push_back("down " + std::to_string(static_cast<int>(k)));
    expected.push_back("up " + std::to_string(static_cast<int>(k)));
  }
  EXPECT_EQ(keys, expected) << "and nothing of the typing";
  EXPECT_EQ(field->getString(), "登入");
  EXPECT_FALSE(field->isAttachedWithIME()) << "Return ends the input";
  ASSERT_EQ(shot.width, 1280);
  EXPECT_GT(rendertest::nonUniformPixels(shot), 10000u) << "the window shows the scene";
  // A point near the top right corner, far from the button, shows the bare background; the next
  // one is the button's centre. Rows count from the top in the picture that was read back.
  EXPECT_TRUE(rendertest::near(shot.pixel(1200, 50), engine::Color4B(20, 40, 160, 255), 2));
  EXPECT_TRUE(rendertest::near(shot.pixel(320, 540), engine::Color4B(240, 200, 0, 255), 2));

  // Sent after the loop, so a close request cannot disturb the frames checked above.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  window->pumpEvents();
  EXPECT_TRUE(window->isCloseRequested());
  // Both listeners capture local vectors by reference and the dispatcher outlives this function,
  // so they must be removed before it returns.
  engine::EventDispatcher::getInstance()->removeEventListener(listener);
  engine::EventDispatcher::getInstance()->removeEventListener(watcher);
  director->reset();
}

// The shell's exit status is 0 when it finds the command; its output is discarded.
bool haveXvfbRun() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

TEST(DesktopWindowPixel, UnderAVirtualDisplayTheWindowShowsTheSceneAndTakesInput) {
  if (std::getenv(kInsideXvfb)) {
    driveTheWindow();
    return;
  }
  if (!haveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs xvfb)";
  // The second run gets a screen the size of the window. The -a option lets xvfb-run pick a free
  // display number, so parallel runs do not collide, and the filter limits that run to this one
  // test.
  testenv::ProgramOptions options;
  options.setEnv = {{kInsideXvfb, "1"}, testenv::windowLeakEnv()};
  // /proc/<pid>/exe of this process stays valid while it waits.
  testenv::ProgramResult r = testenv::runProgram(
      "xvfb-run",
      {"-a", "-s", "-screen 0 1280x720x24", "/proc/" + std::to_string(::getpid()) + "/exe",
       "--gtest_filter=DesktopWindowPixel.UnderAVirtualDisplayTheWindowShowsTheSceneAndTakesInput"},
      options);
  const std::string& output = r.output;
  EXPECT_EQ(r.exitCode, 0) << output;
  // Exit code 0 is not enough: a run that skipped the test or matched none also ends with 0.
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

}  // namespace
