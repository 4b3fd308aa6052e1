// The window stack under GameLayer: push, pop, replace, back to the city,
// windows outside the stack with and without masks.
#include "View/Widget/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/GameLayer.h"
#include "App/GameLayerDelegates.h"
#include "View/Widget/UIMask.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"

namespace {

// Stands in for the main screen and records setComboBoxStretch() alone, the one call these tests
// check; the other overrides exist to satisfy the interface.
class SideMenu : public UIMainDelegate {
 public:
  // One entry per call, in order: true opens the side menu, false closes it.
  std::vector<bool> stretches;
  void setHeadInfoVisible(bool) override {}
  void setTopInfoVisible(bool) override {}
  void setComboBoxVisible(bool) override {}
  void setComboBoxStretch(bool out) override { stretches.push_back(out); }
  void refreshUserGold() override {}
  void refreshUserCoin() override {}
  void refreshUserEnergy() override {}
  void refreshUserHeadInfo() override {}
  void setChatWinVisible(bool) override {}
  void InitNewbeeLv(int) override {}
  void InitNewbeeThree() override {}
  void NewbeeLevel2() override {}
  void NewbeeLevelId(int) override {}
  void showVipShop() override {}
};

// Each test starts with the city window as the single stack entry, so expected stack sizes count
// it: one push gives 2.
class WindowStack : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->reset();
    engine::FileUtils::getInstance()->setSearchPaths({"velto"});
    GameLayer::reset();
    // The manager is a shared instance; entries left by an earlier test would spoil the stack
    // sizes.
    UIManager::getInstance()->clear();
    auto* scene = engine::Scene::create();
    scene->addChild(GameLayer::getInstance());
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->runFrames(1);
    GameLayer::getInstance()->setMainDelegate(&menu);
    city = window("city");
    ui()->pushUI(city, 0);
  }
  void TearDown() override {
    // The delegate is a plain pointer to a member of this fixture, so it is unset before the
    // fixture goes away.
    GameLayer::getInstance()->setMainDelegate(nullptr);
    UIManager::getInstance()->clear();
    GameLayer::reset();
    engine::Director::getInstance()->reset();
  }
  static UIManager* ui() { return UIManager::getInstance(); }
  static engine::Node* window(const std::string& name, int tag = engine::Node::INVALID_TAG) {
    auto* w = engine::Node::create();
    w->setName(name);
    w->setTag(tag);
    return w;
  }
  // The container pushUI made for `w`.
  static engine::Node* box(engine::Node* w) { return w->getParent(); }
  static bool onStack(engine::Node* w) {
    // Looks two levels up: window, container, GameLayer. This reads the node tree and not the
    // manager's own entries, so it stays true after clear(). It is false for a showUI() window,
    // whose direct parent is GameLayer.
    return box(w) != nullptr && box(w)->getParent() == GameLayer::getInstance();
  }

  // A member, so it exists before SetUp() and also catches what is logged there.
  engine::LogCapture capture;
  SideMenu menu;
  engine::Node* city = nullptr;
};

}  // namespace

TEST_F(WindowStack, PushWrapsTheWindowInAContainerWithAMaskUnderGameLayer) {
  engine::Node* map = window("map", 101);
  ui()->pushUI(map);
  engine::Node* container = box(map);
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->getParent(), GameLayer::getInstance());
  EXPECT_EQ(container->getLocalZOrder(), 1);
  EXPECT_EQ(container->getTag(), 101);
  // Inside the container the window sits at 1 and the mask at 0, so the mask is drawn behind its
  // window. The order passed to pushUI() goes to the container.
  EXPECT_EQ(map->getLocalZOrder(), 1);
  ASSERT_EQ(container->getChildrenCount(), 2u);
  EXPECT_NE(dynamic_cast<UIMask*>(container->getChildren()[0]), nullptr);
  EXPECT_EQ(container->getChildren()[0]->getLocalZOrder(), 0);
  EXPECT_EQ(container->getAnchorPoint().x, 0);
  EXPECT_EQ(container->getAnchorPoint().y, 0);
  EXPECT_TRUE(capture.contains("load pvrccz file cost time:"));
  EXPECT_EQ(box(city)->getLocalZOrder(), 0);
}

