// Masks as the player meets them: taps inside a hole reach what is below,
// taps elsewhere are swallowed; pop-ups on masks close when tapped outside.
#include "View/Widget/UIMask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "View/Widget/BaseUI.h"
#include "View/Widget/UIHelper.h"
#include "engine/core/ClippingNode.h"
#include "engine/core/Director.h"
#include "engine/core/DrawNode.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// The director is a shared instance, so the fixture resets it before and after each test to keep
// one test's scene and resolution out of the next. Tests place nodes and taps in the 1024 by 615
// design space.
class MaskTest : public ::testing::Test {
 protected:
  // The order matters: the reset would undo a resolution or scene set before it. One frame is run
  // so that the scene is up before a test adds nodes to it.
  void SetUp() override {
    director()->reset();
    director()->setDesignResolutionSize(1024, 615, engine::ResolutionPolicy::EXACT_FIT);
    scene = engine::Scene::create();
    director()->runWithScene(scene);
    frames(1);
  }
  void TearDown() override { director()->reset(); }
  static engine::Director* director() { return engine::Director::getInstance(); }
  static void frames(int n) { director()->runFrames(n); }

  // A press and release at `p` (design coordinates), as the player would;
  // true when someone claimed the press.
  static bool tap(const engine::Vec2& p) { return engine::input::tap(p); }

  // A button at `centre` counting its touch-ended events.
  engine::ui::Button* button(const engine::Vec2& centre, int* presses) {
    // The listener keeps the raw counter pointer, so the counter must outlive every tap sent to
    // the button. The scene takes the button as a child, and the returned pointer is only for
    // further set-up.
    auto* b = engine::ui::Button::create();
    b->setContentSize(engine::Size(100, 60));
    b->setPosition(centre);
    b->addTouchEventListener([presses](engine::Ref*, engine::ui::Widget::TouchEventType type) {
      // A tap also sends other event types, so counting just the ended one makes one tap worth one
      // press.
      if (type == engine::ui::Widget::TouchEventType::ENDED) ++*presses;
    });
    scene->addChild(b);
    return b;
  }

  engine::Scene* scene = nullptr;
};

// A BaseUI that reports each onClose through a counter owned by the test, so a test can tell when
// and how often the window was told to close.
class ClosingWindow : public BaseUI {
 public:
  static ClosingWindow* create(int* closes) {
    auto* w = new ClosingWindow();
    // The counter is stored before finishCreate runs init, so the window is complete by the time
    // other code can reach it.
    w->closes_ = closes;
    return engine::finishCreate(w, &ClosingWindow::init);
  }
  void onClose() override { ++*closes_; }

 private:
  ClosingWindow() = default;
  // Not owned, and onClose writes through it without a check, so create needs a counter that lives
  // as long as the window.
  int* closes_ = nullptr;
};

}  // namespace

TEST(Circle, ContainsPointsOnAndInsideItsEdge) {
  Circle c(engine::Vec2(100, 100), 50);
  EXPECT_TRUE(c.containsPoint(engine::Vec2(100, 100)));
  // Exactly 50 from the centre, so the edge counts as inside. The next point is 36 * 1.414 = 50.9
  // away and falls outside, although it lies within the circle's bounding square.
  EXPECT_TRUE(c.containsPoint(engine::Vec2(150, 100)));
  EXPECT_FALSE(c.containsPoint(engine::Vec2(136, 136)));
  c.setCircle(engine::Vec2(0, 0), 10);
  // The distance is 9.9 against the new radius of 10. The old centre must now be outside, which
  // shows that setCircle replaces both centre and radius.
  EXPECT_TRUE(c.containsPoint(engine::Vec2(-7, 7)));
  EXPECT_FALSE(c.containsPoint(engine::Vec2(100, 100)));
}

