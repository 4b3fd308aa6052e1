/*
 * Turns a released exit key into an exit request and acts on the answer. startExit hands a new
 * callback to GameProxy; the answer is either onGameExit, which stops the engine, or onNo3rd,
 * which opens a dialog whose buttons lead to onPositiveClick and onNegativeClick. A flag shared by
 * all callbacks keeps a second dialog from opening.
 */
#include "Platform/VeltoExitCallBack.h"

#include "App/Log.h"
#include "Platform/HostBridge.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"

namespace {

// Shared by every callback: a new one is made per key press.
bool g_dialogShown = false;

bool isExitKey(engine::KeyCode key) {
  return key == engine::KeyCode::KEY_BACK || key == engine::KeyCode::KEY_ESCAPE ||
         key == engine::KeyCode::KEY_BACKSPACE || key == engine::KeyCode::KEY_RETURN;
}

}  // namespace

void VeltoExitCallBack::startExit() { GameProxy::getInstance()->Exit(std::make_shared<VeltoExitCallBack>()); }

void VeltoExitCallBack::registerExitKeys(engine::Node* screen, std::function<bool()> blocked) {
  auto* listener = engine::EventListenerKeyboard::create();
  // `blocked` is asked at each release, not once at registration; an empty function blocks
  // nothing.
  listener->onKeyReleased = [blocked = std::move(blocked)](engine::KeyCode key, engine::Event*) {
    if (isExitKey(key) && !(blocked && blocked())) startExit();
  };
  engine::EventDispatcher::getInstance()->addEventListenerWithSceneGraphPriority(listener, screen);
}

bool VeltoExitCallBack::isDialogShown() { return g_dialogShown; }

void VeltoExitCallBack::onGameExit() {
  HostBridge::onCloseGame();
  Log::autoLog("onGameExit");
  Log::autoLog("VeltoExitCallBack: stopping the engine");
  engine::Director::getInstance()->end();
}

void VeltoExitCallBack::onNo3rd() {
  if (g_dialogShown) return;
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  Dialog* dialog = running != nullptr ? Dialog::create() : nullptr;
  if (dialog == nullptr) {
    Log::autoLog("VeltoExitCallBack: no exit dialog can be shown");
    return;
  }
  dialog->setContentText(kExitText);
  dialog->setCallback(this, 0);
  // The flag follows the dialog on and off the screen, also when its scene
  // is replaced without an answer; the dialog keeps this callback alive.
  dialog->setOnEnterCallback([] { g_dialogShown = true; });
  // The captured pointer is what keeps this callback alive, and it is non-null only when a
  // shared_ptr owns the callback, as startExit arranges.
  dialog->setOnExitCallback([self = weak_from_this().lock()] {
    (void)self;
    g_dialogShown = false;
  });
  // Set before the dialog is added, so a repeated onNo3rd is turned away even if the enter
  // callback has not run yet.
  g_dialogShown = true;
  running->addChild(dialog, 999);
}

void VeltoExitCallBack::onPositiveClick(int) {
  g_dialogShown = false;
  onGameExit();
}

void VeltoExitCallBack::onNegativeClick(int) { g_dialogShown = false; }
