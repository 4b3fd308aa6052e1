// The main city against the reference server: the energy countdown and its
// refreshes, the energy pop-up and purchase, the buildings and the side
// menu, played through the input API.
#include <gtest/gtest.h>

#include <tuple>

#include "App/GameLayer.h"
#include "CityFixture.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/Actions/AccountActions.h"
#include "Net/NetSocket/Actions/ShopActions.h"
#include "Platform/VeltoExitCallBack.h"
#include "View/UI/CityScreens.h"
#include "View/UI/UIComboBox.h"
#include "View/UI/UIEnergyTime.h"
#include "View/UI/UINoEnergyPrompt.h"
#include "View/UI/UIPayEnergy.h"
#include "View/UI/UITop.h"
#include "View/UI/UIUserInfo.h"
#include "View/Widget/UIManager.h"
#include "engine/armature/Armature.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/ScrollView.h"

namespace {

using cityfx::CityTest;

// Energy tests count refresh replies as well as reading labels, because a second, needless request
// would leave the labels looking right. The counter rises when a reply is handled, so a request
// still on its way shows only as isRefreshing().
class CityEnergy : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    // Registered after the base SetUp has launched the shell and before any test logs in, so the
    // count includes the refresh made on entering the city. The handler keeps a pointer to the
    // fixture's member.
    NetHandlerManager::getInstance()->addHandler(new cityfx::Counting<HandlerRefreshEnergy>(&refreshes));
  }
  int refreshes = 0;
};

TEST_F(CityEnergy, APointDueInThreeSecondsIsAskedForOnceAndTheLabelFollowsTheReply) {
  // The server state must be set before enterCity, which logs in. Entering runs frames but leaves
  // the manual clock alone, so all three seconds are still ahead when pass() starts.
  setEnergy(50, 3);
  UIMain* main = enterCity();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(refreshes, 1) << "entering the city asks once";
  EXPECT_EQ(text("now_food_label"), "50");
  EXPECT_EQ(text("limit_food_label"), "60");
  EXPECT_TRUE(main->getTop()->isCountdownRunning());

  pass(2.5);
  EXPECT_FALSE(main->getTop()->isRefreshing()) << "nothing is due before the third second";
  EXPECT_EQ(refreshes, 1);
  pass(1.0);
  // The reply crosses a real socket, so this waits in wall time while game time stands still.
  ASSERT_TRUE(waitFor([&] { return refreshes == 2 && !main->getTop()->isRefreshing(); }));
  EXPECT_EQ(text("now_food_label"), "51");
  EXPECT_EQ(UserPool::getInstance()->energy, 51);
  // Game time stands at 3.5 s, which the server's whole-second clock reads as 3, the very second
  // the point fell due. A full interval of 300 s therefore lies ahead.
  EXPECT_EQ(main->getTop()->getEnergyCountdown(), 300);
  // Settling after the extra five seconds lets any stray request be answered and counted before
  // the check.
  pass(5);
  ASSERT_TRUE(settle());
  EXPECT_EQ(refreshes, 2) << "the next point is five minutes away";
}

TEST_F(CityEnergy, FullEnergyStartsNoCountdown) {
  // 60 is the limit the bar shows, so no point is pending. The single refresh expected at the end
  // is the one made on entering.
  setEnergy(60, 0);
  UIMain* main = enterCity();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(text("now_food_label"), "60");
  EXPECT_FALSE(main->getTop()->isCountdownRunning());
  pass(10);
  ASSERT_TRUE(settle());
  EXPECT_EQ(refreshes, 1);
}

TEST_F(CityEnergy, TheDeadlineHoldsThroughTheBackground) {
  setEnergy(50, 3);
  UIMain* main = enterCity();
  ASSERT_NE(main, nullptr);
  app.applicationDidEnterBackground();
  // The clock jumps 7 s past the 3 s deadline with no frame running. A countdown that merely
  // subtracted its own ticks would still have three seconds to go on return, and the 1.1 s window
  // below tells the two apart.
  clock->advanceSeconds(10);
  frames(60);  // no frames run in the background
  EXPECT_EQ(refreshes, 1);
  app.applicationWillEnterForeground();
  pass(1.1);  // the countdown's next tick sees the point is overdue
  // Either state is right here, since the reply may or may not have come back during those 66
  // frames.
  EXPECT_TRUE(main->getTop()->isRefreshing() || refreshes == 2) << "asked for within a second, not three";
  ASSERT_TRUE(waitFor([&] { return refreshes == 2 && !main->getTop()->isRefreshing(); }));
  EXPECT_EQ(text("now_food_label"), "51");
}

