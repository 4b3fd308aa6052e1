// Scrolling containers. A ScrollView shows a window onto its inner
// container; children added to it go into the inner container, which the
// player drags (or the code jumps / scrolls) within bounds. A touch that
// starts on a child button and turns into a drag is taken over by the view:
// the button then reports CANCELED instead of ENDED. A ListView stacks its
// items from the top (vertical) or the left (horizontal) with a margin.
#pragma once

#include <functional>
#include <vector>

#include <sys/types.h>

#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

class ScrollView : public Layout {
 public:
  enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
  enum class EventType { SCROLL_TO_TOP, SCROLL_TO_BOTTOM, SCROLL_TO_LEFT, SCROLL_TO_RIGHT, SCROLLING };
  using ccScrollViewCallback = std::function<void(Ref* sender, EventType type)>;
  // A drag shorter than this (design pixels) is still a tap on the child.
  static constexpr float kChildFocusCancelOffset = 10.f;

  static ScrollView* create();
  bool init() override;

  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }
  Layout* getInnerContainer() const { return inner_; }
  // Never smaller than the view; keeps the top-left of the content in place.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  Vec2 getInnerContainerPosition() const;
  // Clamped to the scroll bounds.
  void setInnerContainerPosition(const Vec2& position);
  void setBounceEnabled(bool enabled) { bounce_ = enabled; }
  bool isBounceEnabled() const { return bounce_; }

  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  // 0 = top (left), 100 = bottom (right).
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  // Animated over `seconds` (attenuated: slowing towards the end).
  void scrollToTop(float seconds, bool attenuated);
  void scrollToBottom(float seconds, bool attenuated);
  void scrollToLeft(float seconds, bool attenuated);
  void scrollToRight(float seconds, bool attenuated);
  void scrollToPercentVertical(float percent, float seconds, bool attenuated);
  void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
  bool isScrolling() const { return autoScrolling_; }
  void stopAutoScroll();

  void addEventListener(ccScrollViewCallback callback) { scrollCallback_ = std::move(callback); }

  // Children go into the inner container.
  using Layout::addChild;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildren() override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  // The inner container's children.
  const std::vector<Node*>& getScrolledChildren() const;

  std::string getDescription() const override { return "ScrollView"; }
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

 protected:
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;
  void copyClonedWidgetChildren(Widget* model) override;
  void onSizeChanged() override;
  void moveInner(const Vec2& delta);
  Vec2 clamp(const Vec2& position) const;
  Vec2 minPosition() const;  // the most negative inner position
  void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
  void report(EventType type);

  Layout* inner_ = nullptr;  // a protected child, not one of the scrolled children

 private:
  Direction direction_ = Direction::VERTICAL;
  bool bounce_ = false;
  bool childTakenOver_ = false;
  Vec2 dragStart_;
  bool autoScrolling_ = false;
  Vec2 autoFrom_, autoTo_;
  float autoTime_ = 0, autoElapsed_ = 0;
  bool autoAttenuated_ = false;
  ccScrollViewCallback scrollCallback_;
};

class ListView : public ScrollView {
 public:
  enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
  using ccListViewCallback = std::function<void(Ref* sender, EventType type)>;

  static ListView* create();
  bool init() override;

  // The widget pushBackDefaultItem copies (retained).
  void setItemModel(Widget* model);
  Widget* getItemModel() const { return model_; }
  void pushBackDefaultItem();
  void insertDefaultItem(ssize_t index);
  void pushBackCustomItem(Widget* item);
  void insertCustomItem(Widget* item, ssize_t index);
  void removeItem(ssize_t index);
  void removeLastItem();
  void removeAllItems();
  // Null (logged) when out of range.
  Widget* getItem(ssize_t index) const;
  const std::vector<Widget*>& getItems() const { return items_; }
  ssize_t getIndex(Widget* item) const;
  void setItemsMargin(float margin);
  float getItemsMargin() const { return margin_; }
  // Lays the items out again (after an item changed its size).
  void refreshView();
  void doLayout() { refreshView(); }
  // The item last tapped, -1 before any.
  ssize_t getCurSelectedIndex() const { return selected_; }
  void addEventListener(ccListViewCallback callback) { listCallback_ = std::move(callback); }
  using ScrollView::addEventListener;

  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  std::string getDescription() const override { return "ListView"; }
  void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

 protected:
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;
  void copyClonedWidgetChildren(Widget* model) override;
  void onSizeChanged() override;

 private:
  void reportList(EventType type);
  std::vector<Widget*> items_;  // in order; owned as children of the inner container
  RefPtr<Widget> model_;
  float margin_ = 0;
  ssize_t selected_ = -1;
  bool layingOut_ = false;
  ccListViewCallback listCallback_;
};

}  // namespace ui
}  // namespace engine
