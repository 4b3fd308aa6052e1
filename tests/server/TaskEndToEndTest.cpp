// The task window against the reference server: the list as the pools
// read it (finished on top, chains that ended show nothing), a claim paid
// once on both sides, a reply that finds its window gone, and the guide's
// task tour leading into the window.
#include <gtest/gtest.h>

#include <tuple>

#include "Data/Pool/TaskPool.h"
#include "Data/Pool/UserPool.h"
#include "RewardScreensFixture.h"
#include "View/UI/UIFinishTask.h"
#include "View/UI/UINewBee.h"
#include "View/UI/UITask.h"
#include "engine/ui/ScrollView.h"

namespace {

class TaskEndToEnd : public rewardfx::ScreenTest {
 protected:
  // Heroes 1, 2 and 3 besides the starting one; check point 1001 passed;
  // player level 10.
  void prepare() {
    edit([](Json::Value& s) {
      for (const char* id : {"1", "2", "3"}) {
        Json::Value hero = s["heros"]["6"];
        hero["id"] = std::atoi(id);
        s["heros"][id] = hero;
      }
      // as the battle that passed it left the task
      s["check_point"]["normal"]["1001"] = parseJson(R"({"id": 1001, "star": 3, "count": 1})");
      s["task_rewards"]["check_point"]["normal"]["done_count"] = 1;
      s["user_level"] = 10;
    });
  }
  UITask* open() {
    UITask* window = UITask::create();
    if (window == nullptr) return nullptr;
    window->showSelf();
    frames(30);  // the opening animation
    return window;
  }
  // (kind, task id, finished) of each cell, top first
  using Cell = std::tuple<int, int, bool>;
  static std::vector<Cell> cells(UITask* window) {
    std::vector<Cell> out;
    for (UITaskCell* c : window->getCellsInListOrder())
      out.emplace_back(c->getKind(), c->getTaskId(), c->isFinished());
    return out;
  }
  static UITaskCell* cellOf(UITask* window, enum_Task_Type kind) {
    for (UITaskCell* c : window->getCellsInListOrder()) {
      if (c->getKind() == kind) return c;
    }
    return nullptr;
  }
  static engine::ui::Widget* touchArea(UITaskCell* cell) { return find(cell, "image_task_alone"); }
};

TEST_F(TaskEndToEnd, FinishedTasksComeFirstTheLaterAboveTheEarlier) {
  prepare();
  ASSERT_TRUE(enterCity());
  UITask* window = open();
  ASSERT_NE(window, nullptr);
  // inserted normal (done), hard, colour, count (done), level (done): each
  // finished one went on top
  const std::vector<Cell> expected = {{kTaskUserLevel, 5, true},
                                      {kTaskHeroCount, 3, true},
                                      {kTaskNormalCheckPoint, 1001, true},
                                      {kTaskHardCheckPoint, 2001, false},
                                      {kTaskHeroColor, 1, false}};
  EXPECT_EQ(cells(window), expected);
  UITaskCell* normal = cellOf(window, kTaskNormalCheckPoint);
  ASSERT_NE(normal, nullptr);
  EXPECT_TRUE(visible(normal, "ok_image"));
  EXPECT_FALSE(visible(normal, "task_count_label"));
  EXPECT_EQ(text(normal, "task_name_label"), "征战：落霞村");
  UITaskCell* colour = cellOf(window, kTaskHeroColor);
  EXPECT_EQ(text(colour, "task_count_label"), "0/1") << "no hero at colour 2 yet";
  EXPECT_FALSE(visible(colour, "ok_image"));
  EXPECT_EQ(text(cellOf(window, kTaskHardCheckPoint), "task_count_label"), "0/1");
  EXPECT_EQ(GameLayer::getInstance()->getTaskDelegate(), window);
}

TEST_F(TaskEndToEnd, AClaimPaysOnceOnBothSidesAndTheNextTaskTakesItsPlace) {
  prepare();
  ASSERT_TRUE(enterCity());
  UITask* window = open();
  ASSERT_NE(window, nullptr);
  const int golds = state()["golds"].asInt();
  UITaskCell* normal = cellOf(window, kTaskNormalCheckPoint);
  engine::ui::Widget* area = touchArea(normal);
  // two taps before the reply: the cell is latched after the first
  ASSERT_TRUE(tap(area));
  EXPECT_TRUE(normal->isBusy());
  tap(area);
  ASSERT_TRUE(settle());
  frames(30);
  EXPECT_EQ(state()["golds"].asInt(), golds + 500);
  EXPECT_EQ(UserPool::getInstance()->golds, golds + 500);
  EXPECT_EQ(state()["task_rewards"]["check_point"]["normal"]["check_point_id"].asInt(), 1002);
  engine::ui::Widget* reward = find(GameLayer::getInstance(), "task_ok_root");
  ASSERT_NE(reward, nullptr) << "the reward window";
  EXPECT_EQ(text(reward, "task_name_label"), "征战：落霞村");
  EXPECT_EQ(text(find(reward, "1_panel"), "reward_count_label"), "500");
  EXPECT_FALSE(visible(reward, "2_panel"));
  // the list was rebuilt: task 1002 waits, its check point not passed
  UITaskCell* next = cellOf(window, kTaskNormalCheckPoint);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->getTaskId(), 1002);
  EXPECT_FALSE(next->isFinished());
  EXPECT_EQ(text(next, "task_count_label"), "0/1");

