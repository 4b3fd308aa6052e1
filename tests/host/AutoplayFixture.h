// The player bot in this process against the reference servers started
// here (account service, content server, game server;
// tests/View/UI/LoginFixture.h): frames with the bot on a bounded wall
// clock, the player's state as the game server stored it, and the bot's
// steps as text for failure messages. Header-only; main thread.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "../View/UI/LoginFixture.h"
#include "Autoplay.h"
#include "Data/Pool/KQPool.h"

namespace autoplayfx {

class AutoplayTour : public ::testing::Test {
 protected:
  void SetUp() override {
    world.startAccounts(world.local());
    world.launch();
  }
  // Frames with the bot until it stops, on a bounded wall clock; a frame
  // the bot wants paced (the network is busy) takes its 1/60 s.
  // `eachFrame` runs after every frame, before the bot looks.
  static bool play(Autoplay& bot, int timeoutMs = 90000, const std::function<void()>& eachFrame = nullptr) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (bot.state() == Autoplay::State::Playing) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine::Director::getInstance()->mainLoop();
      if (eachFrame) eachFrame();
      bot.afterFrame();
      if (bot.wantsRealTime()) std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return true;
  }
  // The player's state as the server stored it; null before the login
  // made the account.
  Json::Value storedState() {
    vserver::Account account;
    Json::Value state;
    const std::string name = "channel:desktop:" + KQPool::getInstance()->sdkUserId;
    if (!world.service->store().findAccount(name, &account)) return Json::Value();
    EXPECT_TRUE(world.service->store().loadState(account.id, &state));
    return state;
  }
  static std::string log(const Autoplay& bot) {
    std::string text;
    for (const Autoplay::Step& s : bot.steps()) {
      text += std::to_string(s.stage) + " " + s.screen + " " + s.action + " [" + s.bubble + "]\n";
    }
    return text;
  }

  engine::LogCapture capture;
  loginfx::LoginWorld world;
};

}  // namespace autoplayfx
