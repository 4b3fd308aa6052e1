// The daily activity window against the reference server: the energy gift
// by its windows on the server's clock, the monthly card by its dates, a
// done activity claimed with both rewards paid, and a go button whose window
// has gone before its reply.
#include <gtest/gtest.h>

#include "Data/Pool/ActivityPool.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/SessionManager.h"
#include "RewardScreensFixture.h"
#include "View/UI/CityScreens.h"
#include "View/UI/UIActivity.h"
#include "View/UI/UIBattleMap.h"
#include "engine/ui/ScrollView.h"

namespace {

// Drives the activity window by touch and compares three views of one account: the cells on
// screen, the client's UserPool and what the server has stored. edit() and at() put the stored
// account and the server's clock in place before the window is opened, since the window shows what
// it reads then. open() waits for replies and animation, and cellOf() then picks a cell by its
// number. act() goes round the client and calls the service directly under the client's current
// session, so a claim made through it really changes the account.
class ActivityEndToEnd : public rewardfx::ScreenTest {
 protected:
  // Gives back an empty pointer when the window cannot be created, so callers assert on it before
  // use. The caller's reference keeps the window and its cells alive after it closes. A failed
  // settle() is reported with EXPECT because gtest's ASSERT macros need a void function.
  engine::RefPtr<UIActivity> open() {
    engine::RefPtr<UIActivity> window(UIActivity::create());
    if (!window) return window;
    window->showSelf();
    EXPECT_TRUE(settle());  // the card's dates
    frames(30);             // the opening animation
    return window;
  }
  // Null means the activity is not in the list, which several tests expect as the right result.
  // Cells belong to the window, and a claim can take one out of the list, so look a cell up again
  // after a claim.
  static UIActivityCell* cellOf(UIActivity* window, int number) {
    for (UIActivityCell* c : window->getCellsInListOrder()) {
      if (c->getNumber() == number) return c;
    }
    return nullptr;
  }
  // The session is read at the moment of the call, so a login has to come first and a later login
  // is picked up without further work.
  Json::Value act(const std::string& action, const Json::Value& members = Json::Value(Json::objectValue)) {
    return call(*service, action, members, SessionManager::getInstance()->getSessionID());
  }
  static Json::Value gift() { return parseJson(R"({"reward_actions": ["gift_energy"]})"); }
};

// refresh_energy of the packaged content: 12:00, 14:00, 18:00, 20:00.
TEST_F(ActivityEndToEnd, TheEnergyGiftIsReadyOnlyInAWindowItWasNotTakenIn) {
  struct Case {
    const char* what;
    int claimDay, claimHour, claimMinute;  // day of March 2015; 0: none
    int hour, minute, second;              // now, on March 7
    bool ready;
    // The expected label names the window that can be claimed now or, when there is none, the next
    // one to come.
    const char* label;
  };
  // Row 1 claims at 12:30 and looks at 13:00, both between 12 and 14, so the gift is gone and the
  // label moves on to 14 to 18. Row 2 claims at 13:00 and looks at 15:00: that claim belongs to
  // the earlier window, so the gift is ready. At exactly 14:00:00 nothing is ready even without a
  // claim, so a boundary belongs to neither window.
  const Case cases[] = {
      {"taken in this window", 7, 12, 30, 13, 0, 0, false, "每日14时至18时，可领取60点能量"},
      {"taken in the window before", 7, 13, 0, 15, 0, 0, true, "每日14时至18时，可领取60点能量"},
      {"taken yesterday", 6, 21, 0, 12, 30, 0, true, "每日12时至14时，可领取60点能量"},
      {"before the first window", 6, 21, 0, 11, 0, 0, false, "每日12时至14时，可领取60点能量"},
      {"on a boundary, never taken", 0, 0, 0, 14, 0, 0, false, "每日14时至18时，可领取60点能量"},
      {"never taken, the last window", 0, 0, 0, 21, 0, 0, true, "每日20时至23时，可领取60点能量"},
  };
  bool entered = false;
  for (const Case& c : cases) {
    // A ready row ends with a real claim, so both traces of it are wiped here; otherwise the next
    // row would start with a gift already taken.
    edit([](Json::Value& s) {
      s["daily_action_reward"]["gift_energy"]["last_get_reward_datetime"] = "";
      s["private"].removeMember("gift_window");
    });
    // The earlier claim is made through the service at its own time, which leaves the server to
    // record it as it would for a player. The clock may run backwards between rows: "taken
    // yesterday" goes to March 6 after a row that ended on March 7.
    if (c.claimDay != 0) {
      at(2015, 3, c.claimDay, c.claimHour, c.claimMinute, 0);
      ASSERT_TRUE(login());
      ASSERT_EQ(act("daily_action.get_reward", gift())["status"].asInt(), 0) << c.what;
    }
    at(2015, 3, 7, c.hour, c.minute, c.second);
    // The city is entered once. Later rows log in again at the new time, so that the client starts
    // from the account as this row left it.
    if (!entered) {
      ASSERT_TRUE(enterCity());
      entered = true;
    } else {
      ASSERT_TRUE(login());
    }
    engine::RefPtr<UIActivity> window = open();
    ASSERT_TRUE(window);
    UIActivityCell* cell = cellOf(window, UIActivityCell::kEnergyGift);
    ASSERT_NE(cell, nullptr) << c.what;
    EXPECT_EQ(cell->isReady(), c.ready) << c.what;
    EXPECT_EQ(visible(cell, "ok_image"), c.ready) << c.what;
    EXPECT_EQ(text(cell, "pin_over_label"), c.label) << c.what;
    EXPECT_FALSE(visible(cell, "Button_10")) << c.what;
    EXPECT_FALSE(visible(cell, "daliy_count_label")) << c.what;
    // the server agrees
    const int energy = act("user.refresh_energy")["result"]["energy"].asInt();
    // Made after the cell was read, since a successful claim would change what the cell shows. The
    // energy was refreshed just before at the same clock time, so a paid claim must differ from it
    // by exactly the gift's 60.
    const Json::Value claim = act("daily_action.get_reward", gift());
    EXPECT_EQ(claim["status"].asInt() == 0, c.ready) << c.what;
    if (c.ready) EXPECT_EQ(claim["result"]["energy"].asInt(), energy + 60) << c.what;
    window->closeActivityUI();
    frames(1);
  }
}

TEST_F(ActivityEndToEnd, AReadyGiftIsClaimedByTouchAndPaidOnce) {
  at(2015, 3, 7, 13, 0, 0);
  ASSERT_TRUE(enterCity());
  engine::RefPtr<UIActivity> window = open();
  ASSERT_TRUE(window);
  ASSERT_NE(window->getCellsInListOrder().front(), nullptr);
  UIActivityCell* cell = window->getCellsInListOrder().front();
  ASSERT_EQ(cell->getNumber(), UIActivityCell::kEnergyGift) << "the ready cell on top";
  const int energy = act("user.refresh_energy")["result"]["energy"].asInt();
  engine::ui::Widget* area = find(cell, "image_daily_alone");
  ASSERT_TRUE(tap(area));
  // The result of this second tap is not checked, as it may land or not. What counts is the energy
  // below, which must rise by 60 and not by 120.
  tap(area);  // latched
  ASSERT_TRUE(settle());
  frames(30);
  EXPECT_EQ(state()["energy"].asInt(), energy + 60);
  EXPECT_EQ(UserPool::getInstance()->energy, energy + 60);
  engine::ui::Widget* reward = find(GameLayer::getInstance(), "task_ok_root");
  ASSERT_NE(reward, nullptr) << "the reward window";
  EXPECT_EQ(text(reward, "task_name_label"), "体力补给");
  // Both reward panels hold a label of this name, so the panel is found first and the label inside
  // it.
  EXPECT_EQ(text(find(reward, "1_panel"), "reward_count_label"), "60");
  EXPECT_FALSE(visible(reward, "2_panel"));
  ASSERT_TRUE(tap(find(reward, "ok_button")));
  frames(30);
  UIActivityCell* again = cellOf(window, UIActivityCell::kEnergyGift);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->isReady());
  EXPECT_EQ(text(again, "pin_over_label"), "每日14时至18时，可领取60点能量");
}