TEST_F(WindowStack, PushingHidesTheWindowBelowAndPoppingShowsItAgain) {
  engine::Node* a = window("a");
  engine::Node* b = window("b");
  ui()->pushUI(a);
  // Visibility is switched on the container, so a hidden window takes its mask with it.
  EXPECT_FALSE(box(city)->isVisible());
  ui()->pushUI(b, 999);
  EXPECT_FALSE(box(a)->isVisible());
  EXPECT_TRUE(box(b)->isVisible());
  EXPECT_EQ(box(b)->getLocalZOrder(), 999);
  EXPECT_EQ(ui()->getStackSize(), 3u);

  // Popping removes b from the tree; without this reference onStack(b) could read a freed node.
  engine::RefPtr<engine::Node> keepB(b);
  ui()->popUI();
  EXPECT_FALSE(onStack(b));
  EXPECT_TRUE(box(a)->isVisible());
  EXPECT_TRUE(menu.stretches.empty()) << "two entries left: the menu stays";
  ui()->popUI();
  EXPECT_TRUE(box(city)->isVisible());
  EXPECT_EQ(menu.stretches, (std::vector<bool>{true})) << "down to the city: the side menu opens";
  // "Empty" here means nothing above the bottom window: the city is still on the stack.
  EXPECT_TRUE(ui()->isUICacheEmpty());
}

TEST_F(WindowStack, AReplacingPushRemovesAReplaceableTopAndOnlyHidesOthers) {
  engine::Node* store = window("store");
  ui()->pushUI(store, 1, true);
  // Replacing takes two flags: the new window must ask for it and the window on top must have been
  // pushed with it. The city was pushed without.
  EXPECT_FALSE(box(city)->isVisible()) << "the city is not replaceable: hidden only";
  EXPECT_TRUE(onStack(city));

  engine::RefPtr<engine::Node> keepStore(store);
  engine::Node* other = window("other store");
  ui()->pushUI(other, 1, true);
  EXPECT_FALSE(onStack(store)) << "a replaceable window is replaced";
  // The city and the other store: the replaced window's entry is gone, not just its node.
  EXPECT_EQ(ui()->getStackSize(), 2u);

  engine::Node* plain = window("plain");
  ui()->pushUI(plain, 1, false);
  EXPECT_FALSE(box(other)->isVisible()) << "a plain push only hides, even a replaceable window";
  engine::Node* next = window("next");
  ui()->pushUI(next, 1, true);
  EXPECT_TRUE(onStack(plain)) << "a plain window is not replaced";
  EXPECT_FALSE(box(plain)->isVisible());
  // City, other store, plain and next: neither of the last two pushes removed anything.
  EXPECT_EQ(ui()->getStackSize(), 4u);
}

TEST_F(WindowStack, GoMainLayerReturnsToTheBottomWindowAndClosesTheSideMenu) {
  // Keeps the four windows alive after goMainLayer() drops them, for the onStack() checks.
  std::vector<engine::RefPtr<engine::Node>> windows;
  for (int i = 0; i < 4; ++i) {
    windows.emplace_back(window("w" + std::to_string(i)));
    ui()->pushUI(windows.back());
  }
  ui()->goMainLayer();
  EXPECT_EQ(ui()->getStackSize(), 1u);
  EXPECT_TRUE(box(city)->isVisible());
  for (auto& w : windows) EXPECT_FALSE(onStack(w));
  // A single false for four closed windows. Reaching the city through popUI() records true
  // instead, so the two ways down must not be swapped.
  EXPECT_EQ(menu.stretches, (std::vector<bool>{false}));
}