TEST_F(MaskTest, ARectangularHoleLetsATapReachTheButtonBelowAndSwallowsOthers) {
  int below = 0, elsewhere = 0;
  button(engine::Vec2(300, 300), &below);
  button(engine::Vec2(700, 300), &elsewhere);
  UIMask* mask = UIMask::create();
  mask->setShowRectArea(engine::Rect(250, 270, 100, 60));
  // The high z-order puts the mask above both buttons, so it is asked about a tap before they are.
  scene->addChild(mask, 998);
  frames(1);

  tap(engine::Vec2(300, 300));
  EXPECT_EQ(below, 1) << "inside the hole";
  // The return value tells a swallowed tap from one nobody wanted: the press is claimed, yet the
  // button under it counts nothing.
  EXPECT_TRUE(tap(engine::Vec2(700, 300)));
  EXPECT_EQ(elsewhere, 0) << "outside the hole the mask swallows the tap";

  EXPECT_EQ(mask->getShowAreaKind(), UIMask::kShowRect);
  // The stencil sits at the middle of the rectangle: 250 + 100 / 2 = 300 and 270 + 60 / 2 = 300.
  // Its drawing is relative to that point, so it runs from -50 to 50 in x.
  EXPECT_EQ(mask->getStencil()->getPosition().x, 300);
  EXPECT_EQ(mask->getStencil()->getPosition().y, 300);
  ASSERT_EQ(mask->getStencil()->getPrimitives().size(), 1u);
  const auto& rect = mask->getStencil()->getPrimitives()[0];
  EXPECT_TRUE(rect.filled);
  EXPECT_EQ(rect.fill.r, 1);
  EXPECT_EQ(rect.fill.g, 0);
  EXPECT_EQ(mask->getStencil()->getDrawnBounds().size.width, 100) << "centred on the stencil's origin";
  EXPECT_EQ(mask->getStencil()->getDrawnBounds().origin.x, -50);
  // Inverted clipping leaves out what the stencil covers, which turns the filled rectangle into a
  // hole instead of the only dark part.
  EXPECT_TRUE(mask->getClippingNode()->isInverted());

  mask->setShowRectArea(engine::Rect(0, 0, 20, 20));
  EXPECT_EQ(mask->getStencil()->getPrimitives().size(), 1u) << "a new area replaces the old drawing";
}

TEST_F(MaskTest, ACircularHoleIsDrawnAsA200PointPolygonAroundItsCentre) {
  int below = 0;
  button(engine::Vec2(500, 200), &below);
  UIMask* mask = UIMask::create();
  mask->setShowArea(Circle(engine::Vec2(500, 200), 40));
  scene->addChild(mask);
  frames(1);
  EXPECT_EQ(mask->getShowAreaKind(), UIMask::kShowCircle);
  EXPECT_TRUE(mask->showAreaContainsPoint(engine::Vec2(520, 220)));
  // The distance is 35 * 1.414 = 49.5, beyond the radius of 40, while the point before it is 28.3
  // away.
  EXPECT_FALSE(mask->showAreaContainsPoint(engine::Vec2(535, 235)));
  tap(engine::Vec2(500, 200));
  EXPECT_EQ(below, 1);
  EXPECT_EQ(mask->getStencil()->getPosition().x, 500);
  EXPECT_EQ(mask->getStencil()->getPosition().y, 200);
  ASSERT_EQ(mask->getStencil()->getPrimitives().size(), 1u);
  const auto& polygon = mask->getStencil()->getPrimitives()[0];
  ASSERT_EQ(polygon.points.size(), 200u);
  EXPECT_NEAR(polygon.points[0].x, 40, 1e-4);
  // The step between points is 2 * pi / 200 = 0.03141593, so point 50 is a quarter turn on, near
  // (0, 40).
  EXPECT_NEAR(polygon.points[50].x, 40 * std::cos(50 * 0.03141593), 1e-4);
  EXPECT_NEAR(polygon.points[50].y, 40 * std::sin(50 * 0.03141593), 1e-4);
  // Only the stencil moves. showAreaContainsPoint still answers from the circle given to
  // setShowArea, so the drawn hole and the tested area differ after this call.
  mask->setShowPosition(engine::Vec2(10, 20));
  EXPECT_EQ(mask->getStencil()->getPosition().x, 10);
  EXPECT_TRUE(mask->showAreaContainsPoint(engine::Vec2(500, 200))) << "the area stays where it was set";
}

