/*
 * Maps a design area onto a frame of pixels. Changing the frame size or the design resolution
 * reruns updateDesignResolution, which derives the scales, the adjusted design size and the
 * viewport; the getters and the point conversion only read those results. Until a policy is set,
 * the scale is 1 and the design size is the frame size.
 */
#include "engine/core/RenderView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Console.h"

namespace engine {

RenderView* RenderView::create(const std::string& viewName) {
  return createWithRect(viewName, Rect(0, 0, kDefaultFrameWidth, kDefaultFrameHeight));
}

RenderView* RenderView::createWithRect(const std::string& viewName, const Rect& rect) {
  auto* view = new RenderView();
  view->viewName_ = viewName;
  view->frameSize_ = rect.size;
  view->viewPort_ = Rect(0, 0, rect.size.width, rect.size.height);
  return finishCreate(view);
}

void RenderView::setFrameSize(float width, float height) {
  if (width <= 0.f || height <= 0.f) {
    log("RenderView::setFrameSize: ignoring %gx%g", width, height);
    return;
  }
  frameSize_ = Size(width, height);
  updateDesignResolution();
}

void RenderView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0.f || height <= 0.f) {
    log("RenderView::setDesignResolutionSize: ignoring %gx%g", width, height);
    return;
  }
  // Kept apart from designSize_, so each later frame change starts from the game's own numbers and
  // not from an axis already adapted.
  requestedSize_ = Size(width, height);
  policy_ = policy;
  updateDesignResolution();
}

Size RenderView::getDesignResolutionSize() const {
  return policy_ == ResolutionPolicy::UNKNOWN ? frameSize_ : designSize_;
}

// For a 1280 by 720 frame and a 960 by 640 design, the axis scales are 1.333 and 1.125. SHOW_ALL
// takes 1.125, giving a viewport 1080 wide that starts at x = 100. NO_BORDER takes 1.333, giving a
// height of 853.3 that starts at y = -66.7. FIXED_HEIGHT widens the design to ceil(1280 / 1.125) =
// 1138.
void RenderView::updateDesignResolution() {
  if (policy_ == ResolutionPolicy::UNKNOWN) {
    scaleX_ = scaleY_ = 1.f;
    viewPort_ = Rect(0, 0, frameSize_.width, frameSize_.height);
    return;
  }
  // The design size given by the game; FIXED_* adjust one axis below.
  Size design = requestedSize_;
  float sx = frameSize_.width / design.width;
  float sy = frameSize_.height / design.height;
  switch (policy_) {
    case ResolutionPolicy::NO_BORDER:
      sx = sy = std::max(sx, sy);
      break;
    case ResolutionPolicy::SHOW_ALL:
      sx = sy = std::min(sx, sy);
      break;
    case ResolutionPolicy::FIXED_HEIGHT:
      sx = sy;
      design.width = std::ceil(frameSize_.width / sx);
      break;
    case ResolutionPolicy::FIXED_WIDTH:
      sy = sx;
      design.height = std::ceil(frameSize_.height / sy);
      break;
    case ResolutionPolicy::EXACT_FIT:
    case ResolutionPolicy::UNKNOWN:
      break;
  }
  designSize_ = design;
  scaleX_ = sx;
  scaleY_ = sy;
  float w = design.width * sx;
  float h = design.height * sy;
  viewPort_ = Rect((frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h);
}

Size RenderView::getVisibleSize() const {
  if (policy_ == ResolutionPolicy::NO_BORDER) {
    return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
  }
  return getDesignResolutionSize();
}

// Only NO_BORDER cuts the design area; the cut is the same on opposite sides, so the origin is
// half the hidden size.
Vec2 RenderView::getVisibleOrigin() const {
  if (policy_ == ResolutionPolicy::NO_BORDER) {
    Size visible = getVisibleSize();
    return Vec2((designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2);
  }
  return Vec2::ZERO;
}

// Flips y, then removes the viewport offset and the scale. Points in a border fall outside the
// design area: with an offset of 100 and scale 1.125, x = 0 gives -88.9.
Vec2 RenderView::convertFramePointToDesign(const Vec2& p) const {
  float x = (p.x - viewPort_.origin.x) / scaleX_;
  float y = (frameSize_.height - p.y - viewPort_.origin.y) / scaleY_;
  return Vec2(x, y);
}

}  // namespace engine