TEST_F(ActivityEndToEnd, TheMonthlyCardFollowsItsEndAndLastClaimDates) {
  struct Case {
    const char* what;
    const char* end;
    const char* last;
    bool shown, ready;
  };
  // The rows rest on the fixture's clock standing on March 7, 2015. A card ending at 23:59:59 that
  // day still runs and can be claimed. Without a card, or with one that ended the day before, the
  // cell stays listed but is not ready. A running card already claimed at 08:00 that day has no
  // cell at all, so its ready value is not checked.
  const Case cases[] = {
      {"no card", "", "", true, false},
      {"ends today", "2015-03-07 23:59:59", "", true, true},
      {"ended yesterday", "2015-03-06 23:59:59", "2015-03-06 09:00:00", true, false},
      {"taken today", "2015-04-01 00:00:00", "2015-03-07 08:00:00", false, false},
      {"taken yesterday", "2015-04-01 00:00:00", "2015-03-06 08:00:00", true, true},
  };
  ASSERT_TRUE(enterCity());
  for (const Case& c : cases) {
    // No new login is needed after this edit: the window asks for the card's dates when it opens,
    // and open() waits for the answer.
    edit([&](Json::Value& s) {
      s["private"]["monthly"]["end_datetime"] = c.end;
      s["private"]["monthly"]["last_buy_date"] = c.last;
    });
    engine::RefPtr<UIActivity> window = open();
    ASSERT_TRUE(window);
    UIActivityCell* cell = cellOf(window, UIActivityCell::kMonthlyCard);
    EXPECT_EQ(cell != nullptr, c.shown) << c.what;
    if (cell != nullptr) {
      EXPECT_EQ(cell->isReady(), c.ready) << c.what;
      EXPECT_FALSE(visible(cell, "Button_10")) << c.what << ": no card is sold here";
    }
    window->closeActivityUI();
    frames(1);
  }
  // a running card claimed by touch: diamonds once, then the cell goes
  const int diamonds = state()["diamond"].asInt();
  // The last row left a running card last claimed on March 6, so this window offers it again.
  engine::RefPtr<UIActivity> window = open();
  ASSERT_TRUE(window);
  UIActivityCell* card = cellOf(window, UIActivityCell::kMonthlyCard);
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(tap(find(card, "image_daily_alone")));
  ASSERT_TRUE(settle());
  frames(30);
  EXPECT_EQ(state()["diamond"].asInt(), diamonds + 100);
  EXPECT_EQ(UserPool::getInstance()->diamond, diamonds + 100);
  EXPECT_EQ(cellOf(window, UIActivityCell::kMonthlyCard), nullptr);
}

