// The monthly sign-in against the reference server, opened from the head
// info's button as the player does: which touch claims and which shows a
// day's reward, the success window showing the day the server signed, the
// VIP form, and the grid of months of every length.
#include <gtest/gtest.h>

#include "Data/Pool/UserPool.h"
#include "RewardScreensFixture.h"
#include "View/UI/UISignIn.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace {

class SignInEndToEnd : public rewardfx::ScreenTest {
 protected:
  // `days` signed this month, the last one on `lastDay`.
  void signDays(std::vector<int> days, const std::string& lastDay) {
    edit([&](Json::Value& s) {
      s["login_reward_days"] = Json::Value(Json::arrayValue);
      for (int d : days) s["login_reward_days"].append(d);
      s["private"]["sign_month"] = "2015-03";
      s["private"]["last_sign_day"] = lastDay;
    });
  }
  // As the player opens it: the head info's sign-in button, which asks the
  // server's time first.
  static engine::RefPtr<UISignIn> open() {
    if (!engine::input::tapWidget("login_icon_button") || !settle()) return {};
    frames(30);  // the opening animation
    engine::ui::Widget* root = find(GameLayer::getInstance(), "login_root");
    return engine::RefPtr<UISignIn>(root ? dynamic_cast<UISignIn*>(root->getParent()) : nullptr);
  }
  static engine::ui::Widget* successWindow() { return find(GameLayer::getInstance(), "login_reward_root"); }
  static engine::ui::Widget* dayInfo() { return find(GameLayer::getInstance(), "head_info_root"); }
  // Taps beside every pop-up until only the window is left.
  static void closePopUps() {
    for (int i = 0; i < 4 && (successWindow() != nullptr || dayInfo() != nullptr); ++i) {
      engine::input::tap(engine::Vec2(5, 5));
      frames(30);
    }
    EXPECT_EQ(successWindow(), nullptr);
    EXPECT_EQ(dayInfo(), nullptr);
  }
  static bool tapDay(UISignIn* window, int day) {
    const std::vector<UISignInEveryDay*> days = window->getDays();
    if (day < 1 || day > static_cast<int>(days.size())) return false;
    window->getGrid()->jumpToPercentVertical(day > 15 ? 100.f : 0.f);
    frames(1);
    return tap(days[static_cast<size_t>(day - 1)]->getPicture());
  }
};

TEST_F(SignInEndToEnd, OnlyTheDayAfterTheSignedOnesIsClaimedAndOnlyOnADayNotSigned) {
  struct Case {
    const char* what;
    std::vector<int> days;
    const char* lastDay;  // the server's last sign-in
    int tapped;
    bool claims;  // a request goes out
    bool paid;    // the server signs
  };
  const Case cases[] = {
      {"the first day", {}, "", 1, true, true},
      {"a day ahead", {}, "", 2, false, false},
      {"the next day", {1, 2, 3}, "2015-03-06", 4, true, true},
      {"a signed day", {1, 2, 3}, "2015-03-06", 2, false, false},
      // today (the 7th) is among the signed day numbers: taken for signed
      {"today's number signed", {1, 2, 3, 4, 5, 6, 7}, "2015-03-06", 8, false, false},
      // the server has today's sign-in though the list does not show it
      {"signed today on the server", {1, 2}, "2015-03-07", 3, true, false},
  };
  ASSERT_TRUE(enterCity());
  for (const Case& c : cases) {
    signDays(c.days, c.lastDay);
    ASSERT_TRUE(login());
    engine::RefPtr<UISignIn> window = open();
    ASSERT_TRUE(window);
    EXPECT_EQ(text(window, "login_count_label"), std::to_string(c.days.size())) << c.what;
    const size_t before = state()["login_reward_days"].size();
    ASSERT_TRUE(tapDay(window, c.tapped)) << c.what;
    EXPECT_EQ(window->isClaiming(), c.claims) << c.what;
    ASSERT_TRUE(settle());
    frames(30);
    EXPECT_EQ(state()["login_reward_days"].size(), before + (c.paid ? 1 : 0)) << c.what;
    EXPECT_EQ(successWindow() != nullptr, c.paid) << c.what;
    EXPECT_EQ(dayInfo() != nullptr, !c.claims) << c.what;
    EXPECT_FALSE(window->isClaiming()) << c.what << ": the latch is released by the reply";
    if (c.paid) {
      EXPECT_EQ(text(window, "login_count_label"), std::to_string(before + 1))
          << c.what << ": the grid rebuilt";
      EXPECT_TRUE(visible(window->getDays()[static_cast<size_t>(c.tapped - 1)], "ok_image")) << c.what;
    }
    closePopUps();
    UIHelper::removeMaskFromUINotAnimate(window);
    frames(1);
  }
}

