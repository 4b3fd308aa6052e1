// The tour's goals the game keeps from a new player, played by one it lets
// in: level 20 (the arena opens at 10, the expedition at 18) and VIP level 1
// (sweeps), as the new-player settings of a configuration copy give it,
// with heroes that do not fall, the arena's bots and one more player as
// rivals. After each step the server holds what the
// client shows; each goal leaves its mark on the server.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "../View/UI/ScreenFixture.h"
#include "AutoplayFixture.h"
#include "Data/Pool/UserPool.h"
#include "View/UI/UIPve.h"

namespace {

using autoplayfx::Holdings;

class AutoplayOpenCity : public autoplayfx::AutoplayTour {
 protected:
  void SetUp() override {
    std::string copy;
    // One monster a wave in check point 1002: the team wins it without a
    // loss, with three stars, so there is one to sweep whatever the guide's
    // battle gave.
    ASSERT_TRUE(screenfx::openContent(
        "UPDATE game_config SET value = '20' WHERE key = 'new_user_level';"
        "UPDATE game_config SET value = '1' WHERE key = 'new_user_vip_level';"
        "DELETE FROM monster WHERE check_point_id = 1002 AND rowid NOT IN (SELECT min(rowid) FROM "
        "monster WHERE check_point_id = 1002 GROUP BY wave);",
        &copy));
    world.gameConfig.configDb = copy;
    world.gameConfig.arenaBots = 30;
    world.startGameServer();
    // The expedition's rivals are other players with heroes (not the
    // arena's bots): one more player, as new as this one.
    vserver::PlayerStore& store = world.service->store();
    const int64_t rival = store.createAccount("rival", nullptr, std::time(nullptr));
    ASSERT_GT(rival, 0);
    Json::Value state = world.service->newPlayerState();
    ASSERT_GT(state["heros"].size(), 0u);
    state["nickname"] = "rival";
    ASSERT_TRUE(store.saveState(rival, state));
    AutoplayTour::SetUp();
  }
};

// The steps whose action starts with `prefix`, by index.
std::vector<size_t> stepsOf(const Autoplay& bot, const std::string& prefix) {
  std::vector<size_t> found;
  for (size_t i = 0; i < bot.steps().size(); ++i) {
    if (bot.steps()[i].action.compare(0, prefix.size(), prefix) == 0) found.push_back(i);
  }
  return found;
}

TEST_F(AutoplayOpenCity, TheSweepTheArenaAndAnExpeditionStageArePlayedAndTheServerKeepsTheirOutcome) {
  Autoplay::Options options;
  // 1002 for its three stars; 1003 is the whole tour's.
  options.goals = {"campaign battle 1002", "campaign sweep", "arena", "expedition stage", "no such goal"};
  Autoplay bot(options);
  std::vector<Json::Value> stored;  // the server's state at each step
  bot.onStep = [&](const Autoplay::Step& step) {
    stored.push_back(storedState());
    noteHoldings(bot, step, stored.back());
  };
  ASSERT_TRUE(play(bot, 180000)) << log(bot);
  ASSERT_EQ(bot.state(), Autoplay::State::Done) << bot.stuckReason() << "\n" << log(bot);
  ASSERT_EQ(stored.size(), bot.steps().size());
  EXPECT_EQ(UserPool::getInstance()->getUserLv(), 20);
  EXPECT_EQ(UserPool::getInstance()->vip_level, 1);
  expectTheServerHeldWhatTheClientShowed(bot);

  // Nothing is refused or skipped.
  EXPECT_TRUE(bot.totals().skipped.empty()) << log(bot);
  EXPECT_EQ(bot.totals().toursDone, 4) << log(bot);
  EXPECT_TRUE(capture.contains("autoplay: no tour goal \"no such goal\""));
  EXPECT_TRUE(stepsOf(bot, "tour draw:").empty()) << "only the goals asked for";

  // The sweep: one attempt of the chosen check point, its energy spent, once
  // its results were shown and tapped away.
  const std::vector<size_t> chosen = stepsOf(bot, "tour campaign sweep: open a check point");
  const std::vector<size_t> left = stepsOf(bot, "tour campaign sweep: leave the sweep results");
  ASSERT_EQ(chosen.size(), 1u) << log(bot);
  ASSERT_EQ(left.size(), 1u) << log(bot);
  const std::string& action = bot.steps()[chosen[0]].action;
  const size_t at = action.find("reached check_point_");
  ASSERT_NE(at, std::string::npos) << action;
  const std::string id = action.substr(at + 20, 4);
  const Json::Value& before = stored[chosen[0]];
  const Json::Value& after = stored[left[0]];
  EXPECT_EQ(after["check_point"]["normal"][id]["count"].asInt(),
            before["check_point"]["normal"][id]["count"].asInt() + 1)
      << id;
  EXPECT_EQ(after["check_point"]["normal"][id]["star"].asInt(), 3);
  EXPECT_LT(after["energy"].asInt(), before["energy"].asInt());
  EXPECT_GT(after["golds"].asInt(), before["golds"].asInt()) << "a sweep brings gold";

  // The expedition: its first stage fought with the heroes picked one by one
  // (a full team of five, or every hero owned), stored by the server.
  const std::vector<size_t> picks = stepsOf(bot, "tour expedition stage: pick a hero");
  const size_t heroes = Holdings::client().heroes.size();
  EXPECT_EQ(picks.size(), std::min<size_t>(heroes, 5)) << log(bot);
  ASSERT_EQ(stepsOf(bot, "tour expedition stage: leave the result").size(), 1u) << log(bot);
  const Json::Value state = storedState();
  EXPECT_EQ(state["private"]["pve"]["stages"].size(), 1u) << log(bot);
  EXPECT_EQ(UIPve::getPveDataSize(), 1);

  // The arena's challenge: fought and back out.
  EXPECT_EQ(stepsOf(bot, "tour arena: leave the result").size(), 1u) << log(bot);
}

}  // namespace