TEST_F(CityEnergy, ANextPointOfZeroOrLessIsAskedForAtOnceAndOnlyOnce) {
  setEnergy(50, 100);
  UIMain* main = enterCity();
  ASSERT_NE(main, nullptr);
  for (int remain : {0, -5}) {
    SCOPED_TRACE(remain);
    // Entering has already counted one refresh and the first round adds another, so each round
    // compares with its own starting value.
    const int before = refreshes;
    // Only the client's pool is changed. The server still holds 100 s and the clock does not move,
    // so each reply restores 100 and the second round starts from the same state as the first.
    UserPool::getInstance()->setEnergyRemainSeconds(remain);
    GameLayer::getInstance()->refreshUserEnergyUI();
    EXPECT_TRUE(main->getTop()->isRefreshing()) << "no second to wait";
    // This call must find the request already out and send nothing, which the count of exactly one
    // more reply confirms.
    GameLayer::getInstance()->refreshUserEnergyUI();  // while one is out
    ASSERT_TRUE(settle());
    EXPECT_EQ(refreshes, before + 1);
    EXPECT_TRUE(main->getTop()->isCountdownRunning());
    EXPECT_EQ(main->getTop()->getEnergyCountdown(), 100) << "the server's own count";
  }
}

TEST_F(CityEnergy, ARestartedCountdownKeepsTheServersDeadline) {
  setEnergy(50, 100);
  UIMain* main = enterCity();
  ASSERT_NE(main, nullptr);
  pass(40);
  // another screen changed the energy and refreshes the bar
  GameLayer::getInstance()->refreshUserEnergyUI();
  EXPECT_EQ(main->getTop()->getEnergyCountdown(), 60) << "not the 100 s the pool was told long ago";
  // 40 + 59 = 99 s, one second short of the deadline. The 1.5 s that follow carry it to 100.5 s,
  // so the request is shown to come neither early nor late.
  pass(59);
  EXPECT_EQ(refreshes, 1);
  pass(1.5);
  ASSERT_TRUE(waitFor([&] { return refreshes == 2 && !main->getTop()->isRefreshing(); }));
  EXPECT_EQ(text("now_food_label"), "51");
}

TEST_F(CityEnergy, ThePopUpShowsTheNextPointAndTheWholeBar) {
  setEnergy(50, 120);
  ASSERT_NE(enterCity(), nullptr);
  engine::ui::Widget* area = engine::input::findWidget("button_panel");
  ASSERT_NE(area, nullptr);
  // The pop-up lives only as long as the finger is down, so the touch is begun and ended in
  // separate steps. A whole tap would have closed it before its labels could be read.
  ASSERT_TRUE(engine::input::touchBegan(area->getWorldCenter()));
  ASSERT_NE(shown("UIEnergyTime"), nullptr);
  EXPECT_EQ(text("next_energy_piont_time_label"), "00:02:00");
  EXPECT_EQ(text("all_energy_time_label"), "00:52:00");  // 120 + (60 - 50) x 300 s
  EXPECT_TRUE(engine::input::findWidget("show_panel")->isVisible());
  EXPECT_EQ(text("limit_energy_count_label"), "2");  // VIP 0 buys energy twice a day
  // Stopping half a second after a tick keeps the label check away from the moment the text
  // changes.
  pass(1.5);
  EXPECT_EQ(text("next_energy_piont_time_label"), "00:01:59");
  engine::input::touchEnded(area->getWorldCenter());
  EXPECT_EQ(shown("UIEnergyTime"), nullptr);
}

