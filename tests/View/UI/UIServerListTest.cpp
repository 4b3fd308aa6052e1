// The server chooser as the player opens it from the enter screen, over
// the server list the reference account service gives: what its buttons
// show, which servers get one, and what a tap chooses.
#include "View/UI/UIServerList.h"

#include <gtest/gtest.h>

#include <string>

#include "App/ServerLS.h"
#include "Data/Pool/KQPool.h"
#include "View/UI/LoginFixture.h"

namespace {

using loginfx::loginScreen;
using loginfx::shown;
using loginfx::text;

class ServerChooserTest : public ::testing::Test {
 protected:
  // Signs in with `count` servers listed and opens the chooser.
  void openWith(int count) {
    world.startAccounts(loginfx::servers(count, 40001));
    world.launch();
    ASSERT_TRUE(world.waitForEnterScreen());
    ASSERT_TRUE(engine::input::tapWidget("Button_13"));
    ASSERT_NE(chooser(), nullptr);
  }
  static engine::Node* chooser() { return engine::input::findWidget("UIServerList"); }
  // What the named button shows: "<name label> | <info label>".
  static std::string button(const std::string& name) {
    engine::ui::Widget* b = engine::input::findWidget(name);
    if (b == nullptr) return "<none>";
    auto label = [b](const char* child) {
      auto* t = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(b, child));
      return t ? t->getString() : std::string("<none>");
    };
    return label("server_name_label") + " | " + label("info_label");
  }

  engine::LogCapture log;
  loginfx::LoginWorld world;
};

TEST_F(ServerChooserTest, IdsFromZeroShowAsServersOneTwoThreeAndATapChoosesOne) {
  openWith(3);
  EXPECT_EQ(button("1_server_button"), "1 1服 | 状态1");
  EXPECT_EQ(button("2_server_button"), "2 2服 | 状态2");
  EXPECT_EQ(button("3_server_button"), "3 3服 | 状态3");
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(shown(std::to_string(i) + "_server_button")) << i;
  for (int i = 4; i <= UIServerList::kButtonCount; ++i) {
    EXPECT_FALSE(shown(std::to_string(i) + "_server_button")) << i;
  }
  EXPECT_FALSE(shown("top_button")) << "nobody entered a server yet";
  EXPECT_FALSE(shown("server_panel"));
  // The chooser covers the enter screen: its buttons cannot be reached.
  EXPECT_FALSE(engine::input::tapWidget("go_game_button"));

  ASSERT_TRUE(engine::input::tapWidget("2_server_button"));
  EXPECT_EQ(chooser(), nullptr);
  EXPECT_EQ(text("server_name_label"), "2 2服");
  EXPECT_EQ(loginScreen()->getChosenServerKey(), 2);
  EXPECT_EQ(NetManager::getInstance()->getServerPort(), 40002);
}

TEST_F(ServerChooserTest, TwelveServersGiveTenButtonsForTheTenLowestKeys) {
  openWith(12);
  for (int i = 1; i <= UIServerList::kButtonCount; ++i) {
    const std::string name = std::to_string(i) + "_server_button";
    EXPECT_TRUE(shown(name)) << name;
    EXPECT_EQ(engine::input::findWidget(name)->getTag(), i) << name;
  }
  EXPECT_EQ(engine::input::findWidget("11_server_button"), nullptr);
  EXPECT_TRUE(log.contains("12 servers listed, the first 10 are shown"));
  // The newest server is chosen, though it has no button.
  EXPECT_EQ(text("server_name_label"), "12 12服");
  ASSERT_TRUE(engine::input::tapWidget("10_server_button"));
  EXPECT_EQ(text("server_name_label"), "10 10服");
}

TEST_F(ServerChooserTest, TheTopButtonOffersTheServerThisPlayerEnteredLast) {
  world.startAccounts(loginfx::servers(3, 40001));
  world.launch();
  ASSERT_TRUE(world.waitForEnterScreen());
  ServerLS::saveLoginServerID(KQPool::getInstance()->sdkUserId, 1);
  ServerLS::saveLoginServerID("someone-else", 2);
  ASSERT_TRUE(engine::input::tapWidget("Button_13"));
  ASSERT_TRUE(shown("top_button"));
  EXPECT_EQ(button("top_button"), "1 1服 | 状态1");
  EXPECT_EQ(text("server_name_label"), "3 3服") << "the enter screen chose before the entry was made";
  ASSERT_TRUE(engine::input::tapWidget("top_button"));
  EXPECT_EQ(chooser(), nullptr);
  EXPECT_EQ(text("server_name_label"), "1 1服");
  EXPECT_EQ(NetManager::getInstance()->getServerPort(), 40001);
}

TEST_F(ServerChooserTest, ClosingTheChooserKeepsTheServerChosenAndItOpensOnce) {
  openWith(3);
  // The button under the chooser cannot open a second one.
  EXPECT_FALSE(engine::input::tapWidget("Button_13"));
  ASSERT_TRUE(engine::input::tapWidget("close_button"));
  EXPECT_EQ(chooser(), nullptr);
  EXPECT_EQ(text("server_name_label"), "3 3服");
  EXPECT_EQ(loginScreen()->getChosenServerKey(), 3);
  ASSERT_TRUE(engine::input::tapWidget("Button_13"));
  EXPECT_NE(chooser(), nullptr);
}

}  // namespace
