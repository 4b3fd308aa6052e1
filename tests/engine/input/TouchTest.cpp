/*
 * Sends made-up touches and key presses into the running scene and checks who hears them. A touch
 * is offered to listeners with a negative fixed priority, then to the scene's nodes from the
 * topmost down, then to positive priorities. A listener claims it by returning true from
 * onTouchBegan and, if it swallows touches, hides it from those after it. Watched buttons write
 * entries such as "ok:BEGAN" to the fixture's log, which the tests compare. A node has to be in
 * the running scene before the touch is sent.
 */
#include <gtest/gtest.h>

#include "engine/input/EventDispatcher.h"
#include "engine/input/Input.h"
#include "engine/ui/UITestSupport.h"

namespace {

using engine::EventDispatcher;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Size;
using engine::Vec2;
using engine::ui::Widget;
namespace input = engine::input;
namespace ui = engine::ui;

class TouchTest : public uitest::SceneTest {
 protected:
  // The position is the button's middle: the default size at (200, 100) covers x 150 to 250 and y
  // 75 to 125. The caller still has to add the button to the scene.
  ui::Button* button(const std::string& name, const Vec2& centre, const Size& size = Size(100, 50)) {
    auto* b = ui::Button::create();
    b->setName(name);
    b->setContentSize(size);
    b->setPosition(centre);
    log.watch(b);
    return b;
  }
  uitest::TouchLog log;
};

// A full-screen node that swallows every touch outside an optional hole.
class Mask : public Node {
 public:
  static Mask* create(engine::Rect hole = engine::Rect()) {
    auto* m = new Mask();
    m->hole_ = hole;
    return engine::finishCreate(m, &Mask::init);
  }
  // The listener exists only between onEnter and onExit. Its callbacks hold a bare this, so onExit
  // has to take it out of the dispatcher.
  void onEnter() override {
    Node::onEnter();
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
      // Counts every touch offered, including those in the hole, whereas ended counts only the
      // touches the mask claimed.
      ++began;
      // False inside the hole leaves the touch unclaimed, so it goes on to the nodes below even
      // though the listener swallows.
      return !hole_.containsPoint(convertToNodeSpace(t->getLocation()));
    };
    l->onTouchEnded = [this](engine::Touch*, engine::Event*) { ++ended; };
    EventDispatcher::getInstance()->addEventListenerWithSceneGraphPriority(l, this);
  }
  void onExit() override {
    EventDispatcher::getInstance()->removeEventListenersForTarget(this);
    Node::onExit();
  }
  int began = 0, ended = 0;

 private:
  engine::Rect hole_;
};

TEST_F(TouchTest, ATapFiresBeganAndEndedOnTheButton) {
  scene()->addChild(button("ok", Vec2(200, 100)));
  EXPECT_TRUE(input::tap(Vec2(240, 120)));
  EXPECT_EQ(log.events, (std::vector<std::string>{"ok:BEGAN", "ok:ENDED"}));
  EXPECT_FALSE(input::tap(Vec2(260, 100))) << "just outside the 100-wide button";
  EXPECT_EQ(log.events.size(), 2u);
}

TEST_F(TouchTest, ReleasingOutsideCancelsInsteadOfEnding) {
  scene()->addChild(button("ok", Vec2(200, 100)));
  input::touchBegan(Vec2(200, 100));
  // The button claimed the touch and keeps hearing it outside its area. Where the finger is lifted
  // decides between ENDED and CANCELED; a trip outside in between does not count.
  input::touchMoved(Vec2(400, 100));
  input::touchEnded(Vec2(400, 100));
  EXPECT_EQ(log.events, (std::vector<std::string>{"ok:BEGAN", "ok:MOVED", "ok:CANCELED"}));

  log.events.clear();
  input::touchBegan(Vec2(200, 100));
  input::touchMoved(Vec2(400, 100));
  input::touchMoved(Vec2(210, 100));  // back inside before the release
  input::touchEnded(Vec2(210, 100));
  EXPECT_EQ(log.events.back(), "ok:ENDED");
}

TEST_F(TouchTest, AButtonUnderASwallowingMaskDoesNotFire) {
  scene()->addChild(button("below", Vec2(200, 100)), 1);
  Mask* mask = Mask::create();
  scene()->addChild(mask, 2);
  // True because the mask took the tap. tapWidget below asks for a given widget, so it returns
  // false when something else takes the touch.
  EXPECT_TRUE(input::tap(Vec2(200, 100)));
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(mask->began, 1);
  EXPECT_EQ(mask->ended, 1);
  EXPECT_FALSE(input::tapWidget("below"));

  // Once the mask is gone the button takes touches again.
  mask->removeFromParent();
  EXPECT_TRUE(input::tapWidget("below"));
  EXPECT_EQ(log.count("below:ENDED"), 1u);
}