TEST_F(ActivityEndToEnd, ADoneActivityPaysBothItsRewardsAndLeavesTheList) {
  // a draw made today (its day already begun on the server)
  edit([](Json::Value& s) {
    s["daily_action_reward"]["draw"]["done_count"] = 1;
    s["private"]["day"] = "2015-03-07";
  });
  at(2015, 3, 7, 11, 0, 0);  // no gift window: the draw is the one ready cell
  ASSERT_TRUE(enterCity());
  engine::RefPtr<UIActivity> window = open();
  ASSERT_TRUE(window);
  // The ready cell is sorted to the front, ahead of the unfinished ones.
  UIActivityCell* draw = window->getCellsInListOrder().front();
  ASSERT_EQ(draw->getNumber(), 7);
  EXPECT_TRUE(draw->isReady());
  EXPECT_FALSE(visible(draw, "Button_10"));
  UIActivityCell* normal = cellOf(window, 0);
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(text(normal, "daliy_count_label"), "0/10");
  EXPECT_TRUE(visible(normal, "Button_10"));
  EXPECT_EQ(cellOf(window, 9), nullptr) << "the arena opens at level 10";
  // Taken before the tap so that the payment is checked as a difference: 5000 golds and two of
  // supply 9001, whatever the account held.
  const Json::Value before = state();
  ASSERT_TRUE(tap(find(draw, "image_daily_alone")));
  ASSERT_TRUE(settle());
  frames(30);
  const Json::Value after = state();
  EXPECT_EQ(after["golds"].asInt(), before["golds"].asInt() + 5000);
  EXPECT_EQ(after["package"]["supply"]["9001"]["count"].asInt(),
            before["package"]["supply"]["9001"]["count"].asInt() + 2);
  EXPECT_EQ(UserPool::getInstance()->golds, after["golds"].asInt());
  engine::ui::Widget* reward = find(GameLayer::getInstance(), "task_ok_root");
  ASSERT_NE(reward, nullptr) << "the reward window";
  EXPECT_EQ(text(reward, "task_name_label"), "抽卡");
  EXPECT_EQ(text(find(reward, "1_panel"), "reward_count_label"), "5000");
  EXPECT_EQ(text(find(reward, "2_panel"), "reward_count_label"), "2");
  EXPECT_TRUE(visible(reward, "2_panel"));
  ASSERT_TRUE(tap(find(reward, "ok_button")));
  frames(30);
  EXPECT_EQ(cellOf(window, 7), nullptr) << "rewarded today";
  // not ready: the tip, nothing sent
  tap(find(cellOf(window, 0), "image_daily_alone"));
  // A request could be on its way or still waiting in the queue, so both have to be ruled out.
  EXPECT_FALSE(NetManager::getInstance()->isRequestInFlight());
  EXPECT_EQ(NetManager::getInstance()->queuedRequestCount(), 0u);
}

