/*
 * Acts as a small per-frame state machine: is the main city running, and if not, is the enter
 * button in view? Until the city is reached, each appearance of the button gets at most one landed
 * tap; after that a latch ends every call at once. The summary keeps no state and reads the pools
 * and settings afresh.
 */
#include "AutoLogin.h"

#include <cstdio>

#include "App/BaseScene.h"
#include "App/ServerLS.h"
#include "App/UserLS.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/KQPool.h"
#include "Data/Pool/ServerListPool.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/NetManager.h"
#include "Platform/DesktopGameProxy.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/input/Input.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Widget.h"

namespace {
constexpr const char* kEnterButton = "go_game_button";
}

void AutoLogin::afterFrame() {
  if (inCity_) return;
  if (dynamic_cast<MainScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr) {
    // The login's own requests (the guide's first stage, the clock) are
    // answered before the city counts as reached.
    const NetManager* net = NetManager::getInstance();
    // Returning here leaves inCity_ unset, so the check repeats next frame until the queue has
    // drained.
    if (net->isRequestInFlight() || net->queuedRequestCount() > 0) return;
    inCity_ = true;
    const std::string line = summary();
    engine::log("velto-host: in the main city: %s", line.c_str());
    std::printf("velto-host: in the main city: %s\n", line.c_str());
    std::fflush(stdout);
    return;
  }
  // Comes after the city check, so Leave still gets its summary line and only the button handling
  // is dropped.
  if (enter_ == Enter::Leave) return;
  engine::ui::Widget* enter = engine::input::findWidget(kEnterButton);
  const bool shown = enter != nullptr && enter->isVisible() && enter->isAncestorsVisible();
  if (!shown) {
    // Losing sight of the button re-arms the tap: hidden and then shown again, it can take taps_
    // from 1 to 2.
    enterShown_ = false;
    return;
  }
  if (!enterShown_) tappedShown_ = false;  // shown anew: a refused login brings it back
  enterShown_ = true;
  // Until a tap lands (a loading overlay may still cover the button).
  if (!tappedShown_ && engine::input::tapWidget(kEnterButton)) {
    tappedShown_ = true;
    ++taps_;
    engine::log("velto-host: tapped %s", kEnterButton);
  }
}

std::string AutoLogin::summary() {
  const std::string account =
      engine::UserDefault::getInstance()->getStringForKey(DesktopGameProxy::kUserNameSetting);
  const std::string userId = KQPool::getInstance()->sdkUserId;
  const int key = ServerLS::getLastLoginServerID(UserLS::getInstance()->getUserName());
  // A key of -1 skips the lookup; that, or a null result, selects the shorter line, which gives
  // only the number, as in "server -1".
  const ServerListModel* server = key == -1 ? nullptr : ServerListPool::getInstance()->getServer(key);
  const UserPool* user = UserPool::getInstance();
  // Longer text is cut at 1023 characters plus the terminator.
  char text[1024];
  if (server != nullptr) {
    std::snprintf(
        text, sizeof text,
        "account %s (user id %s), server %d %s (%s:%d), heroes %zu, gold %d, diamonds %d, energy %d",
        account.empty() ? "-" : account.c_str(), userId.c_str(), key, server->server_name.c_str(),
        server->server_address.c_str(), server->server_port, HeroPool::getInstance()->getAllHeros().size(),
        user->golds, user->diamond, user->energy);
  } else {
    std::snprintf(text, sizeof text,
                  "account %s (user id %s), server %d, heroes %zu, gold %d, diamonds %d, energy %d",
                  account.empty() ? "-" : account.c_str(), userId.c_str(), key,
                  HeroPool::getInstance()->getAllHeros().size(), user->golds, user->diamond, user->energy);
  }
  return text;
}