TEST_F(SignInEndToEnd, TheSuccessWindowShowsTheDayTheServerSigned) {
  signDays({1, 2}, "2015-03-06");
  ASSERT_TRUE(enterCity());
  engine::RefPtr<UISignIn> window = open();
  ASSERT_TRUE(window);
  // meanwhile another device signed day 3: the server signs day 4
  signDays({1, 2, 3}, "2015-03-06");
  ASSERT_TRUE(tapDay(window, 3));
  ASSERT_TRUE(settle());
  frames(30);
  EXPECT_EQ(state()["login_reward_days"].size(), 4u);
  engine::ui::Widget* success = successWindow();
  ASSERT_NE(success, nullptr);
  EXPECT_EQ(text(find(success, "panel_1"), "count_label"), std::to_string(signInDayCount(4)));
  EXPECT_NE(signInDayCount(4), signInDayCount(3)) << "the content tells the two days apart";
  EXPECT_EQ(text(window, "login_count_label"), "4");
}

TEST_F(SignInEndToEnd, ADaysVipFormNeedsAVipLevelAboveTheDays) {
  struct Case {
    int vip;
    bool vipForm;
    int paid;  // pieces of day 3's glove fragment
  };
  // day 3: 2 fragments, 4 in its VIP form from VIP level above 2
  const Case cases[] = {{2, false, 2}, {3, true, 4}};
  ASSERT_TRUE(enterCity());
  for (const Case& c : cases) {
    signDays({1, 2}, "2015-03-06");
    edit([&](Json::Value& s) {
      s["vip_level"] = c.vip;
      s["package"]["equipment_broken"] = Json::Value(Json::objectValue);
    });
    ASSERT_TRUE(login());
    engine::RefPtr<UISignIn> window = open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(tapDay(window, 3));
    ASSERT_TRUE(settle());
    frames(30);
    EXPECT_EQ(state()["package"]["equipment_broken"]["6016"]["count"].asInt(), c.paid) << c.vip;
    engine::ui::Widget* success = successWindow();
    ASSERT_NE(success, nullptr) << c.vip;
    EXPECT_EQ(visible(success, "panel_2"), c.vipForm) << c.vip;
    EXPECT_EQ(visible(success, "panel_1"), !c.vipForm) << c.vip;
    if (c.vipForm) {
      EXPECT_EQ(text(find(success, "panel_2"), "count_label"), "2");
      EXPECT_EQ(text(find(success, "panel_2"), "count_label_0"), "4");
    } else {
      EXPECT_EQ(text(find(success, "panel_1"), "count_label"), "2");
    }
    closePopUps();
    UIHelper::removeMaskFromUINotAnimate(window);
    frames(1);
  }
}

TEST_F(SignInEndToEnd, TheGridHoldsTheMonthsDaysFiveARow) {
  struct Case {
    int year, month;
    int days, rows;
  };
  const Case cases[] = {{2015, 3, 31, 7}, {2015, 2, 28, 6}, {2016, 2, 29, 6}, {2015, 4, 30, 6}};
  bool entered = false;
  for (const Case& c : cases) {
    at(c.year, c.month, 10, 13, 0, 0);
    if (!entered) {
      ASSERT_TRUE(enterCity());
      entered = true;
    } else {
      ASSERT_TRUE(login());
    }
    engine::RefPtr<UISignIn> window = open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getMonthDays(), c.days);
    EXPECT_EQ(text(window, "title_label"), std::to_string(c.month) + "月签到奖励");
    const std::vector<UISignInEveryDay*> days = window->getDays();
    ASSERT_EQ(days.size(), static_cast<size_t>(c.days));
    EXPECT_EQ(window->getGrid()->getInnerContainerSize().height, c.rows * UISignInEveryDay::kSize);
    // the last row holds what is left after the full ones
    int lastRow = 0;
    for (UISignInEveryDay* d : days) lastRow += d->getPositionY() == 0;
    EXPECT_EQ(lastRow, c.days - (c.rows - 1) * 5) << c.year << "-" << c.month;
    EXPECT_EQ(days.back()->getPositionX(), (c.days - 1) % 5 * window->getGrid()->getContentSize().width / 5);
    // the last day is reached by scrolling down, and shows its reward
    ASSERT_TRUE(tapDay(window, c.days));
    frames(30);
    engine::ui::Widget* info = dayInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(text(info, "signString"), "累计签到" + std::to_string(c.days) + "天可领取");
    closePopUps();
    UIHelper::removeMaskFromUINotAnimate(window);
    frames(1);
  }
}

TEST_F(SignInEndToEnd, ADiamondDaysInformationNamesTheDiamonds) {
  ASSERT_TRUE(enterCity());
  engine::RefPtr<UISignIn> window = open();
  ASSERT_TRUE(window);
  ASSERT_TRUE(tapDay(window, 7));  // day 7 gives 60 diamonds
  frames(30);
  engine::ui::Widget* info = dayInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(text(info, "name_label"), "钻石");
  EXPECT_EQ(text(info, "info_label"), "钻石，珍贵的货币，可购买体力与金币。");
  EXPECT_FALSE(visible(info, "level_label"));
  EXPECT_FALSE(visible(info, "gold_image"));
  EXPECT_TRUE(visible(info, "signString"));
  EXPECT_EQ(text(window->getDays()[6], "item_count_label"), "60");
  closePopUps();
  // the rules
  ASSERT_TRUE(tap(find(window, "info_button")));
  frames(30);
  EXPECT_NE(find(GameLayer::getInstance(), "login_info_root"), nullptr);
}

}  // namespace