TEST_F(MaskTest, WithoutAHoleEveryTapIsSwallowedAndReachesTheCallback) {
  int below = 0;
  button(engine::Vec2(512, 307), &below);
  UIMask* mask = UIMask::create();
  std::vector<engine::Vec2> ended;
  // The callback receives the mask itself and the touch. It captures the local vector by
  // reference, so taps may reach this mask only while the test body runs.
  mask->setTouchCallFunc([&](UIMask* m, engine::Touch* t, engine::Event*) {
    EXPECT_EQ(m, mask);
    ended.push_back(t->getLocation());
  });
  scene->addChild(mask);
  frames(1);
  EXPECT_TRUE(tap(engine::Vec2(512, 307)));
  EXPECT_EQ(below, 0);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].x, 512);
}

TEST_F(MaskTest, AHiddenMaskOrAMaskUnderAHiddenParentClaimsNothing) {
  int below = 0;
  button(engine::Vec2(512, 307), &below);
  auto* parent = engine::Node::create();
  scene->addChild(parent, 5);
  UIMask* mask = UIMask::create();
  parent->addChild(mask);
  frames(1);
  // The mask's own visible flag is never touched, so the different outcomes come from the parent
  // alone. While the parent is hidden the tap falls through to the button; once it is shown again
  // the count stays at 1.
  parent->setVisible(false);
  tap(engine::Vec2(512, 307));
  EXPECT_EQ(below, 1);
  parent->setVisible(true);
  tap(engine::Vec2(512, 307));
  EXPECT_EQ(below, 1);
}

TEST_F(MaskTest, ABlankMaskIsInvisibleButBlocks) {
  int below = 0;
  button(engine::Vec2(512, 307), &below);
  UIMask* blank = UIMask::createBlank();
  scene->addChild(blank);
  frames(1);
  tap(engine::Vec2(512, 307));
  EXPECT_EQ(below, 0);
  // No reference to the mask is kept, so it may be destroyed here and the pointer must not be used
  // afterwards.
  blank->removeFromParent();
  tap(engine::Vec2(512, 307));
  EXPECT_EQ(below, 1) << "a removed mask stops listening";
}

TEST_F(MaskTest, AFixedPriorityMaskIsAskedBeforeTheSceneGraph) {
  int below = 0;
  auto* b = button(engine::Vec2(512, 307), &below);
  // The button is at z-order 10 and the mask at 1, so in scene order the button would get the tap
  // first. The mask's fixed priority of -5 is what reverses that.
  b->setLocalZOrder(10);
  UIMask* mask = UIMask::createWithColor(engine::Color4B(0, 0, 0, 100), -5);
  scene->addChild(mask, 1);
  frames(1);
  tap(engine::Vec2(512, 307));
  EXPECT_EQ(below, 0) << "drawn below the button, but its fixed priority comes first";
}

TEST_F(MaskTest, APopUpClosesWithItsAnimationWhenTappedOutside) {
  auto* window = engine::Node::create();
  UIMask* mask = UIHelper::addUIToMask(window);
  // Closing takes the mask out of the scene, which may hold the last reference. This one keeps it
  // alive so that its parent can still be read afterwards.
  engine::RefPtr<UIMask> keep(mask);
  scene->addChild(mask, 999);
  // The window is not a direct child of the mask: a holder node stands between them, and the
  // opening animation scales that holder from 0 to 1.
  engine::Node* holder = window->getParent();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->getParent(), mask);
  EXPECT_EQ(holder->getScale(), 0) << "pops in from nothing";
  frames(30);
  EXPECT_FLOAT_EQ(holder->getScale(), 1);

  tap(engine::Vec2(10, 10));
  // The first tap starts the closing animation and adds a blank mask beside the window, hence two
  // children. That blank mask claims the second tap.
  EXPECT_EQ(holder->getChildrenCount(), 2u) << "a blank mask blocks taps while closing";
  EXPECT_TRUE(tap(engine::Vec2(10, 10)));
  // These two steps bracket the length of the closing animation: the mask is still in the scene
  // after 20 more frames and gone after 24.
  frames(20);
  EXPECT_EQ(mask->getParent(), scene);
  frames(4);
  EXPECT_EQ(mask->getParent(), nullptr);
}