TEST_F(WindowStack, FindsPushedWindowsByTag) {
  engine::Node* map = window("map", 101);
  engine::Node* point = window("point", 102);
  ui()->pushUI(map);
  ui()->pushUI(point, 999);
  // The container carries the same tag as its window, yet the lookup must return the window.
  EXPECT_EQ(ui()->getPushUIByTag(101), map);
  EXPECT_EQ(ui()->getPushUIByTag(102), point);
  EXPECT_EQ(ui()->getPushUIByTag(103), nullptr);
  ui()->popUI();
  EXPECT_EQ(ui()->getPushUIByTag(102), nullptr);
}

TEST_F(WindowStack, AWindowAlreadyOnScreenIsNotPushedTwice) {
  engine::Node* map = window("map");
  ui()->pushUI(map);
  // The top of the stack is map itself, so a second push that hid the top before noticing the
  // repeat would leave map invisible.
  ui()->pushUI(map);
  ui()->pushUI(nullptr);
  EXPECT_EQ(ui()->getStackSize(), 2u);
  EXPECT_TRUE(box(map)->isVisible());
  EXPECT_TRUE(capture.contains("window \"map\" is already shown"));
}

TEST_F(WindowStack, AnEmptyStackIgnoresPopAndGoMainLayer) {
  ui()->clear();
  EXPECT_TRUE(onStack(city)) << "clear forgets entries without touching nodes";
  EXPECT_TRUE(ui()->isUICacheEmpty());
  // With no entries left, neither call may reach the side menu or bring the stack size below zero.
  ui()->popUI();
  ui()->goMainLayer();
  EXPECT_TRUE(menu.stretches.empty());
  EXPECT_EQ(ui()->getStackSize(), 0u);
}

TEST_F(WindowStack, ShowsAndClosesWindowsOutsideTheStack) {
  engine::Node* tip = window("tip");
  ui()->showUI(tip, 999);
  EXPECT_EQ(tip->getParent(), GameLayer::getInstance());
  EXPECT_EQ(tip->getLocalZOrder(), 999);
  EXPECT_EQ(ui()->getStackSize(), 1u);
  ui()->closeUI(tip);
  // Searches by name because no reference to tip is held; closing may have freed it.
  EXPECT_EQ(GameLayer::getInstance()->getChildByName("tip"), nullptr);
  ui()->closeUI(nullptr);

  engine::Node* plain = window("plain");
  ui()->showUIWithMask(plain, 999, false);
  // With a mask the nesting is GameLayer, mask, an inner node, then the window, so the mask is two
  // levels up and carries the order 999.
  engine::Node* mask = plain->getParent()->getParent();
  ASSERT_NE(dynamic_cast<UIMask*>(mask), nullptr);
  EXPECT_EQ(mask->getParent(), GameLayer::getInstance());
  EXPECT_EQ(mask->getLocalZOrder(), 999);
  ui()->closeUIWithMask(plain, false);
  EXPECT_EQ(mask->getParent(), nullptr);

  engine::Node* animated = window("animated");
  ui()->showUIWithMask(animated, 999, true);
  // Held because frames run before the last check, and the mask is released when the animation
  // ends.
  engine::RefPtr<engine::Node> animatedMask(animated->getParent()->getParent());
  EXPECT_EQ(animatedMask->getParent(), GameLayer::getInstance());
  ui()->closeUIWithMask(animated, true);
  engine::Director::getInstance()->runFrames(20);
  EXPECT_EQ(animatedMask->getParent(), GameLayer::getInstance()) << "closing animation still running";
  // Attached after 20 frames and gone after 23, so the closing animation lasts a little over a
  // third of a second at 60 frames a second.
  engine::Director::getInstance()->runFrames(3);
  EXPECT_EQ(animatedMask->getParent(), nullptr);
  ui()->closeUIWithMask(nullptr, true);
}