TEST_F(CityEnergy, AtTheLimitThePopUpSaysFull) {
  setEnergy(60, 0);
  ASSERT_NE(enterCity(), nullptr);
  engine::ui::Widget* area = engine::input::findWidget("button_panel");
  ASSERT_TRUE(engine::input::touchBegan(area->getWorldCenter()));
  ASSERT_NE(shown("UIEnergyTime"), nullptr);
  EXPECT_TRUE(shown("ok_panel")->isVisible());
  // shown() finds hidden nodes too, so both panels are looked up by name and told apart by their
  // visibility.
  EXPECT_FALSE(shown("show_panel")->isVisible());
  // A cancelled touch has to close the pop-up just as a lifted finger does, or it would stay open
  // with nothing left to end it.
  engine::input::touchCancelled();
  EXPECT_EQ(shown("UIEnergyTime"), nullptr);
}

TEST_F(CityTest, PurchasesUpToTheAllowanceOpenTheNoEnergyPrompt) {
  struct Case {
    int bought;
    bool prompt;
  };
  // The allowance is two a day, so the cases stand at it, above it and below it. With one purchase
  // made the buying window opens instead of the prompt.
  for (Case c : {Case{2, true}, Case{3, true}, Case{1, false}}) {
    SCOPED_TRACE(c.bought);
    edit([&](Json::Value& s) { s["buy_energy_count"] = c.bought; });
    ASSERT_NE(enterCity(), nullptr);
    ASSERT_TRUE(engine::input::tapWidget("food_Button"));
    EXPECT_EQ(shown("UINoEnergyPrompt") != nullptr, c.prompt);
    EXPECT_EQ(shown("UIPayEnergy") != nullptr, !c.prompt);
    if (c.prompt) EXPECT_TRUE(sceneShows("VIP等级不足，今日购买次数已用完"));
    // Leaving for the login scene makes the next round log in afresh and read the edited count,
    // with no window left over from this one.
    SceneManager::getInstance()->goLoginScene();
    frames(1);
  }
}

TEST_F(CityTest, BuyingEnergyTwiceQuicklySendsOnePurchase) {
  setEnergy(20, 100);
  ASSERT_NE(enterCity(), nullptr);
  ASSERT_TRUE(engine::input::tapWidget("food_Button"));
  frames(30);  // the window has popped in
  ASSERT_NE(shown("UIPayEnergy"), nullptr);
  EXPECT_EQ(text("diamond_count_label"), "50");
  EXPECT_EQ(text("energy_count_label"), "120");
  EXPECT_EQ(text("gold_count_label"), "2/2");
  // The balance is read from the server's store first, so the price is checked as a difference and
  // the test does not depend on how many diamonds a new account gets.
  const int diamonds = state()["diamond"].asInt();
  ASSERT_TRUE(engine::input::tapWidget("yes_button"));
  // No frame has run since the first tap, so the reply cannot have been handled and the refusal
  // comes from the button itself.
  EXPECT_FALSE(engine::input::tapWidget("yes_button")) << "latched until the reply";
  ASSERT_TRUE(settle());
  const Json::Value s = state();
  EXPECT_EQ(s["buy_energy_count"].asInt(), 1);
  EXPECT_EQ(s["diamond"].asInt(), diamonds - 50);
  // 20 + 120 = 140, well over the limit of 60: bought energy is not cut off at the limit. The
  // clock stands, so no timed point is mixed in.
  EXPECT_EQ(s["energy"].asInt(), 140);
  EXPECT_EQ(text("now_food_label"), "140");
  EXPECT_EQ(text("rmb_label"), std::to_string(diamonds - 50));
  // The label gives the purchases left over the daily allowance, so it goes down from 2/2 as the
  // stored count goes up.
  EXPECT_EQ(text("gold_count_label"), "1/2");
  EXPECT_TRUE(engine::input::tapWidget("yes_button")) << "free again after the reply";
  ASSERT_TRUE(settle());
  EXPECT_EQ(state()["buy_energy_count"].asInt(), 2);
}

// --- buildings ---------------------------------------------------------------

