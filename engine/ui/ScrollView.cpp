/*
 * Shows a clipped window onto an inner Layout and moves that layout behind it. With y pointing up,
 * the inner position runs from minPosition() (top right of the content in view) to (0, 0) (bottom
 * left). Drags and timed scrolls both go through moveInner, which drops the axes the direction
 * forbids, clamps and reports events; jumps only clamp and set the position. ListView adds an
 * ordered item list on top, which refreshView turns into positions in the inner container, so a
 * change to the items has to be followed by a refresh. Touches that start on a child arrive
 * through interceptTouchEvent, touches on the view itself through the onTouch methods.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Console.h"
#include "engine/input/Touch.h"

namespace engine {
namespace ui {
namespace {
// One key for both schedule and unschedule, so a view has at most one scroll job.
const char* const kAutoScrollKey = "ScrollView.autoScroll";
}  // namespace

ScrollView* ScrollView::create() { return finishCreate(new ScrollView(), &ScrollView::init); }

bool ScrollView::init() {
  if (!Layout::init()) return false;
  inner_ = Layout::create();
  // The Layout:: qualifier matters: inner_ is already set, so this class's own addChild would try
  // to add the container to itself.
  Layout::addChild(inner_, 0, INVALID_TAG);
  setClippingEnabled(true);
  setTouchEnabled(true);
  return true;
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
  // Until init() has made the container there is nowhere else to put a child, so it goes to the
  // view directly.
  if (!inner_) {
    Layout::addChild(child, localZOrder, tag);
    return;
  }
  inner_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!inner_) {
    Layout::addChild(child, localZOrder, name);
    return;
  }
  inner_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
  // Anything that is not a scrolled child, such as null or the container itself, is left to
  // Layout.
  if (inner_ && child && child->getParent() == inner_) {
    inner_->removeChild(child, cleanup);
  } else {
    Layout::removeChild(child, cleanup);
  }
}

// Goes through the virtual variant, so ListView's override also clears its item list.
void ScrollView::removeAllChildren() { removeAllChildrenWithCleanup(true); }

// Empties the container but keeps the container itself, which the other methods use without a null
// check.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { inner_->removeAllChildrenWithCleanup(cleanup); }

const std::vector<Node*>& ScrollView::getScrolledChildren() const { return inner_->getChildren(); }

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void ScrollView::onSizeChanged() {
  Layout::onSizeChanged();
  // Setting the same size again widens the container to the new view if needed and clamps the
  // position to the new bounds. The check covers a resize before init() has made the container.
  if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size& view = getContentSize();
  Size s(std::max(size.width, view.width), std::max(size.height, view.height));
  Vec2 pos = inner_->getPosition();
  // Distance from the top edge of the view down to the top edge of the content, negative when
  // content is hidden above. Positions are measured from the bottom, so without this a taller
  // container would push its top upwards. In a view 400 high, content of 1000 at y = -600 gives 0;
  // grown to 1200 it lands at 400 - 1200 - 0 = -800, with the top still in view.
  float fromTop = view.height - (pos.y + inner_->getContentSize().height);
  inner_->setContentSize(s);
  inner_->setPosition(clamp(Vec2(pos.x, view.height - s.height - fromTop)));
}

// A view of 400 over content of 1000 gives -600. Content no larger than the view gives 0, which
// leaves that axis no room to move.
Vec2 ScrollView::minPosition() const {
  const Size& view = getContentSize();
  const Size& in = inner_->getContentSize();
  return Vec2(std::min(0.f, view.width - in.width), std::min(0.f, view.height - in.height));
}

Vec2 ScrollView::clamp(const Vec2& p) const {
  Vec2 lo = minPosition();
  return Vec2(std::min(0.f, std::max(lo.x, p.x)), std::min(0.f, std::max(lo.y, p.y)));
}

Vec2 ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

// Ignores the scroll direction and reports nothing, unlike moveInner; the jump methods inherit
// both traits.
void ScrollView::setInnerContainerPosition(const Vec2& position) { inner_->setPosition(clamp(position)); }

void ScrollView::report(EventType type) {
  if (!scrollCallback_) return;
  // The listener may release the view or replace the callback while it runs, so a reference and a
  // copy of the callback are held until it returns.
  RefPtr<ScrollView> keep(this);
  ccScrollViewCallback cb = scrollCallback_;
  cb(this, type);
}

// Applies a relative move and reports SCROLLING, then the edges reached. A move that clamping or
// the direction cancels entirely reports nothing, so pushing on against an edge does not repeat
// its event.
void ScrollView::moveInner(const Vec2& delta) {
  Vec2 d = delta;
  if (direction_ == Direction::VERTICAL || direction_ == Direction::NONE) d.x = 0;
  if (direction_ == Direction::HORIZONTAL || direction_ == Direction::NONE) d.y = 0;
  Vec2 before = inner_->getPosition();
  Vec2 after = clamp(before + d);
  if (after == before) return;
  inner_->setPosition(after);
  report(EventType::SCROLLING);
  Vec2 lo = minPosition();
  // The lowest y is the top of the content, since the container has to sink for its upper end to
  // show. The edge counts only if this move changed that axis.
  if (after.y != before.y && after.y == lo.y) report(EventType::SCROLL_TO_TOP);
  if (after.y != before.y && after.y == 0) report(EventType::SCROLL_TO_BOTTOM);
  if (after.x != before.x && after.x == 0) report(EventType::SCROLL_TO_LEFT);
  if (after.x != before.x && after.x == lo.x) report(EventType::SCROLL_TO_RIGHT);
}

void ScrollView::jumpToTop() { setInnerContainerPosition(Vec2(inner_->getPositionX(), minPosition().y)); }
void ScrollView::jumpToBottom() { setInnerContainerPosition(Vec2(inner_->getPositionX(), 0)); }
void ScrollView::jumpToLeft() { setInnerContainerPosition(Vec2(0, inner_->getPositionY())); }
void ScrollView::jumpToRight() { setInnerContainerPosition(Vec2(minPosition().x, inner_->getPositionY())); }

void ScrollView::jumpToPercentVertical(float percent) {
  float p = std::min(100.f, std::max(0.f, percent)) / 100.f;
  // The percentage runs from the top while y runs from the bottom, hence 1 - p. With
  // minPosition().y = -600, 25 percent gives -450 and 100 percent gives 0.
  setInnerContainerPosition(Vec2(inner_->getPositionX(), minPosition().y * (1 - p)));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
  float p = std::min(100.f, std::max(0.f, percent)) / 100.f;
  setInnerContainerPosition(Vec2(minPosition().x * p, inner_->getPositionY()));
}

// Starts a timed scroll in place of a running one. The target is clamped first, so the time is
// spent on distance that can really be covered.
void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
  stopAutoScroll();
  Vec2 to = clamp(target);
  // Written as a negation so that NaN also takes this branch. The move is immediate but, unlike a
  // jump, still obeys the direction and reports events.
  if (!(seconds > 0)) {
    moveInner(to - inner_->getPosition());
    return;
  }
  autoScrolling_ = true;
  autoFrom_ = inner_->getPosition();
  autoTo_ = to;
  autoTime_ = seconds;
  autoElapsed_ = 0;
  autoAttenuated_ = attenuated;
  schedule(
      [this](float dt) {
        autoElapsed_ += dt;
        float t = std::min(1.f, autoElapsed_ / autoTime_);
        // Cubic ease-out: halfway through the time, t becomes 1 - 0.5 * 0.5 * 0.5 = 0.875 of the
        // way.
        if (autoAttenuated_) t = 1 - (1 - t) * (1 - t) * (1 - t);
        // The end point is used as it is at t = 1, because interpolation could miss it by a
        // rounding error and the edge events compare for equality.
        Vec2 goal = t >= 1 ? autoTo_ : autoFrom_ + (autoTo_ - autoFrom_) * t;
        // The step is taken from the actual position, so a position set from elsewhere meanwhile
        // is made up for in the next frame.
        moveInner(goal - inner_->getPosition());
        if (autoElapsed_ >= autoTime_) stopAutoScroll();
      },
      kAutoScrollKey);
}

// Leaves the content where it has got to and reports nothing. Harmless when no scroll is running.
void ScrollView::stopAutoScroll() {
  if (!autoScrolling_) return;
  autoScrolling_ = false;
  unschedule(kAutoScrollKey);
}

void ScrollView::scrollToTop(float s, bool a) {
  startAutoScroll(Vec2(inner_->getPositionX(), minPosition().y), s, a);
}
void ScrollView::scrollToBottom(float s, bool a) { startAutoScroll(Vec2(inner_->getPositionX(), 0), s, a); }
void ScrollView::scrollToLeft(float s, bool a) { startAutoScroll(Vec2(0, inner_->getPositionY()), s, a); }
void ScrollView::scrollToRight(float s, bool a) {
  startAutoScroll(Vec2(minPosition().x, inner_->getPositionY()), s, a);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
  float p = std::min(100.f, std::max(0.f, percent)) / 100.f;
  startAutoScroll(Vec2(inner_->getPositionX(), minPosition().y * (1 - p)), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
  float p = std::min(100.f, std::max(0.f, percent)) / 100.f;
  startAutoScroll(Vec2(minPosition().x * p, inner_->getPositionY()), seconds, attenuated);
}

// A finger put down on the view halts a running scroll, but only if Layout accepts the touch.
bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
  if (!Layout::onTouchBegan(touch, event)) return false;
  stopAutoScroll();
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
  Layout::onTouchMoved(touch, event);
  // A drag on the view itself moves the content from the first pixel; the tap threshold applies
  // only to touches that start on a child.
  moveInner(touch->getDelta());
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) { Layout::onTouchEnded(touch, event); }

// Follows a touch that belongs to a child widget and takes it over once it has moved more than
// kChildFocusCancelOffset from its start. The distance counts both axes, so a sideways drag also
// cancels the tap in a vertical view, though the content stays put.
void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  switch (event) {
    case TouchEventType::BEGAN:
      childTakenOver_ = false;
      dragStart_ = touch->getLocation();
      stopAutoScroll();
      break;
    case TouchEventType::MOVED:
      if (childTakenOver_) {
        sender->setHighlighted(false);  // released now, the child reports CANCELED
        moveInner(touch->getDelta());
      } else if (direction_ != Direction::NONE &&
                 touch->getLocation().distance(dragStart_) > kChildFocusCancelOffset) {
        // From here the content follows the finger, from where it went down.
        childTakenOver_ = true;
        sender->setHighlighted(false);
        // Catches up on the whole distance since the touch began, as the earlier moves were held
        // back. With moves to 6 and then 13 pixels, the second shifts the content by 13, not 7;
        // later moves add only their own delta.
        moveInner(touch->getLocation() - dragStart_);
      }
      break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
      if (childTakenOver_) sender->setHighlighted(false);
      childTakenOver_ = false;
      break;
  }
  Layout::interceptTouchEvent(event, sender, touch);
}

Widget* ScrollView::createCloneInstance() { return ScrollView::create(); }

// Copies settings only; a running scroll and the drag state stay with the model.
void ScrollView::copySpecialProperties(Widget* model) {
  Layout::copySpecialProperties(model);
  auto* v = dynamic_cast<ScrollView*>(model);
  if (!v) return;
  direction_ = v->direction_;
  bounce_ = v->bounce_;
  scrollCallback_ = v->scrollCallback_;
}

void ScrollView::copyClonedWidgetChildren(Widget* model) {
  auto* v = dynamic_cast<ScrollView*>(model);
  if (!v) return;
  for (Node* child : v->getScrolledChildren()) {
    // Scrolled children that are not Widgets have no clone() and are left out of the copy.
    if (auto* w = dynamic_cast<Widget*>(child)) addChild(w->clone(), w->getLocalZOrder(), w->getTag());
  }
  // Set directly on the container, so the model's values are taken over without being fitted to
  // this view's size.
  inner_->setContentSize(v->inner_->getContentSize());
  inner_->setPosition(v->inner_->getPosition());
}

// --- ListView -----------------------------------------------------------------

ListView* ListView::create() { return finishCreate(new ListView(), &ListView::init); }

bool ListView::init() {
  if (!ScrollView::init()) return false;
  setDirection(Direction::VERTICAL);
  return true;
}

void ListView::setItemModel(Widget* model) { model_ = model; }

void ListView::pushBackDefaultItem() { insertDefaultItem(static_cast<ssize_t>(items_.size())); }

// Inserts a clone, so the model itself never becomes an item and can serve again.
void ListView::insertDefaultItem(ssize_t index) {
  if (!model_) {
    log("ListView %s: no item model set", getName().c_str());
    return;
  }
  insertCustomItem(model_->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item) {
  insertCustomItem(item, static_cast<ssize_t>(items_.size()));
}

// The way into items_: a widget added with addChild lands in the container but is neither laid out
// nor counted as an item. The index is clamped, so with 3 items -1 inserts at 0 and 10 at 3.
void ListView::insertCustomItem(Widget* item, ssize_t index) {
  if (!item) return;
  if (item->getParent()) {
    log("ListView %s: item already has a parent", getName().c_str());
    return;
  }
  if (index < 0) index = 0;
  if (index > static_cast<ssize_t>(items_.size())) index = static_cast<ssize_t>(items_.size());
  // The container owns the item; items_ keeps a plain pointer and alone decides the order,
  // whatever the order of the children.
  inner_->addChild(item);
  items_.insert(items_.begin() + index, item);
  refreshView();
}

void ListView::removeItem(ssize_t index) {
  Widget* item = getItem(index);
  if (item) removeChild(item, true);
}

void ListView::removeLastItem() {
  if (!items_.empty()) removeItem(static_cast<ssize_t>(items_.size()) - 1);
}

void ListView::removeAllItems() { removeAllChildrenWithCleanup(true); }

// Item removal ends up here, whichever method asked for it. The pointer leaves items_ before the
// base class lets go of the child, which may destroy it.
void ListView::removeChild(Node* child, bool cleanup) {
  auto it = std::find(items_.begin(), items_.end(), child);
  if (it != items_.end()) {
    if (selected_ == it - items_.begin()) selected_ = -1;
    items_.erase(it);
  }
  ScrollView::removeChild(child, cleanup);
  refreshView();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
  // Cleared before the children go, so that items_ holds no pointers to destroyed widgets.
  items_.clear();
  selected_ = -1;
  ScrollView::removeAllChildrenWithCleanup(cleanup);
  refreshView();
}

Widget* ListView::getItem(ssize_t index) const {
  if (index < 0 || index >= static_cast<ssize_t>(items_.size())) {
    log("ListView %s: no item %zd (it has %zu)", getName().c_str(), index, items_.size());
    return nullptr;
  }
  return items_[index];
}

ssize_t ListView::getIndex(Widget* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : it - items_.begin();
}

void ListView::setItemsMargin(float margin) {
  margin_ = margin;
  refreshView();
}

void ListView::onSizeChanged() {
  ScrollView::onSizeChanged();
  refreshView();
}

// Sizes the container to the items and places them one after another; directions other than
// HORIZONTAL stack vertically. The guard makes a nested call during layout return at once, and a
// call before init() do nothing.
void ListView::refreshView() {
  if (layingOut_ || !inner_) return;
  layingOut_ = true;
  const Size& view = getContentSize();
  float total = 0;
  bool vertical = getDirection() != Direction::HORIZONTAL;
  for (size_t i = 0; i < items_.size(); ++i) {
    const Size& s = items_[i]->getContentSize();
    // The margin goes between items only: three items of 100 with a margin of 10 need 320.
    total += (vertical ? s.height : s.width) + (i ? margin_ : 0);
  }
  if (vertical) {
    setInnerContainerSize(Size(view.width, total));
    // Read back instead of using total, because the container is at least as high as the view.
    // Items totalling 320 in a view of 400 start at 400 and so stick to the top.
    float top = getInnerContainerSize().height;
    for (Widget* item : items_) {
      const Size& s = item->getContentSize();
      const Vec2& a = item->getAnchorPoint();
      // Converts the item's top edge to its anchor point. With top = 400, height 100 and anchor
      // 0.5 the item goes to y = 350; with a margin of 10 the next one goes to 240.
      item->setPosition(a.x * s.width, top - (1 - a.y) * s.height);
      top -= s.height + margin_;
    }
  } else {
    setInnerContainerSize(Size(total, view.height));
    float left = 0;
    for (Widget* item : items_) {
      const Size& s = item->getContentSize();
      const Vec2& a = item->getAnchorPoint();
      item->setPosition(left + a.x * s.width, a.y * s.height);
      left += s.width + margin_;
    }
  }
  layingOut_ = false;
}

void ListView::reportList(EventType type) {
  if (!listCallback_) return;
  RefPtr<ListView> keep(this);
  ccListViewCallback cb = listCallback_;
  cb(this, type);
}

void ListView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  // Has to run first: when the touch has become a drag, the base class removes the sender's
  // highlight, and the check below then reads the release as no selection.
  ScrollView::interceptTouchEvent(event, sender, touch);
  if (event != TouchEventType::BEGAN && event != TouchEventType::ENDED) return;
  // The item is the sender or the ancestor of the sender that is an item.
  for (Node* n = sender; n && n != this; n = n->getParent()) {
    // A node that is not a Widget casts to null, which is never in items_, so the walk moves on to
    // its parent.
    ssize_t index = getIndex(dynamic_cast<Widget*>(n));
    if (index < 0) continue;
    if (event == TouchEventType::BEGAN) {
      reportList(EventType::ON_SELECTED_ITEM_START);
    } else if (sender->isHighlighted()) {
      selected_ = index;
      reportList(EventType::ON_SELECTED_ITEM_END);
    }
    return;
  }
}

Widget* ListView::createCloneInstance() { return ListView::create(); }

// The item model is shared with the copy, not cloned. The selection is not copied, so a new list
// starts with -1.
void ListView::copySpecialProperties(Widget* model) {
  ScrollView::copySpecialProperties(model);
  auto* v = dynamic_cast<ListView*>(model);
  if (!v) return;
  model_ = v->model_;
  margin_ = v->margin_;
  listCallback_ = v->listCallback_;
}

void ListView::copyClonedWidgetChildren(Widget* model) {
  auto* v = dynamic_cast<ListView*>(model);
  if (!v) return;
  // Inserting through pushBackCustomItem fills items_ and the container together and lays the copy
  // out.
  for (Widget* item : v->items_) pushBackCustomItem(item->clone());
}

}  // namespace ui
}  // namespace engine