TEST_F(TouchTest, AHoleInTheMaskLetsTouchesThroughToTheButtonBelow) {
  scene()->addChild(button("guided", Vec2(200, 100)), 1);
  scene()->addChild(button("other", Vec2(600, 100)), 1);
  // The hole covers x 150 to 250 and y 75 to 125, exactly the area of "guided". The mask sits at
  // the origin, so its own coordinates match the scene's.
  scene()->addChild(Mask::create(engine::Rect(150, 75, 100, 50)), 2);
  EXPECT_TRUE(input::tapWidget("guided"));
  EXPECT_FALSE(input::tapWidget("other"));
  EXPECT_EQ(log.events, (std::vector<std::string>{"guided:BEGAN", "guided:ENDED"}));
}

TEST_F(TouchTest, TheWidgetDrawnOnTopTakesTheTouchFirst) {
  auto* low = button("low", Vec2(200, 100));
  auto* high = button("high", Vec2(220, 100));
  // The higher button is added first, so the z order must decide and not the order of adding.
  // (210, 100) lies in both: low covers x 150 to 250 and high 170 to 270.
  scene()->addChild(high, 5);
  scene()->addChild(low, 1);
  input::tap(Vec2(210, 100));
  EXPECT_EQ(log.events, (std::vector<std::string>{"high:BEGAN", "high:ENDED"}));

  // A child is above its parent; without swallowing the touch goes on down.
  log.events.clear();
  // Puts high below low. It still lies under the next tap but hears nothing, because low swallows
  // the touch.
  high->setLocalZOrder(0);
  // Relative to low's bottom left corner, (50, 25) is its middle, which is (200, 100) in the
  // scene.
  auto* child = button("child", Vec2(50, 25));
  child->setSwallowTouches(false);
  low->addChild(child);
  input::tap(Vec2(200, 100));
  EXPECT_EQ(log.events, (std::vector<std::string>{"child:BEGAN", "low:BEGAN", "child:ENDED", "low:ENDED"}));
}

TEST_F(TouchTest, HiddenDisabledOrUntouchableWidgetsAreSkipped) {
  auto* below = button("below", Vec2(200, 100));
  auto* top = button("top", Vec2(200, 100));
  scene()->addChild(below, 1);
  auto* holder = ui::Layout::create();
  holder->addChild(top);
  scene()->addChild(holder, 2);
  struct Case {
    const char* what;
    std::function<void()> apply, undo;
  } cases[] = {
      {"hidden", [&] { top->setVisible(false); }, [&] { top->setVisible(true); }},
      {"hidden parent", [&] { holder->setVisible(false); }, [&] { holder->setVisible(true); }},
      {"disabled", [&] { top->setEnabled(false); }, [&] { top->setEnabled(true); }},
      {"disabled parent", [&] { holder->setEnabled(false); }, [&] { holder->setEnabled(true); }},
      {"not touchable", [&] { top->setTouchEnabled(false); }, [&] { top->setTouchEnabled(true); }},
  };
  // Each case taps twice: the first touch must fall through to the button below, and the second,
  // after undo, must reach the top one again. That also leaves a clean start for the next case.
  for (const auto& c : cases) {
    log.events.clear();
    c.apply();
    input::tap(Vec2(200, 100));
    EXPECT_EQ(log.events, (std::vector<std::string>{"below:BEGAN", "below:ENDED"})) << c.what;
    c.undo();
    log.events.clear();
    input::tap(Vec2(200, 100));
    EXPECT_EQ(log.events, (std::vector<std::string>{"top:BEGAN", "top:ENDED"})) << c.what;
  }
}

TEST_F(TouchTest, AClippingParentHidesThePartOfAChildOutsideIt) {
  auto* panel = ui::Layout::create();
  panel->setContentSize(Size(100, 100));
  panel->setClippingEnabled(true);
  // The button spans x 0 to 200 but the panel only 0 to 100, so the tap at 150 hits the button's
  // rectangle in a part that is clipped away.
  panel->addChild(button("wide", Vec2(100, 50), Size(200, 50)));  // sticks out to the right
  scene()->addChild(panel);
  EXPECT_TRUE(input::tap(Vec2(50, 50)));
  EXPECT_FALSE(input::tap(Vec2(150, 50)));
  EXPECT_EQ(log.count("wide:ENDED"), 1u);
}