// Both ways of closing are covered, a tap outside the window and a direct call to
// removeBaseUIFromMask. The windows share one counter, so a total of 2 means that each was told
// exactly once.
TEST_F(MaskTest, ABaseUIHearsOnCloseBeforeClosing) {
  int closes = 0;
  auto* window = ClosingWindow::create(&closes);
  UIMask* mask = UIHelper::addBaseUIToMask(window);
  engine::RefPtr<UIMask> keep(mask);
  scene->addChild(mask);
  frames(1);
  tap(engine::Vec2(10, 10));
  // Checked before any further frames are run, so onClose is heard when closing starts and not
  // when the animation has ended.
  EXPECT_EQ(closes, 1);
  frames(30);
  EXPECT_EQ(mask->getParent(), nullptr);

  auto* second = ClosingWindow::create(&closes);
  UIMask* secondMask = UIHelper::addBaseUIToMask(second);
  engine::RefPtr<UIMask> keepSecond(secondMask);
  scene->addChild(secondMask);
  frames(30);
  // The caller passes the window, and the mask to remove is found from it.
  UIHelper::removeBaseUIFromMask(second);
  EXPECT_EQ(closes, 2);
  frames(30);
  EXPECT_EQ(secondMask->getParent(), nullptr);
}

TEST_F(MaskTest, ACallbackMaskCallsBackAndKeepsTheWindow) {
  int calls = 0;
  auto* window = engine::Node::create();
  // Unlike the other pop-ups, a tap outside only runs the callback. Two taps give two calls, and
  // the mask is still in the scene 30 frames later, so closing is left to the caller.
  UIMask* mask = UIHelper::addUIToMaskWithCallFunc(window, [&] { ++calls; });
  scene->addChild(mask);
  frames(30);
  tap(engine::Vec2(10, 10));
  tap(engine::Vec2(10, 10));
  frames(30);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(mask->getParent(), scene);

  // A null callback is accepted: the tap has no effect and the mask stays. The z-order of 5 puts
  // this mask above the first one, so the tap goes to it.
  UIMask* silent = UIHelper::addUIToMaskWithCallFunc(engine::Node::create(), nullptr);
  scene->addChild(silent, 5);
  frames(1);
  tap(engine::Vec2(10, 10));
  EXPECT_EQ(silent->getParent(), scene);
}

TEST_F(MaskTest, MasksWithoutAnimationCloseAtOnce) {
  struct Case {
    const char* name;
    UIMask* (*make)(engine::Node*);
  };
  // Both builders have the same signature and must behave alike here, so a table of function
  // pointers runs them through the same steps.
  const Case cases[] = {{"dimmed", &UIHelper::addUIToMaskNotAnimate},
                        {"blank", &UIHelper::addUINotAnimateAndMask}};
  for (const auto& c : cases) {
    auto* window = engine::Node::create();
    UIMask* mask = c.make(window);
    engine::RefPtr<UIMask> keep(mask);
    // Without an animation there is no holder node to scale, and the window hangs directly on the
    // mask.
    EXPECT_EQ(window->getParent(), mask) << c.name;
    scene->addChild(mask);
    frames(1);
    tap(engine::Vec2(10, 10));
    // No frames are run after the tap, so the mask must have left the scene within the tap itself.
    EXPECT_EQ(mask->getParent(), nullptr) << c.name;
  }
  auto* window = engine::Node::create();
  UIMask* mask = UIHelper::addUIToMaskNotAnimate(window);
  engine::RefPtr<UIMask> keep(mask);
  scene->addChild(mask);
  // The same immediate removal, started from the window instead of by a tap. The call with null
  // further down must simply return.
  UIHelper::removeMaskFromUINotAnimate(window);
  EXPECT_EQ(mask->getParent(), nullptr);
  UIHelper::removeMaskFromUINotAnimate(nullptr);
}