class CityBuildings : public CityTest {
 protected:
  // A stand-in for a screen another part of the game builds.
  static CityScreens::Factory window(const std::string& name, int* made) {
    // The name is copied into the factory, but the counter is reached through a pointer, so the
    // variable behind it must outlive each tap that can open the window.
    return [name, made] {
      ++*made;
      auto* node = engine::Node::create();
      node->setName(name);
      return node;
    };
  }
  // Taps the building and lets its tap animation finish.
  static bool tapBuilding(const std::string& name) {
    // The frames run whether or not the tap landed, and the result tells the caller which it was.
    // Without them a check would come before the screen opens, as that waits for the animation.
    const bool reached = engine::input::tapWidget(name);
    frames(30);
    return reached;
  }
};

TEST_F(CityBuildings, AClosedBuildingExplainsItselfAndAnOpenOnePushesItsScreen) {
  edit([](Json::Value& s) { s["user_level"] = 10; });
  int arenas = 0, trials = 0;
  cityScreens().pvp = window("arena stand-in", &arenas);
  cityScreens().heroTrial = window("trial stand-in", &trials);
  UIMain* main = enterCity();
  ASSERT_NE(main, nullptr);
  // The drag is longer than the 1024 pixels the city can scroll, so it ends at the edge wherever
  // it began.
  dragCity(-1200);  // to the right end
  // The city itself is the one entry on the stack, so a size of 2 later means one pushed screen.
  ASSERT_EQ(UIManager::getInstance()->getStackSize(), 1u);

  // the trial opens at level 25
  ASSERT_TRUE(tapBuilding("shilian_panel_5"));
  EXPECT_TRUE(sceneShows("战队等级25级开启英雄试炼"));
  EXPECT_EQ(trials, 0);
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), 1u);

  auto* audio = engine::AudioEngine::getInstance();
  audio->setCallRecording(true);
  // Clearing the log just before the tap makes its first entry the sound of this tap and not an
  // earlier one.
  audio->clearCallLog();
  // Tapped directly and not through tapBuilding, because the checks that follow look at the moment
  // between the tap and the end of its animation.
  ASSERT_TRUE(engine::input::tapWidget("pvp_panel_6"));
  ASSERT_FALSE(audio->getCallLog().empty());
  EXPECT_EQ(audio->getCallLog().front().path, "sound/building.mp3");
  EXPECT_EQ(main->getBuildingAnimation("pvp_panel_6")->getAnimation()->getCurrentMovementID(), "jh");
  EXPECT_EQ(arenas, 0) << "the screen waits for the tap animation";
  frames(30);
  EXPECT_EQ(arenas, 1);
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), 2u);
  engine::Node* arena = shown("arena stand-in");
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(arena->getParent()->getLocalZOrder(), 1);  // its stack container
  EXPECT_EQ(main->getBuildingAnimation("pvp_panel_6")->getAnimation()->getCurrentMovementID(), "dj");
}

TEST_F(CityBuildings, AScreenThatHasNotLandedIsLoggedAndTheCityStays) {
  cityScreens().email = nullptr;  // as a screen not built yet
  UIMain* main = enterCity();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(tapBuilding("system_maill_panel_10"));
  EXPECT_TRUE(log.contains("the mail could not be opened; staying in the city"));
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), 1u);
  // The building returns to the movement it has after a successful opening, so a missing screen
  // does not leave it stuck in its tap animation.
  EXPECT_EQ(main->getBuildingAnimation("system_maill_panel_10")->getAnimation()->getCurrentMovementID(),
            "dj");
}