TEST_F(TouchTest, AListViewItemIsHitAtItsScrolledPosition) {
  auto* list = ui::ListView::create();
  list->setName("list");
  list->setContentSize(Size(200, 100));
  // The view covers x 100 to 300 and y 100 to 200. With items 50 high, item 1 fills y 100 to 150
  // and the taps at y = 125 hit its middle.
  list->setPosition(Vec2(100, 100));
  for (int i = 0; i < 5; ++i)
    list->pushBackCustomItem(button("item" + std::to_string(i), Vec2(), Size(200, 50)));
  scene()->addChild(list);
  std::vector<std::string> selected;
  list->addEventListener([&](engine::Ref*, ui::ListView::EventType t) {
    if (t == ui::ListView::EventType::ON_SELECTED_ITEM_END)
      selected.push_back(std::to_string(list->getCurSelectedIndex()));
  });

  // Items 0 and 1 fill the view at first: item 1 is the lower half.
  input::tap(Vec2(200, 125));
  EXPECT_EQ(log.events.back(), "item1:ENDED");
  EXPECT_FALSE(input::tapWidget("item3")) << "clipped out below the view";

  // The content is 250 high in a view of 100. At the bottom end the same point lies on item 4
  // instead of item 1.
  list->jumpToBottom();  // items 3 and 4 are shown now
  log.events.clear();
  input::tap(Vec2(200, 125));
  EXPECT_EQ(log.events, (std::vector<std::string>{"item4:BEGAN", "item4:ENDED"}));
  EXPECT_TRUE(input::tapWidget("item3"));
  // One entry for each tap that reached an item; the refused tap on the clipped item 3 left none.
  EXPECT_EQ(selected, (std::vector<std::string>{"1", "4", "3"}));
}

TEST_F(TouchTest, DraggingAcrossAListItemScrollsTheListAndCancelsTheItem) {
  auto* list = ui::ListView::create();
  list->setContentSize(Size(200, 100));
  for (int i = 0; i < 5; ++i)
    list->pushBackCustomItem(button("item" + std::to_string(i), Vec2(), Size(200, 50)));
  scene()->addChild(list);
  float top = list->getInnerContainerPosition().y;
  // The view's height less the content's, 100 - 250: the container hangs 150 below so that its top
  // end shows.
  EXPECT_EQ(top, -150);
  // Starts on item 1, which gets the touch first and loses it to the list once the drag scrolls:
  // -150 + 60 = -90.
  input::drag(Vec2(100, 25), Vec2(100, 85));  // push the content up by 60
  EXPECT_EQ(list->getInnerContainerPosition().y, -90);
  EXPECT_EQ(log.count("item1:ENDED"), 0u);
  EXPECT_EQ(log.events.back(), "item1:CANCELED");

  // Moves up by 475, far more than the 90 that are left, so the position stops at 0.
  input::drag(Vec2(100, 25), Vec2(100, 500));  // clamped at the bottom end
  EXPECT_EQ(list->getInnerContainerPosition().y, 0);
}

TEST_F(TouchTest, PageViewTurnsOnADragOfAQuarterWidthAndReportsTurning) {
  auto* pages = ui::PageView::create();
  pages->setContentSize(Size(400, 200));
  for (int i = 0; i < 3; ++i) {
    auto* page = ui::Layout::create();
    page->addChild(button("b" + std::to_string(i), Vec2(200, 100)));
    pages->addPage(page);
  }
  scene()->addChild(pages);
  int turns = 0;
  pages->addEventListener([&](engine::Ref*, ui::PageView::EventType) { ++turns; });

  input::drag(Vec2(300, 100), Vec2(250, 100));  // an eighth: springs back
  // Lets the page movement finish, so that the index and the number of turns are read at rest.
  engine::Director::getInstance()->runFrames(30);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);
  EXPECT_EQ(turns, 0);

  // 150 of 400 is 0.375 of the width, past the quarter that turns the page.
  input::drag(Vec2(300, 100), Vec2(150, 100));  // starts on button b0
  engine::Director::getInstance()->runFrames(30);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  EXPECT_EQ(turns, 1);
  EXPECT_EQ(log.count("b0:ENDED"), 0u);
  EXPECT_TRUE(input::tapWidget("b1"));
  EXPECT_FALSE(input::tapWidget("b0")) << "page 0 is off screen now";

  // A turn made by code is reported to the listener just like one made by dragging.
  pages->scrollToPage(2);
  engine::Director::getInstance()->runFrames(30);
  EXPECT_EQ(turns, 2);
  EXPECT_EQ(pages->getPage(2)->getPositionX(), 0);
}