TEST_F(ActivityEndToEnd, TheDrawGoButtonClosesTheWindowAndItsReplyFindsNothingOfIt) {
  int made = 0;
  // The hook that makes the draw screen is replaced by one that counts its calls and returns a
  // named widget, so the end of the test can tell both that it ran once and that its result was
  // shown.
  cityScreens().luckDraw = [&made] {
    ++made;
    auto* hall = engine::ui::Widget::create();
    hall->setName("draw hall stand-in");
    return hall;
  };
  ASSERT_TRUE(enterCity());
  rewardfx::CapturingProxy& server = useProxy();
  engine::RefPtr<UIActivity> window = open();
  ASSERT_TRUE(window);
  UIActivityCell* draw = cellOf(window, 7);
  ASSERT_NE(draw, nullptr);
  ASSERT_TRUE(visible(draw, "Button_10"));
  window->getListView()->jumpToBottom();  // the draw cell in sight
  frames(1);
  const int before = server.arrived();
  // The reply is held back so that it arrives after the window is gone. The order matters: tap,
  // drop the last reference, wait until the request has reached the proxy, and then let the reply
  // through.
  server.hold(true);
  ASSERT_TRUE(tap(find(draw, "Button_10")));
  EXPECT_FALSE(isShown(window)) << "closed at once";
  EXPECT_EQ(GameLayer::getInstance()->getActivityDelegate(), nullptr);
  window = nullptr;  // the last reference: the window and its cells go
  frames(2);
  ASSERT_TRUE(waitFor([&] { return server.arrived() > before; }));
  server.hold(false);
  ASSERT_TRUE(settle());
  frames(2);
  EXPECT_EQ(server.requests("server.get_datetime").size(), 1u);
  EXPECT_EQ(made, 1) << "the draw hall once the server's clock is known";
  EXPECT_NE(shown("draw hall stand-in"), nullptr);
}

TEST_F(ActivityEndToEnd, TheExpeditionGoButtonOpensTheExpeditionAndClosesTheWindow) {
  // Raised before the city is entered, so the client already knows the level when the window
  // builds its cells.
  edit([](Json::Value& s) { s["user_level"] = 18; });  // the expedition opens at 18
  ASSERT_TRUE(enterCity());
  engine::RefPtr<UIActivity> window = open();
  ASSERT_TRUE(window);
  UIActivityCell* expedition = cellOf(window, 4);
  ASSERT_NE(expedition, nullptr);
  ASSERT_TRUE(visible(expedition, "Button_10"));
  ASSERT_TRUE(tap(find(expedition, "Button_10")));
  EXPECT_FALSE(isShown(window)) << "closed at once";
  EXPECT_EQ(GameLayer::getInstance()->getActivityDelegate(), nullptr);
  ASSERT_TRUE(settle());
  frames(2);
  EXPECT_NE(shown("pve_root"), nullptr) << "the expedition window";
}

TEST_F(ActivityEndToEnd, TheHardCampaignGoButtonOpensTheHardMapAndClosesTheWindow) {
  ASSERT_TRUE(enterCity());
  engine::RefPtr<UIActivity> window = open();
  ASSERT_TRUE(window);
  UIActivityCell* hard = cellOf(window, 1);
  ASSERT_NE(hard, nullptr);
  ASSERT_TRUE(tap(find(hard, "Button_10")));
  EXPECT_FALSE(isShown(window)) << "closed at once";
  ASSERT_TRUE(settle());
  frames(2);
  auto* map = dynamic_cast<UIBattleMap*>(shown("UIBattleMap"));
  ASSERT_NE(map, nullptr) << "the campaign map";
  EXPECT_EQ(map->getMapType(), UIBattleMap::kHard);
}

TEST_F(ActivityEndToEnd, AGoButtonWhoseScreenIsMissingKeepsTheWindow) {
  // With the factory empty the go button has nothing to open, so the window must stay and the
  // failure must be logged.
  cityScreens().hardBattleMap = nullptr;  // a build without the hard campaign map
  ASSERT_TRUE(enterCity());
  engine::RefPtr<UIActivity> window = open();
  ASSERT_TRUE(window);
  UIActivityCell* hard = cellOf(window, 1);
  ASSERT_NE(hard, nullptr);
  ASSERT_TRUE(tap(find(hard, "Button_10")));
  EXPECT_TRUE(isShown(window));
  EXPECT_TRUE(log.contains("the hard campaign map could not be opened"));
}

}  // namespace