TEST_F(CityBuildings, WindowsGoWhereTheirBuildingSays) {
  edit([](Json::Value& s) { s["user_level"] = 30; });
  int made = 0;
  cityScreens().rank = window("rank stand-in", &made);
  cityScreens().email = window("mail stand-in", &made);
  cityScreens().battleMap = window("map stand-in", &made);
  UIMain* main = enterCity();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(tapBuilding("rank_panel_8"));
  ASSERT_NE(shown("rank stand-in"), nullptr);
  EXPECT_EQ(shown("rank stand-in")->getParent()->getLocalZOrder(), 999);
  UIManager::getInstance()->popUI();
  frames(1);
  ASSERT_TRUE(tapBuilding("system_maill_panel_10"));
  engine::Node* mail = shown("mail stand-in");
  ASSERT_NE(mail, nullptr);
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), 1u) << "the mail is not stacked";
  EXPECT_EQ(mail->getParent()->getParent()->getLocalZOrder(), 999);  // window -> holder -> mask
  // The mail is not on the stack, so popUI would not be the way to close it. It is taken down
  // together with its mask, which would otherwise lie over the city.
  UIManager::getInstance()->closeUIWithMask(mail, false);
  dragCity(1200);  // to the left end
  ASSERT_TRUE(tapBuilding("fb_panel_2"));
  ASSERT_NE(shown("map stand-in"), nullptr);
  EXPECT_FALSE(main->getUserInfo()->isVisible()) << "the map hides the head info";
  // The three factories share one counter, so this also shows that no window was built twice.
  EXPECT_EQ(made, 3);
}

TEST_F(CityBuildings, TheDrawsAskTheServerClockFirstAndADoubleTapOpensOnce) {
  // The -1 keeps "never opened" apart from 0, which would mean the draw opened before the server's
  // time had arrived.
  int draws = 0, times = 0, timesAtOpening = -1;
  cityScreens().luckDraw = [&] {
    ++draws;
    // The order can only be seen from inside the factory. Once both have happened, the two
    // counters look the same whichever came first.
    timesAtOpening = times;
    return engine::Node::create();
  };
  NetHandlerManager::getInstance()->addHandler(new cityfx::Counting<HandlerGetSeverDateTime>(&times));
  ASSERT_NE(enterCity(), nullptr);
  ASSERT_TRUE(engine::input::tapWidget("choujiang_panel_11"));
  // The second tap does reach the building, unlike a latched button, so dropping it is left to the
  // city. It must cause neither a second time request nor a second window.
  ASSERT_TRUE(engine::input::tapWidget("choujiang_panel_11"));
  ASSERT_TRUE(waitFor([&] { return draws > 0; }));
  EXPECT_EQ(timesAtOpening, 1) << "opened on the server's time";
  ASSERT_TRUE(settle());
  // Gives the second tap's animation time to end, so a late second opening would still be counted.
  frames(30);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(times, 1);
}

TEST_F(CityBuildings, TheVipStoreStandsOnlyFromVipFour) {
  for (int vip : {3, 4}) {
    SCOPED_TRACE(vip);
    edit([&](Json::Value& s) { s["vip_level"] = vip; });
    UIMain* main = enterCity();
    ASSERT_NE(main, nullptr);
    // Below VIP 4 the building exists but is hidden, so it can be fetched in both rounds.
    EXPECT_EQ(main->getBuilding("vip_shoping_panel_9")->isVisible(), vip >= 4);
    SceneManager::getInstance()->goLoginScene();
    frames(1);
  }
}

TEST_F(CityBuildings, TheCityLayersScrollAtTheirOwnSpeed) {
  UIMain* main = enterCity();
  ASSERT_NE(main, nullptr);
  engine::ui::ScrollView* scroll = main->getScrollView();
  EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().width, 2048);
  EXPECT_NEAR(scroll->getInnerContainerPosition().x, -0.55f * 1024, 0.5f) << "starts at 55 %";
  auto worldX = [&](const char* building) {
    return main->getBuilding(building)->convertToWorldSpace(engine::Vec2(0, 0)).x;
  };
  const float near0 = worldX("rank_panel_8"), mid0 = worldX("pve_panel_12");
  dragCity(-200);
  // The distance is measured from the container and not assumed to be the 200 pixels dragged, so
  // the layers are compared with what really moved.
  const float moved = scroll->getInnerContainerPosition().x + 0.55f * 1024;
  // Without real movement both layer checks would pass trivially at zero.
  ASSERT_LT(moved, -50);
  EXPECT_NEAR(worldX("rank_panel_8") - near0, moved, 0.5f);
  // This building's layer follows at 0.6 of the city's speed: a move of -200 would shift it by
  // -120, while the near layer shifts by the full -200.
  EXPECT_NEAR(worldX("pve_panel_12") - mid0, moved * 0.6f, 0.5f);
  // the city and its parts lie where their layouts put them on the screen
  auto screenAt = [](const char* name) {
    return engine::input::findWidget(name)->convertToWorldSpace(engine::Vec2(0, 0));
  };
  // Only the first entry spells out its type, and the others take it from there. These positions
  // are read after the drag, so they also show that scrolling does not move them.
  for (auto [name, x, y] : {std::tuple<const char*, float, float>{"gold_Button", 456, 578},
                            {"touch_panel", 6, 500},
                            {"right_button_down", 956, 536},
                            {"city_ScrollView", 0, 0}}) {
    EXPECT_FLOAT_EQ(screenAt(name).x, x) << name;
    EXPECT_FLOAT_EQ(screenAt(name).y, y) << name;
  }
  for (const char* b : {"fb_panel_2", "pve_panel_12", "shop_panel_4"}) {
    ASSERT_NE(main->getBuildingAnimation(b), nullptr) << b;
    EXPECT_EQ(main->getBuildingAnimation(b)->getTag(), 10);
    EXPECT_EQ(main->getBuildingAnimation(b)->getLocalZOrder(), 1);
  }
}

