// The player bot in this process against the reference servers started
// here (account service, content server, game server;
// tests/View/UI/LoginFixture.h): frames with the bot on a bounded wall
// clock, the player's state as the game server stored it, what the player
// holds on either side (Holdings), and the bot's steps as text for failure
// messages. Header-only; main thread.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../View/UI/LoginFixture.h"
#include "Autoplay.h"
#include "AutoplayRun.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/KQPool.h"
#include "Data/Pool/LevelPool.h"
#include "Data/Pool/UserPool.h"
#include "View/UI/UIPve.h"

namespace autoplayfx {

// What the player holds that the tour's goals change: the purse, energy,
// heroes, the campaign's passed check points with their stars and the
// expedition's stages fought.
struct Holdings {
  int golds = 0;
  int diamond = 0;
  int energy = 0;
  std::set<int> heroes;
  std::map<int, int> stars;
  int expeditionStages = 0;

  bool operator==(const Holdings& o) const {
    return golds == o.golds && diamond == o.diamond && energy == o.energy && heroes == o.heroes &&
           stars == o.stars && expeditionStages == o.expeditionStages;
  }
  std::string text() const {
    std::string t = "gold " + std::to_string(golds) + ", diamonds " + std::to_string(diamond) + ", energy " +
                    std::to_string(energy) + ", heroes";
    for (int h : heroes) t += " " + std::to_string(h);
    t += ", check points";
    for (const auto& [id, star] : stars) t += " " + std::to_string(id) + ":" + std::to_string(star);
    return t + ", expedition stages " + std::to_string(expeditionStages);
  }
  // As the client's pools hold it.
  static Holdings client() {
    Holdings h;
    const UserPool* user = UserPool::getInstance();
    h.golds = user->golds;
    h.diamond = user->diamond;
    h.energy = user->energy;
    for (const auto& entry : HeroPool::getInstance()->getAllHeros()) h.heroes.insert(entry.first);
    for (const auto& [id, level] : LevelPool::getInstance()->getCommonLevels()) h.stars[id] = level->star;
    h.expeditionStages = UIPve::getPveDataSize();
    return h;
  }
  // As the game server stored it.
  static Holdings server(const Json::Value& state) {
    Holdings h;
    h.golds = state["golds"].asInt();
    h.diamond = state["diamond"].asInt();
    h.energy = state["energy"].asInt();
    for (const std::string& id : state["heros"].getMemberNames()) h.heroes.insert(std::stoi(id));
    const Json::Value& normal = state["check_point"]["normal"];
    for (const std::string& id : normal.getMemberNames()) h.stars[std::stoi(id)] = normal[id]["star"].asInt();
    h.expeditionStages = static_cast<int>(state["private"]["pve"]["stages"].size());
    return h;
  }
};

class AutoplayTour : public ::testing::Test {
 protected:
  void SetUp() override {
    world.startAccounts(world.local());
    world.launch();
  }
  // Frames with the bot until it stops, on a bounded wall clock (AutoplayRun.h).
  static bool play(Autoplay& bot, int timeoutMs = 90000, const std::function<void()>& eachFrame = nullptr) {
    return autoplayfx::play(bot, timeoutMs, eachFrame);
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
  // At each step in the city or a battle, what the client and the server
  // hold (call from onStep). The bot acts only once every reply is in, so
  // the two agree, unless the server has already taken the request of the
  // tap just made.
  void noteHoldings(const Autoplay& bot, const Autoplay::Step& step, const Json::Value& state) {
    if (state.isNull() || step.screen.compare(0, 5, "login") == 0) return;
    heldAt_.push_back(bot.steps().size() - 1);
    serverHeld_.push_back(Holdings::server(state));
    clientHeld_.push_back(Holdings::client());
  }
  // After each step noted the server held what the client showed then, or
  // what it showed once the reply of that step's tap was in; and at the end
  // the two agree.
  void expectTheServerHeldWhatTheClientShowed(const Autoplay& bot) {
    ASSERT_GT(heldAt_.size(), 10u) << log(bot);
    for (size_t k = 0; k < heldAt_.size(); ++k) {
      const bool now = serverHeld_[k] == clientHeld_[k];
      const bool next = k + 1 < heldAt_.size() && serverHeld_[k] == clientHeld_[k + 1];
      EXPECT_TRUE(now || next) << "step " << heldAt_[k] << ": " << bot.steps()[heldAt_[k]].action
                               << "\n  server: " << serverHeld_[k].text()
                               << "\n  client: " << clientHeld_[k].text();
    }
    const Holdings atEnd = Holdings::server(storedState());
    EXPECT_EQ(atEnd, Holdings::client()) << atEnd.text() << "\n" << Holdings::client().text();
  }
  static std::string log(const Autoplay& bot) { return stepLog(bot); }

  engine::LogCapture capture;
  loginfx::LoginWorld world;

 private:
  std::vector<size_t> heldAt_;  // the steps noted
  std::vector<Holdings> clientHeld_, serverHeld_;
};

}  // namespace autoplayfx
