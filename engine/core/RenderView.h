// The render view: a named frame (the device screen in pixels) and the
// design resolution the game is authored for, with the policy that maps one
// onto the other. Headless: there is no window, only the numbers. Main
// thread only.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

enum class ResolutionPolicy {
  // Stretches the design area over the whole frame, each axis on its own.
  EXACT_FIT,
  // Uniform scale that fills the frame; parts of the design area are cut.
  NO_BORDER,
  // Uniform scale that shows all of the design area; borders may remain.
  SHOW_ALL,
  // Keeps the design height; the design width follows the frame's shape.
  FIXED_HEIGHT,
  // Keeps the design width; the design height follows the frame's shape.
  FIXED_WIDTH,
  UNKNOWN,
};

class RenderView : public Ref {
 public:
  static constexpr float kDefaultFrameWidth = 1280.f;
  static constexpr float kDefaultFrameHeight = 720.f;

  // Autoreleased headless view with the default frame size.
  static RenderView* create(const std::string& viewName);
  static RenderView* createWithRect(const std::string& viewName, const Rect& rect);

  const std::string& getViewName() const { return viewName_; }
  void setFrameSize(float width, float height);
  const Size& getFrameSize() const { return frameSize_; }

  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  // The design size (the frame size until a design resolution is set).
  Size getDesignResolutionSize() const;
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Part of the design area that is on screen, and where it starts.
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  // Frame pixels covered by the design area.
  Rect getViewPortRect() const { return viewPort_; }
  // A frame point (pixels, origin top-left, y down) in design coordinates
  // (origin bottom-left, y up).
  Vec2 convertFramePointToDesign(const Vec2& framePoint) const;

 private:
  RenderView() = default;
  void updateDesignResolution();

  std::string viewName_;
  Size frameSize_{kDefaultFrameWidth, kDefaultFrameHeight};
  Size requestedSize_;  // as the game set it
  Size designSize_;     // after the policy (FIXED_* adapt one axis)
  ResolutionPolicy policy_ = ResolutionPolicy::UNKNOWN;
  float scaleX_ = 1.f;
  float scaleY_ = 1.f;
  Rect viewPort_;
};

}  // namespace engine