// --- side menu and keys -----------------------------------------------------------

TEST_F(CityTest, TheSideMenuOpensClosesAndPushesItsWindows) {
  // an entry left empty tells so and opens nothing
  cityScreens().combine = nullptr;
  int heroes = 0;
  cityScreens().hero = [&heroes] {
    ++heroes;
    auto* node = engine::Node::create();
    node->setName("hero stand-in");
    return node;
  };
  UIMain* main = enterCity();
  ASSERT_NE(main, nullptr);
  UIComboBox* menu = main->getComboBox();
  EXPECT_FALSE(menu->isOpen());
  // The closed menu is squashed to zero height and not removed, which is why its buttons exist but
  // cannot be hit.
  EXPECT_FLOAT_EQ(menu->getMenuPanel()->getScaleY(), 0);
  EXPECT_FALSE(engine::input::tapWidget("city_right_1_button")) << "nothing to touch while closed";
  ASSERT_TRUE(engine::input::tapWidget("right_button_down"));
  frames(40);
  EXPECT_TRUE(menu->isOpen());
  EXPECT_FLOAT_EQ(menu->getMenuPanel()->getScaleY(), 1);
  ASSERT_TRUE(engine::input::tapWidget("city_right_3_button"));
  // The failed entry must leave the menu open, as the next tap needs another of its buttons.
  EXPECT_TRUE(log.contains("crafting could not be opened"));
  ASSERT_TRUE(engine::input::tapWidget("city_right_1_button"));
  EXPECT_EQ(heroes, 1);
  // Checked with no frame in between: opening a window shuts the menu immediately, whereas closing
  // it by its own button below is given 8 frames.
  EXPECT_FALSE(menu->isOpen()) << "closed at once";
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), 2u);
  EXPECT_FALSE(main->getUserInfo()->isVisible());
  UIManager::getInstance()->popUI();  // back in the city: the menu opens at once
  EXPECT_TRUE(menu->isOpen());
  ASSERT_TRUE(engine::input::tapWidget("right_button_down"));
  frames(8);
  EXPECT_FALSE(menu->isOpen());
}

