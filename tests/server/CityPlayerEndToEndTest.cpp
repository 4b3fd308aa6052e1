// The player's own windows in the city against the reference server: the
// head info, the player window with its nickname dialog, head chooser and
// music switch, the first nickname, and the level-up window after a battle
// reward, played through the input API.
#include <gtest/gtest.h>

#include "App/BaseScene.h"
#include "CityFixture.h"
#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/AccountActions.h"
#include "Net/NetSocket/Actions/HeroActions.h"
#include "Net/NetSocket/SessionManager.h"
#include "Sound/SoundManager.h"
#include "View/UI/UISelectHeadImg.h"
#include "View/UI/UISetUserInfo.h"
#include "View/UI/UISetUserNickName.h"
#include "View/UI/UIUseLevelAdd.h"
#include "View/UI/UIUserInfo.h"
#include "View/Widget/MsgTips.h"
#include "engine/ui/TextField.h"

namespace {

using cityfx::CityTest;
using cityfx::sent;
using cityfx::tapIn;
using cityfx::textIn;

// Both helpers need a city that has been entered. openPlayerWindow gives null when the head info
// can't be tapped or the window doesn't show, so the tests check its result or the first tap
// inside it.
class PlayerWindow : public CityTest {
 protected:
  // Opens the player window from the head info; the window.
  engine::Node* openPlayerWindow() {
    if (!engine::input::tapWidget("touch_panel")) return nullptr;
    frames(30);  // popped in
    return shown("UISetUserInfo");
  }
  // Lets a toast fade so that the next one can show.
  static void toastGone() {
    // The wait is bounded and its result is dropped: a toast that stays longer does not fail the
    // test here.
    waitFor([] { return !MsgTips::getInstance()->isShowing(); }, 5000);
  }
};

// The level and VIP values are put into the saved state before login, then read back from two
// places: the head info in the city and the player window. VIP level 2 must show the VIP panel and
// hide its counterpart.
TEST_F(PlayerWindow, ShowsThePlayersAccountLevelAndExperience) {
  edit([](Json::Value& s) {
    s["user_level"] = 3;
    s["user_exp"] = 40;
    s["vip_level"] = 2;
  });
  ASSERT_NE(enterCity(), nullptr);
  EXPECT_TRUE(shown("vip_panel")->isVisible());
  EXPECT_FALSE(shown("not_vip_panel")->isVisible());
  // The head info and the player window both have a label called user_name_label, so the text is
  // looked up below a given root and not in the whole scene.
  EXPECT_EQ(textIn(shown("UIUserInfo"), "user_name_label"), "阿丽丝");
  engine::Node* window = openPlayerWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(textIn(window, "user_name_label"), "阿丽丝");
  EXPECT_EQ(textIn(window, "user_id_label"), "alice");
  EXPECT_EQ(textIn(window, "vip_level_label"), "2");
  EXPECT_EQ(textIn(window, "user_level_label"), "3");
  EXPECT_EQ(textIn(window, "user_exp_label"), "40");
  EXPECT_EQ(textIn(window, "user_exp_up_label"), "135");      // user_level 3: need_experience
  EXPECT_EQ(textIn(window, "user_level_limit_label"), "13");  // and hero_level
  ASSERT_TRUE(tapIn(window, "close_button"));
  frames(30);
  EXPECT_EQ(shown("UISetUserInfo"), nullptr);
}

TEST_F(PlayerWindow, NicknamesOfMoreThanFourBytesAreSent) {
  struct Case {
    const char* name;
    bool sent;
  };
  // The limit counts bytes, not characters. "abcd" has 4 bytes and is refused, "abcde" has 5 and
  // passes, and the two Chinese characters pass because UTF-8 takes 3 bytes for each, 6 in all.
  const Case cases[] = {{"abcd", false}, {"abcde", true}, {"中文", true}};
  ASSERT_NE(enterCity(), nullptr);
  engine::Node* window = openPlayerWindow();
  ASSERT_NE(window, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The name is read again in each round, since an accepted case changes it for the cases after
    // it.
    const std::string before = state()["nickname"].asString();
    ASSERT_TRUE(tapIn(window, "change_name_button"));
    frames(30);
    engine::Node* dialog = shown("UISetUserNickName");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(engine::input::typeText("Text_Field", c.name));
    ASSERT_TRUE(engine::input::tapWidget("yes_button"));
    ASSERT_TRUE(settle());
    frames(30);
    if (c.sent) {
      EXPECT_EQ(state()["nickname"].asString(), c.name);
      // An accepted name has to reach four places besides the request: the server's state, the
      // client's user pool, the open player window and the head info behind it.
      EXPECT_EQ(UserPool::getInstance()->nickname, c.name);
      EXPECT_EQ(textIn(window, "user_name_label"), c.name);
      EXPECT_EQ(textIn(shown("UIUserInfo"), "user_name_label"), c.name);
      EXPECT_EQ(shown("UISetUserNickName"), nullptr) << "closed on success";
    } else {
      EXPECT_TRUE(sceneShows("昵称太短，请重新输入"));
      EXPECT_EQ(state()["nickname"].asString(), before);
      // Comparing with the earlier pointer shows that the same dialog stayed open. It has to be
      // closed by hand here, or the next round would start with it still on the screen.
      ASSERT_EQ(shown("UISetUserNickName"), dialog);
      ASSERT_TRUE(tapIn(dialog, "no_button"));
      frames(30);
    }
    toastGone();
  }
  // Three names were entered but two requests went out, so the short name was refused on the
  // client without asking the server.
  EXPECT_EQ(sent(log, "user.modify_nickname"), 2u);
}

// This refusal comes from the server, not from the length check: the name is long enough but
// belongs to a second account. The test follows the dialog through the latch, the tip and a
// second, successful try.
TEST_F(PlayerWindow, ATakenNicknameShowsItsTipAndKeepsTheDialog) {
  ASSERT_EQ(call(*service, "user.register", credentials("bob", "secret1"))["status"].asInt(), 0);
  // The name is written straight into the other account's state, so the count of rename requests
  // further down covers the player's own taps and nothing else.
  edit([](Json::Value& s) { s["nickname"] = "鲍勃大王"; }, "bob");
  ASSERT_NE(enterCity(), nullptr);
  engine::Node* window = openPlayerWindow();
  ASSERT_TRUE(tapIn(window, "change_name_button"));
  frames(30);
  ASSERT_TRUE(engine::input::typeText("Text_Field", "鲍勃大王"));
  ASSERT_TRUE(engine::input::tapWidget("yes_button"));
  // This tap must come before settle, because the reply frees the button again. The request count
  // of 1 below confirms that the second tap sent nothing.
  EXPECT_FALSE(engine::input::tapWidget("yes_button")) << "latched until the reply";
  ASSERT_TRUE(settle());
  EXPECT_TRUE(sceneShows("昵称重复"));
  EXPECT_NE(shown("UISetUserNickName"), nullptr);
  EXPECT_EQ(state()["nickname"].asString(), "阿丽丝");
  EXPECT_EQ(sent(log, "user.modify_nickname"), 1u);
  toastGone();
  auto* field = dynamic_cast<engine::ui::TextField*>(shown("Text_Field"));
  ASSERT_NE(field, nullptr);
  field->setString("");  // the player clears the field
  ASSERT_TRUE(engine::input::typeText("Text_Field", "又一个名字"));
  EXPECT_TRUE(engine::input::tapWidget("yes_button")) << "free again after the refusal";
  ASSERT_TRUE(settle());
  EXPECT_EQ(state()["nickname"].asString(), "又一个名字");
}

TEST_F(PlayerWindow, TheRandomButtonFillsInANickname) {
  ASSERT_NE(enterCity(), nullptr);
  engine::Node* window = openPlayerWindow();
  ASSERT_TRUE(tapIn(window, "change_name_button"));
  frames(30);
  engine::Node* dialog = shown("UISetUserNickName");
  ASSERT_NE(dialog, nullptr);
  // The player window has a button of the same name that opens this dialog, so the tap is limited
  // to the dialog's own children.
  ASSERT_TRUE(tapIn(dialog, "change_name_button"));
  auto* field = dynamic_cast<engine::ui::TextField*>(shown("Text_Field"));
  ASSERT_NE(field, nullptr);
  // The generator can be asked again for comparison because its names follow the clock, which does
  // not move between the two draws.
  EXPECT_EQ(field->getString(), LogicHelper::getInstance()->getRandomNick());
  // The filled-in name must be longer than the longest refused length, or the dialog would turn
  // down its own suggestion.
  EXPECT_GT(field->getString().size(), UISetUserNickName::kShortestRefused);
}

// --- first nickname ---------------------------------------------------------------

class FirstNickname : public CityTest {
 protected:
  // The base set-up runs first because edit needs the service and the account it prepares. With
  // the nickname emptied, entering the city makes the client pick a name by itself; the tests know
  // its first choice in advance through the member first.
  void SetUp() override {
    CityTest::SetUp();
    edit([](Json::Value& s) { s["nickname"] = ""; });
    // the clock stands: every draw in this test gives the same name
    first = LogicHelper::getInstance()->getRandomNick();
    ASSERT_FALSE(first.empty());
  }
  // Registers taker1, taker2 and so on, one account for each name, and writes the names directly
  // into their states. No rename request is involved, so the tests can count the client's own
  // attempts.
  void takeNames(std::initializer_list<std::string> names) {
    int n = 0;
    for (const std::string& name : names) {
      const std::string user = "taker" + std::to_string(++n);
      ASSERT_EQ(call(*service, "user.register", credentials(user, "secret1"))["status"].asInt(), 0);
      edit([&](Json::Value& s) { s["nickname"] = name; }, user);
    }
  }
  std::string first;
};

TEST_F(FirstNickname, ATakenNameIsRetriedAndTheFreeOneShown) {
  takeNames({first});
  ASSERT_NE(enterCity(), nullptr);
  // The final name is read from the server and then compared with the pool and the head info, so
  // the test does not depend on how the retry forms its name.
  const std::string name = state()["nickname"].asString();
  EXPECT_FALSE(name.empty());
  EXPECT_NE(name, first);
  EXPECT_EQ(UserPool::getInstance()->nickname, name);
  EXPECT_EQ(textIn(shown("UIUserInfo"), "user_name_label"), name);
  EXPECT_FALSE(sceneShows("昵称重复")) << "the retry needs no tip";
  // One request for the taken name and one for the free one.
  EXPECT_EQ(sent(log, "user.modify_nickname"), 2u);
}

TEST_F(FirstNickname, RetriesStopAfterFiveTakenNames) {
  // The first choice and its variants with the suffixes 2 to 6 are all taken. Any try outside this
  // set would find a free name and be saved, so an empty nickname at the end shows that each of
  // the five tries hit a taken one. The sixth name keeps a surplus try from succeeding.
  takeNames({first, first + "2", first + "3", first + "4", first + "5", first + "6"});
  ASSERT_NE(enterCity(), nullptr);
  EXPECT_EQ(sent(log, "user.modify_nickname"), static_cast<size_t>(UIMain::kFirstNickAttempts));
  EXPECT_TRUE(log.contains("no free nickname after 5 tries"));
  EXPECT_EQ(state()["nickname"].asString(), "");
  EXPECT_FALSE(sceneShows("昵称重复"));
}

TEST_F(FirstNickname, ADeadSessionStillLeadsBackToTheLoginScene) {
  ASSERT_TRUE(login());
  // The login is genuine, but its session id is then replaced by one the server did not hand out,
  // so the next request fails on the session and not on the name.
  SessionManager::getInstance()->setSessionID("0123456789abcdef0123456789abcdef");
  // The scene is changed directly, without enterCity, because the city is not expected to stay:
  // the failed session must lead back to the login scene.
  SceneManager::getInstance()->goMainScene();
  frames(1);
  ASSERT_TRUE(
      waitFor([] { return dynamic_cast<LoginScene*>(engine::Director::getInstance()->getRunningScene()); }));
  // Anything still under way has to finish before the requests are counted, or a late retry could
  // be missed.
  ASSERT_TRUE(settle());
  EXPECT_EQ(sent(log, "user.modify_nickname"), 1u) << "no retry on status 5";
}

// --- head chooser and music -----------------------------------------------------------

TEST_F(PlayerWindow, TheHeadChooserOffersStandardAndColourfulHeroHeadsAndSetsOne) {
  // Three heroes are added as copies of hero 6 with a new id and colour, so their other fields
  // stay valid. Their colours lie on both sides of the limit: 43 with colour 6 and 21 with colour
  // 7 are offered as heads, 3 with colour 5 is not.
  edit([](Json::Value& s) {
    for (auto [id, colour] : {std::pair<int, int>{43, 6}, {21, 7}, {3, 5}}) {
      Json::Value hero = s["heros"]["6"];
      hero["id"] = id;
      hero["color"] = colour;
      s["heros"][std::to_string(id)] = hero;
    }
  });
  int replies = 0;
  // The counting handler goes in before the city is entered. It lets the test count replies, where
  // the state alone could not tell one change from two.
  NetHandlerManager::getInstance()->addHandler(new cityfx::Counting<HandlerNetModifyHeadImg>(&replies));
  ASSERT_NE(enterCity(), nullptr);
  // The list comes in ascending id order, although 43 was added before 21.
  EXPECT_EQ(UISelectHeadImg::heroHeads(), (std::vector<int>{21, 43}));
  engine::Node* window = openPlayerWindow();
  ASSERT_TRUE(tapIn(window, "change_head_button"));
  engine::Node* chooser = shown("UISelectHeadImg");
  ASSERT_NE(chooser, nullptr);
  for (int id : {1, 5, 10, 17, 21, 43})
    EXPECT_NE(chooser->findChildByName("head_" + std::to_string(id)), nullptr) << id;
  EXPECT_EQ(chooser->findChildByName("head_3"), nullptr);
  auto* head5 = dynamic_cast<engine::ui::Widget*>(chooser->findChildByName("head_5"));
  auto* head10 = dynamic_cast<engine::ui::Widget*>(chooser->findChildByName("head_10"));
  // Head 10 comes five places after head 5, so with five heads to a row both would share a column
  // if the list started at the same slot; the expected 100 says that head 10 stands one column
  // further right.
  EXPECT_FLOAT_EQ(head10->getPositionX() - head5->getPositionX(), 100) << "five heads of 100 per row";
  ASSERT_TRUE(engine::input::tapWidget("head_5"));
  // The widget accepts this tap, unlike the latched button of the nickname dialog; it is the
  // chooser that drops it. One reply and avatar 5 below show that the second choice had no effect.
  EXPECT_TRUE(engine::input::tapWidget("head_10"));  // before the reply: ignored
  ASSERT_TRUE(settle());
  frames(2);
  EXPECT_EQ(replies, 1);
  EXPECT_EQ(state()["avatar"].asString(), "5");
  EXPECT_EQ(UserPool::getInstance()->avatar, "5");
  EXPECT_EQ(shown("UISelectHeadImg"), nullptr) << "closed on success";
}

TEST_F(PlayerWindow, TheMusicSwitchFollowsAndSetsTheSoundManager) {
  ASSERT_NE(enterCity(), nullptr);
  engine::Node* window = openPlayerWindow();
  ASSERT_NE(window, nullptr);
  // The lambda captures the window variable by reference, so after the window is closed and opened
  // again it looks into the new one. A widget that isn't found counts as not visible.
  auto visible = [&](const char* name) {
    engine::ui::Widget* w = engine::ui::Helper::seekWidgetByName(window, name);
    return w && w->isVisible();
  };
  EXPECT_TRUE(visible("voice_open_label_0"));
  EXPECT_FALSE(visible("voice_closed_label_0"));
  ASSERT_TRUE(tapIn(window, "closed_voice_button_0"));
  EXPECT_FALSE(SoundManager::getInstance()->isMusicOpen());
  EXPECT_TRUE(visible("voice_closed_label_0"));
  ASSERT_TRUE(tapIn(window, "close_button"));
  frames(30);
  // The second window is built from scratch, so the closed label can only come from the sound
  // manager and not from the first window's own state.
  window = openPlayerWindow();  // opens showing the sound manager's state
  EXPECT_TRUE(visible("voice_closed_label_0"));
  // Turning the music on again also leaves the shared sound manager as the test found it.
  ASSERT_TRUE(tapIn(window, "open_voice_button_0"));
  EXPECT_TRUE(SoundManager::getInstance()->isMusicOpen());
  EXPECT_TRUE(visible("voice_open_label_0"));
}

TEST_F(PlayerWindow, TheSignInButtonAsksTheTimeOnceForADoubleTap) {
  int times = 0;
  NetHandlerManager::getInstance()->addHandler(new cityfx::Counting<HandlerGetSeverDateTime>(&times));
  UIMain* main = enterCity();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(engine::input::tapWidget("login_icon_button"));
  // The busy flag is raised by the tap itself, before any reply, and that is what makes the second
  // tap harmless.
  EXPECT_TRUE(main->getUserInfo()->isBusy());
  // The result of this tap is left unchecked; what matters is that one time request is answered in
  // total.
  engine::input::tapWidget("login_icon_button");
  ASSERT_TRUE(settle());
  frames(2);
  EXPECT_EQ(times, 1);
  EXPECT_FALSE(main->getUserInfo()->isBusy());
  EXPECT_NE(shown("login_root"), nullptr) << "the sign-in window";
}

// --- level-up --------------------------------------------------------------------------

TEST_F(CityTest, ABattleRewardThatRaisesTwoLevelsShowsTheLevelUpWindowOnce) {
  // The player starts at level 1 with enough energy for all sweeps, 15 x 6 = 90 out of 200, and
  // with the check point already cleared.
  edit([](Json::Value& s) {
    s["user_level"] = 1;
    s["user_exp"] = 30;
    s["energy"] = 200;
    s["vip_level"] = 1;  // sweeping is a VIP right
    Json::Value& level = s["check_point"]["normal"]["1001"];
    level["id"] = 1001;
    level["star"] = 3;
    level["count"] = 0;
  });
  ASSERT_NE(enterCity(), nullptr);
  // 15 sweeps of 6 energy, each rewarding 6 experience: 30 + 90, levels 1 -> 3
  bool done = false;
  NetEndBattle sweep;
  // The callback writes to a local variable, so the test has to stay in this scope until the reply
  // has set it.
  sweep.addCallFunc([&] { done = true; });
  sweep.doEndBattle(1001, {6}, true, 3, 15);
  ASSERT_TRUE(waitFor([&] { return done; }));
  ASSERT_EQ(state()["user_level"].asInt(), 3);
  // The reply alone does not put the window on the screen; the scene gets a second of running time
  // to open it.
  pass(1);
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  // Collects the level-up windows of the whole scene by walking the tree, since a lookup by name
  // could not tell one window from two. The inner walk is a std::function because it has to call
  // itself. Each call builds a fresh list, so the lambda can be used again after the window
  // closes.
  auto windows = [&] {
    std::vector<UIUseLevelAdd*> found;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
      if (auto* w = dynamic_cast<UIUseLevelAdd*>(n)) found.push_back(w);
      for (engine::Node* c : n->getChildren()) walk(c);
    };
    walk(scene);
    return found;
  };
  ASSERT_EQ(windows().size(), 1u);
  UIUseLevelAdd* window = windows()[0];
  // The order is set two levels above the window, on its parent's parent.
  EXPECT_EQ(window->getParent()->getParent()->getLocalZOrder(), 1000);
  EXPECT_EQ(textIn(window, "old_level_label"), "1");
  EXPECT_EQ(textIn(window, "new_level_label"), "3");
  const int energy = state()["energy"].asInt();  // 200 - 90 + 10 + 10
  // The sweeps leave 200 - 90 = 110, and the two levels gained add 10 each. The window's old
  // energy is therefore the new one less both grants, 130 - 20 = 110, and not the 200 from before
  // the sweeps.
  EXPECT_EQ(energy, 130);
  EXPECT_EQ(textIn(window, "new_energy_label"), "130");
  EXPECT_EQ(textIn(window, "old_energy_label"), "110") << "the add_energy of levels 2 and 3 only";
  // The limits are those of the level left and the level reached, 60 for level 1 and 64 for level
  // 3; level 2 in between does not appear.
  EXPECT_EQ(textIn(window, "old_energy_limit_label"), "60");
  EXPECT_EQ(textIn(window, "new_energy_limit_label"), "64");
  EXPECT_EQ(textIn(window, "new_hero_level_label"), "13");
  EXPECT_EQ(textIn(window, "info_1"), "英雄等级上限提升至13级");
  // A second window would need time to open, so the scene runs on before the count is repeated.
  pass(3);
  EXPECT_EQ(windows().size(), 1u) << "shown once";
  ASSERT_TRUE(tapIn(window, "close_button"));
  frames(30);
  EXPECT_TRUE(windows().empty());
}

}  // namespace