TEST(UIHelper, SlashFormats) {
  EXPECT_EQ(UIHelper::getSlashFormatString(3, 10), "3/10");
  // Numbers are printed as they are: a negative count is not clamped and a total of zero is not
  // special.
  EXPECT_EQ(UIHelper::getSlashFormatString(-1, 0), "-1/0");
  EXPECT_EQ(UIHelper::getSlashFormatString(std::string("12"), std::string("满")), "12/满");
}

TEST(UIHelper, NameTextAddsThePlusInTheColourOfItsGrade) {
  struct Case {
    int plus;
    bool hasPlus;
    engine::Color4B colour;
  };
  const engine::Color4B white(255, 255, 255, 255);
  // The rows take both ends of each colour band: 1 and 2, 3 and 5, 6 and 9. A plus of 0 adds no
  // second text, and 10 falls outside the bands and is white again.
  const Case cases[] = {
      {0, false, white},
      {1, true, {236, 251, 70, 255}},
      {2, true, {236, 251, 70, 255}},
      {3, true, {85, 243, 242, 255}},
      {5, true, {85, 243, 242, 255}},
      {6, true, {247, 138, 255, 255}},
      {9, true, {247, 138, 255, 255}},
      {10, true, white},
  };
  for (const auto& c : cases) {
    // The box is never added to a parent, so this reference keeps it alive while its children are
    // examined. The name is child 0 and the plus, if there is one, child 1.
    engine::RefPtr<engine::Node> box(
        UIHelper::createNameText("易灵瑶", c.plus, 24, false, engine::Color3B(1, 2, 3)));
    ASSERT_EQ(box->getChildrenCount(), c.hasPlus ? 2u : 1u) << c.plus;
    auto* name = dynamic_cast<engine::ui::Text*>(box->getChildren()[0]);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "易灵瑶");
    EXPECT_EQ(name->getFontName(), "fonts/FZY4JW--GB1-0.ttf");
    EXPECT_EQ(name->getFontSize(), 24);
    EXPECT_EQ(name->getTextColor().b, 3);
    EXPECT_EQ(name->getAnchorPoint().x, 0);
    if (!c.hasPlus) continue;
    auto* plus = dynamic_cast<engine::ui::Text*>(box->getChildren()[1]);
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->getString(), "+" + std::to_string(c.plus));
    EXPECT_EQ(plus->getTextColor().r, c.colour.r) << c.plus;
    EXPECT_EQ(plus->getTextColor().g, c.colour.g) << c.plus;
    EXPECT_EQ(plus->getTextColor().b, c.colour.b) << c.plus;
    // The name is anchored at its left edge, so its width is where it ends and where the plus
    // begins.
    EXPECT_FLOAT_EQ(plus->getPositionX(), name->getContentSize().width);
  }
}

// The name is anchored at its middle and moved left by 8, and the plus starts at its right edge.
// With a name 40 wide, the name runs from -28 to 12 and the plus begins at 12.
TEST(UIHelper, CentredNameTextShiftsBothPartsLeft) {
  engine::RefPtr<engine::Node> box(
      UIHelper::createNameText("名字", 4, 20, true, engine::Color3B(255, 255, 255)));
  ASSERT_EQ(box->getChildrenCount(), 2u);
  engine::Node* name = box->getChildren()[0];
  engine::Node* plus = box->getChildren()[1];
  EXPECT_EQ(name->getAnchorPoint().x, 0.5f);
  EXPECT_EQ(name->getPositionX(), -8);
  EXPECT_EQ(plus->getAnchorPoint().x, 0);
  EXPECT_EQ(plus->getAnchorPoint().y, 0.5f);
  EXPECT_FLOAT_EQ(plus->getPositionX(), name->getContentSize().width * 0.5f - 8);
}
