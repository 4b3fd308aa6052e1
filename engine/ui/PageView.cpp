/*
 * Shows a row of equally sized pages, one at a time, turned by dragging or by call. Three values
 * describe the view: the page list, the current index (-1 while empty) and a pixel offset from the
 * resting position. placePages() derives every page position from them, so a change to any of them
 * has to be followed by it. Drags on the view itself, or taken over from a child, go through
 * drag() and then settle(), which turns the page or puts it back. turnTo() slides the offset to 0
 * and then reports TURNING.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/Console.h"
#include "engine/input/Touch.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace ui {
namespace {
// All slides share this key, so one unschedule() stops whichever is running.
const char* const kSlideKey = "PageView.slide";
}  // namespace

PageView* PageView::create() { return finishCreate(new PageView(), &PageView::init); }

bool PageView::init() {
  if (!Layout::init()) return false;
  // Neighbouring pages sit right beside the view's area and would show without clipping.
  setClippingEnabled(true);
  setTouchEnabled(true);
  return true;
}

void PageView::addPage(Layout* page) { insertPage(page, static_cast<int>(pages_.size())); }

void PageView::insertPage(Layout* page, int index) {
  if (!page) return;
  if (page->getParent()) {
    log("PageView %s: page already has a parent", getName().c_str());
    return;
  }
  // Out-of-range positions are clamped: a negative index inserts at the front, one past the end
  // appends.
  index = std::max(0, std::min(index, static_cast<int>(pages_.size())));
  addChild(page);
  pages_.insert(pages_.begin() + index, page);
  if (current_ < 0) {
    current_ = 0;
  } else if (index <= current_ && pages_.size() > 1) {
    // With B shown in A, B (index 1), inserting at 0 moves B to index 2.
    ++current_;  // the page shown stays shown
  }
  placePages();
}

void PageView::removePage(Layout* page) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  ssize_t index = it - pages_.begin();
  // The list holds plain pointers, so the entry goes before removeChild(), which may destroy the
  // page.
  pages_.erase(it);
  removeChild(page, true);
  if (pages_.empty()) {
    current_ = -1;
  } else if (index < current_ || current_ >= static_cast<ssize_t>(pages_.size())) {
    // Of three pages with index 2 shown, removing page 0 gives 1, the same page; removing page 2
    // also gives 1, the new last page. Removing a shown page that is not the last keeps the index,
    // and the next page takes its place.
    --current_;
  }
  placePages();
}

void PageView::removePageAtIndex(ssize_t index) {
  if (Layout* page = getPage(index)) removePage(page);
}

void PageView::removeAllPages() {
  // Loops over a copy, so the iteration does not depend on pages_ staying unchanged during the
  // removals.
  for (Layout* page : std::vector<Layout*>(pages_)) removeChild(page, true);
  pages_.clear();
  current_ = -1;
}

Layout* PageView::getPage(ssize_t index) const {
  if (index < 0 || index >= static_cast<ssize_t>(pages_.size())) {
    log("PageView %s: no page %zd (it has %zu)", getName().c_str(), index, pages_.size());
    return nullptr;
  }
  return pages_[index];
}

// Jumps without a slide and without an event; a slide under way is cancelled, so its TURNING is
// not sent either.
void PageView::setCurrentPageIndex(ssize_t index) {
  if (pages_.empty()) return;
  unschedule(kSlideKey);
  current_ = std::max<ssize_t>(0, std::min<ssize_t>(index, static_cast<ssize_t>(pages_.size()) - 1));
  offset_ = 0;
  placePages();
}

void PageView::scrollToPage(ssize_t index) { turnTo(index, true); }

void PageView::onSizeChanged() {
  Layout::onSizeChanged();
  placePages();
}

void PageView::placePages() {
  const Size& s = getContentSize();
  for (size_t i = 0; i < pages_.size(); ++i) {
    pages_[i]->setContentSize(s);
    pages_[i]->setAnchorPoint(Vec2::ZERO);
    // Width 300, current 1, offset -60: pages 0, 1, 2 sit at x = -360, -60 and 240. The casts come
    // before the subtraction because i is unsigned and would wrap for pages left of the current
    // one.
    pages_[i]->setPosition((static_cast<float>(i) - static_cast<float>(current_)) * s.width + offset_, 0);
  }
}

void PageView::turnTo(ssize_t index, bool animated) {
  if (pages_.empty()) return;
  index = std::max<ssize_t>(0, std::min<ssize_t>(index, static_cast<ssize_t>(pages_.size()) - 1));
  // Keep what is on screen while the current index changes.
  offset_ += static_cast<float>(index - current_) * getContentSize().width;
  current_ = index;
  auto finish = [this]() {
    offset_ = 0;
    placePages();
    if (pageCallback_) {
      // The callback may release this view or set another callback, so both are held locally
      // during the call.
      RefPtr<PageView> keep(this);
      ccPageViewCallback cb = pageCallback_;
      cb(this, EventType::TURNING);
    }
  };
  unschedule(kSlideKey);
  // With nothing to slide, the event is sent at once, even if the index did not change.
  if (!animated || offset_ == 0) {
    finish();
    return;
  }
  placePages();
  float start = offset_;
  // Shared, so that copies of the scheduled function advance one clock.
  auto elapsed = std::make_shared<float>(0.f);
  schedule(
      [this, start, elapsed, finish](float dt) {
        *elapsed += dt;
        // Capped at 1 so that a long last frame cannot overshoot; from a start of 200, half the
        // time gives an offset of 100.
        float t = std::min(1.f, *elapsed / kScrollSeconds);
        offset_ = start * (1 - t);
        placePages();
        if (t >= 1) {
          // Stopped before finish(), because its callback may start a new slide under the same
          // key, which a later unschedule() would cancel.
          unschedule(kSlideKey);
          finish();
        }
      },
      kSlideKey);
}

void PageView::drag(float dx) {
  offset_ += dx;
  placePages();
}

// A drag of more than a quarter of the width turns one page: at width 300, -80 goes to the next
// page and -75 does not. At either end the clamp brings the target back to the current page, which
// then returns to its place.
void PageView::settle() {
  float w = getContentSize().width;
  ssize_t target = current_;
  if (offset_ < -w / 4) target = current_ + 1;
  if (offset_ > w / 4) target = current_ - 1;
  target = std::max<ssize_t>(0, std::min<ssize_t>(target, static_cast<ssize_t>(pages_.size()) - 1));
  if (target != current_) {
    turnTo(target, true);
  } else {
    // Back to where it was, without an event.
    offset_ = 0;
    placePages();
  }
}

bool PageView::onTouchBegan(Touch* touch, Event* event) {
  if (!Layout::onTouchBegan(touch, event)) return false;
  // Stops a running slide where it is; the offset is kept, so the drag continues from there.
  unschedule(kSlideKey);
  dragging_ = true;
  return true;
}

void PageView::onTouchMoved(Touch* touch, Event* event) {
  Layout::onTouchMoved(touch, event);
  drag(touch->getDelta().x);
}

void PageView::onTouchEnded(Touch* touch, Event* event) {
  Layout::onTouchEnded(touch, event);
  dragging_ = false;
  settle();
}

void PageView::onTouchCancelled(Touch* touch, Event* event) {
  Layout::onTouchCancelled(touch, event);
  dragging_ = false;
  settle();
}

// Receives touches that began on a child. Up to the threshold the child keeps the touch; beyond it
// the view takes over and drags until the touch ends.
void PageView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  switch (event) {
    case TouchEventType::BEGAN:
      childTakenOver_ = false;
      dragStartX_ = touch->getLocation().x;
      break;
    case TouchEventType::MOVED:
      if (childTakenOver_) {
        sender->setHighlighted(false);
        drag(touch->getDelta().x);
      } else if (std::fabs(touch->getLocation().x - dragStartX_) > ScrollView::kChildFocusCancelOffset) {
        childTakenOver_ = true;
        sender->setHighlighted(false);
        // The first step covers the whole distance since the touch began, so the page catches up
        // with the finger; later moves add only their delta.
        drag(touch->getLocation().x - dragStartX_);
      }
      break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
      if (childTakenOver_) {
        sender->setHighlighted(false);
        childTakenOver_ = false;
        settle();
      }
      break;
  }
  Layout::interceptTouchEvent(event, sender, touch);
}

Widget* PageView::createCloneInstance() { return PageView::create(); }

void PageView::copyClonedWidgetChildren(Widget* model) {
  auto* v = dynamic_cast<PageView*>(model);
  if (!v) return;
  for (Layout* page : v->pages_) {
    if (auto* copy = dynamic_cast<Layout*>(page->clone())) addPage(copy);
  }
  // Comes after the pages are added, since it clamps to the page count and does nothing while
  // there are none.
  setCurrentPageIndex(v->current_);
}

}  // namespace ui
}  // namespace engine