TEST_F(TouchTest, FixedPrioritiesComeBeforeAndAfterTheSceneGraph) {
  std::vector<std::string> order;
  auto listen = [&](const std::string& name, int priority) {
    auto* l = EventListenerTouchOneByOne::create();
    // Returning false leaves the touch unclaimed, so each later listener is asked too. The name is
    // copied because the parameter is gone by the time a touch arrives.
    l->onTouchBegan = [&order, name](engine::Touch*, engine::Event*) {
      order.push_back(name);
      return false;
    };
    EventDispatcher::getInstance()->addEventListenerWithFixedPriority(l, priority);
  };
  listen("after", 5);
  listen("first", -10);
  listen("second", -1);
  auto* b = button("b", Vec2(50, 50));
  // A swallowing button would end the round here and "after" would never be asked.
  b->setSwallowTouches(false);
  b->addTouchEventListener([&](engine::Ref*, Widget::TouchEventType t) {
    // The tap also ends on this button; only BEGAN is noted, so the widget appears once in the
    // order.
    if (t == Widget::TouchEventType::BEGAN) order.push_back("widget");
  });
  scene()->addChild(b);
  input::tap(Vec2(50, 50));
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "widget", "after"}));
}

TEST_F(TouchTest, AButtonThatRemovesItselfOnEndedIsSafe) {
  auto* b = button("close", Vec2(50, 50));
  // The button leaves the scene while its own touch is still being handled. The pool's reference
  // from create() keeps it alive until the next frame drains the pool, so b stays valid for the
  // rest of the dispatch.
  b->addTouchEventListener([b](engine::Ref*, Widget::TouchEventType t) {
    if (t == Widget::TouchEventType::ENDED) b->removeFromParent();
  });
  scene()->addChild(b);
  EXPECT_TRUE(input::tapWidget("close"));
  EXPECT_EQ(input::findWidget("close"), nullptr);
  EXPECT_EQ(EventDispatcher::getInstance()->getListenerCount(), 0u);
  engine::Director::getInstance()->runFrames(2);  // drains the pool: the button is gone
  EXPECT_FALSE(input::tap(Vec2(50, 50)));
}

TEST_F(TouchTest, TapWidgetReportsWhatWentWrong) {
  // Created before the taps, since it has to be in place when their messages are logged.
  engine::LogCapture capture;
  EXPECT_FALSE(input::tapWidget("ghost"));
  EXPECT_TRUE(capture.contains("no widget \"ghost\" in the running scene"));
  auto* b = button("shy", Vec2(50, 50));
  b->setVisible(false);
  scene()->addChild(b);
  EXPECT_FALSE(input::tapWidget("shy"));
  EXPECT_TRUE(capture.contains("widget \"shy\" is hidden"));
}

TEST_F(TouchTest, KeyboardListenersHearPressesAndReleases) {
  std::vector<int> keys;
  auto* l = engine::EventListenerKeyboard::create();
  l->onKeyPressed = [&](engine::KeyCode k, engine::Event*) { keys.push_back(static_cast<int>(k)); };
  // Releases are stored negated, so one list shows both the kind and the order: a press and
  // release of Escape give esc, then -esc.
  l->onKeyReleased = [&](engine::KeyCode k, engine::Event*) { keys.push_back(-static_cast<int>(k)); };
  auto* node = Node::create();
  scene()->addChild(node);
  EventDispatcher::getInstance()->addEventListenerWithSceneGraphPriority(l, node);
  input::pressKey(engine::KeyCode::KEY_ESCAPE);
  int esc = static_cast<int>(engine::KeyCode::KEY_ESCAPE);
  EXPECT_EQ(keys, (std::vector<int>{esc, -esc}));
  node->removeFromParent();  // not in the running scene: not asked
  input::pressKey(engine::KeyCode::KEY_ESCAPE);
  EXPECT_EQ(keys.size(), 2u);
  // The callbacks refer to the local list of keys, so the listener must not stay registered after
  // the test ends.
  EventDispatcher::getInstance()->removeEventListenersForTarget(node);
}

}  // namespace