TEST_F(CityTest, ExitKeysAskWhetherToLeaveUnlessBlocked) {
  UIMain* main = enterCity();
  ASSERT_NE(main, nullptr);
  // The desktop channel has no dialog of its own: the game asks, once the
  // channel has answered the key.
  auto askAndStay = [&] {
    // The dialog depends on an answer that arrives later, so it is awaited for up to three seconds
    // of wall time and not looked for at once.
    if (!waitFor([] { return VeltoExitCallBack::isDialogShown(); }, 3000)) return false;
    // The text is read before the dialog is dismissed. Choosing no then clears it, so the next key
    // starts without a dialog.
    const bool asked = sceneShows(VeltoExitCallBack::kExitText);
    engine::input::tapWidget("no_button");
    frames(1);
    return asked && !VeltoExitCallBack::isDialogShown();
  };
  // Nothing reaches the channel: no answer, no dialog.
  auto ignored = [&] {
    // Earlier keys have left answers in the log, so silence is judged by an unchanged count and
    // not by an empty log.
    const size_t answers = log.count("exit: on");
    frames(30);
    return log.count("exit: on") == answers && !VeltoExitCallBack::isDialogShown();
  };
  engine::input::pressKey(engine::KeyCode::KEY_MENU);
  EXPECT_TRUE(ignored());
  for (auto key : {engine::KeyCode::KEY_BACK, engine::KeyCode::KEY_ESCAPE, engine::KeyCode::KEY_BACKSPACE,
                   engine::KeyCode::KEY_RETURN}) {
    engine::input::pressKey(key);
    EXPECT_TRUE(askAndStay()) << static_cast<int>(key);
  }
  SceneManager::getInstance()->goGuideFightScene();
  frames(1);
  engine::input::pressKey(engine::KeyCode::KEY_BACK);
  EXPECT_TRUE(ignored()) << "not the city's key while a battle runs";
  SceneManager::getInstance()->goMainScene();
  frames(1);
  engine::input::pressKey(engine::KeyCode::KEY_BACK);
  EXPECT_TRUE(askAndStay());
  main->setExitBlocked(true);
  engine::input::pressKey(engine::KeyCode::KEY_BACK);
  EXPECT_TRUE(ignored());
}

// A chat window stand-in: the city slides it in and out by its handle.
class StandInChat : public engine::ui::Widget, public CityChatWindow {
 public:
  static StandInChat* create() {
    return engine::finishCreate(new StandInChat(), [](StandInChat* chat) {
      if (!chat->init()) return false;
      chat->setName("chat stand-in");
      chat->handle = engine::ui::Widget::create();
      chat->handle->setName("chat_handle");
      chat->handle->setContentSize(engine::Size(40, 80));
      // The handle is a child of the window and travels with it. At this place it can be tapped
      // both when the window is in and when it stands at its hidden position.
      chat->handle->setPosition(710, 250);
      chat->handle->setTouchEnabled(true);
      chat->addChild(chat->handle);
      return true;
    });
  }
  void chatWinVisible(int channel, bool visible) override {
    // The calls are kept in order as plain text, such as "1 shown", so a test can check the
    // number, the order and the content together.
    calls.push_back(std::to_string(channel) + (visible ? " shown" : " hidden"));
  }
  void addTouchShowEventCallFunc(ccWidgetTouchCallback callback) override {
    handle->addTouchEventListener(std::move(callback));
  }
  engine::ui::Widget* handle = nullptr;
  std::vector<std::string> calls;
};

TEST_F(CityTest, TheChatWindowSlidesInByItsHandleAndIsToldWhenItArrives) {
  StandInChat* chat = nullptr;
  // The city calls this while it is being built, so the test has its pointer to the window only
  // after enterCity.
  cityScreens().chatWindow = [&chat] { return chat = StandInChat::create(); };
  ASSERT_NE(enterCity(), nullptr);
  ASSERT_NE(chat, nullptr);
  EXPECT_FLOAT_EQ(chat->getPositionX(), UIMain::kChatHiddenX);
  ASSERT_TRUE(engine::input::tapWidget("chat_handle"));
  // Ten frames fall in the middle of the slide and twenty are enough to finish it, so the silence
  // is checked on the way and the call after arrival.
  frames(10);
  EXPECT_TRUE(chat->calls.empty()) << "told only when it has arrived";
  frames(10);
  EXPECT_FLOAT_EQ(chat->getPositionX(), 0);
  EXPECT_EQ(chat->calls, (std::vector<std::string>{"1 shown"}));
  ASSERT_TRUE(engine::input::tapWidget("chat_handle"));
  // No frame has run since the tap, so the notice must come before the window starts to move out.
  EXPECT_EQ(chat->calls.back(), "1 hidden") << "told at once when it leaves";
  frames(20);
  EXPECT_FLOAT_EQ(chat->getPositionX(), UIMain::kChatHiddenX);
}

}  // namespace
