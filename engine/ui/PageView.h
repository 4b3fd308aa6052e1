// Pages side by side, one the width of the view shown at a time. A
// horizontal drag of more than a quarter of the width turns to the next or
// the previous page when released (also when the drag starts on a button in
// the page, which then reports CANCELED); code can jump or scroll to a page.
// TURNING is reported whenever the current page changes by touch or by
// scrollToPage.
#pragma once

#include <functional>
#include <vector>

#include <sys/types.h>

#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

class PageView : public Layout {
 public:
  enum class EventType { TURNING };
  using ccPageViewCallback = std::function<void(Ref* sender, EventType type)>;

  static PageView* create();
  bool init() override;

  void addPage(Layout* page);
  void insertPage(Layout* page, int index);
  void removePage(Layout* page);
  void removePageAtIndex(ssize_t index);
  void removeAllPages();
  const std::vector<Layout*>& getPages() const { return pages_; }
  // Null (logged) when out of range.
  Layout* getPage(ssize_t index) const;
  ssize_t getCurrentPageIndex() const { return current_; }
  ssize_t getCurPageIndex() const { return current_; }
  // At once, without an event.
  void setCurrentPageIndex(ssize_t index);
  // Slides there over 0.3 s and reports TURNING.
  void scrollToPage(ssize_t index);
  void addEventListener(ccPageViewCallback callback) { pageCallback_ = std::move(callback); }

  std::string getDescription() const override { return "PageView"; }
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

  static constexpr float kScrollSeconds = 0.3f;

 protected:
  Widget* createCloneInstance() override;
  void copyClonedWidgetChildren(Widget* model) override;
  void onSizeChanged() override;

 private:
  void placePages();
  void drag(float dx);
  void settle();
  void turnTo(ssize_t index, bool animated);

  std::vector<Layout*> pages_;  // children, in page order
  ssize_t current_ = -1;
  float offset_ = 0;  // drag or slide offset in pixels
  bool dragging_ = false;
  bool childTakenOver_ = false;
  float dragStartX_ = 0;
  ccPageViewCallback pageCallback_;
};

}  // namespace ui
}  // namespace engine