  // the reward window's ok button closes it
  ASSERT_TRUE(tap(find(reward, "ok_button")));
  frames(30);
  EXPECT_EQ(find(GameLayer::getInstance(), "task_ok_root"), nullptr);
  // an unfinished task only tells so and sends nothing
  const size_t requests = NetManager::getInstance()->queuedRequestCount();
  tap(touchArea(next));
  EXPECT_FALSE(next->isBusy());
  EXPECT_EQ(NetManager::getInstance()->queuedRequestCount(), requests);
  EXPECT_FALSE(NetManager::getInstance()->isRequestInFlight());
  EXPECT_TRUE(sceneShows("任务尚未完成"));
  EXPECT_EQ(state()["golds"].asInt(), golds + 500);
}

TEST_F(TaskEndToEnd, AChainWhoseNextTaskIsNoneShowsNoCell) {
  prepare();
  edit([](Json::Value& s) {
    s["task_rewards"]["user_level"] = 40;  // the last of its chain, claimed
    s["task_rewards"]["check_point"]["normal"] =
        parseJson(R"({"check_point_id": 1016, "done_count": 1, "get_reward": true, "max_count": 1})");
  });
  ASSERT_TRUE(enterCity());
  UITask* window = open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(cellOf(window, kTaskUserLevel), nullptr);
  EXPECT_EQ(cellOf(window, kTaskNormalCheckPoint), nullptr);
  EXPECT_EQ(window->getCellsInListOrder().size(), 3u);
}

TEST_F(TaskEndToEnd, AReplyAfterTheWindowHasGoneOnlyRefreshesTheCity) {
  prepare();
  ASSERT_TRUE(enterCity());
  rewardfx::CapturingProxy& server = useProxy();
  UITask* window = open();
  ASSERT_NE(window, nullptr);
  const int golds = state()["golds"].asInt();
  server.hold(true);
  ASSERT_TRUE(tap(touchArea(cellOf(window, kTaskNormalCheckPoint))));
  ASSERT_TRUE(waitFor([&] { return server.arrived() == 1; }));
  // the window closes while the claim waits, and is freed
  ASSERT_TRUE(tap(find(window, "close_button")));
  frames(30);
  EXPECT_EQ(GameLayer::getInstance()->getTaskDelegate(), nullptr);
  frames(2);
  server.hold(false);
  ASSERT_TRUE(settle());
  frames(5);
  EXPECT_EQ(UserPool::getInstance()->golds, golds + 500);
  EXPECT_EQ(state()["golds"].asInt(), golds + 500);
  EXPECT_EQ(find(GameLayer::getInstance(), "task_ok_root"), nullptr) << "no reward for a closed window";
}

TEST_F(TaskEndToEnd, TheGuidesTaskTourEndsInTheTaskWindowWithTheTaskDone) {
  prepare();
  ASSERT_TRUE(enterCity());
  UINewBee* guide = UINewBee::getInstance();
  // the first clear of the tour's check point
  guide->setLeveId(guide->getNewbeeLevelId(1));
  ASSERT_TRUE(engine::input::tapWidget("right_button_down"));
  ASSERT_NE(guide->getGuideMask(), nullptr) << "the hole over the task button";
  frames(40);  // the menu has opened
  ASSERT_TRUE(engine::input::tapWidget("city_right_4_button"));
  EXPECT_EQ(guide->getGuideMask(), nullptr);
  frames(30);
  engine::RefPtr<UITask> window(dynamic_cast<UITask*>(GameLayer::getInstance()->getTaskDelegate()));
  ASSERT_TRUE(window) << "the side menu opened the task window";
  ASSERT_FALSE(window->getCellsInListOrder().empty());
  EXPECT_TRUE(window->getCellsInListOrder().front()->isFinished()) << "a finished task waits on top";
  // a guide level-up closes the window
  GameLayer::getInstance()->doNewbeeLv(5);
  frames(30);
  EXPECT_FALSE(isShown(window));
  EXPECT_EQ(GameLayer::getInstance()->getTaskDelegate(), nullptr);
}

}  // namespace
