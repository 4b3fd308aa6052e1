// Image widgets: a picture (ImageView, stretched over its size or as nine
// slices), a horizontal progress bar (LoadingBar) and a two-state check box
// (CheckBox).
#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// One picture whose natural size is that of image_. The nine-slice settings live in look_ and take
// effect at the next draw.
class ImageView : public Widget {
 public:
  static ImageView* create();
  static ImageView* create(const std::string& image);
  bool init() override;
  void loadTexture(const std::string& image);
  const std::string& getImagePath() const { return image_; }
  void setScale9Enabled(bool enabled) { look_.scale9 = enabled; }
  bool isScale9Enabled() const { return look_.scale9; }
  void setCapInsets(const Rect& insets) { look_.capInsets = insets; }
  const Rect& getCapInsets() const { return look_.capInsets; }
  Size getVirtualRendererSize() const override;
  std::string getDescription() const override { return "ImageView"; }
  void draw() override;

 protected:
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

 private:
  std::string image_;
  // A clone receives only the scale9 flag and the cap insets from this, not the rest of its
  // contents.
  WidgetImage look_;
};

// A bar that shows a slice of its picture in proportion to percent_. The slice is computed from
// the current size, percentage and direction at each draw, so these can be set in any order.
class LoadingBar : public Widget {
 public:
  enum class Direction { LEFT, RIGHT };  // the edge the bar grows from
  static LoadingBar* create();
  // Starts empty by default, whereas the create() without arguments leaves percent_ at its initial
  // 100, a full bar.
  static LoadingBar* create(const std::string& image, float percentage = 0);
  bool init() override;
  void loadTexture(const std::string& image);
  const std::string& getImagePath() const { return image_; }
  // Clamped to 0..100.
  void setPercent(float percent);
  float getPercent() const { return percent_; }
  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }
  // The filled part in the bar's own space.
  Rect getFilledRect() const;
  Size getVirtualRendererSize() const override;
  std::string getDescription() const override { return "LoadingBar"; }
  void draw() override;

 protected:
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

 private:
  std::string image_;
  float percent_ = 100;
  Direction direction_ = Direction::LEFT;
  // Handed to the renderer with image_ on each draw to obtain the texture. It is not copied to
  // clones; each bar keeps its own.
  TextureSlot slot_;
};

// A box picture with a cross over it while selected. Touches and setSelected() both change
// selected_, but only the touch path calls the listener, so code that sets the state from inside a
// listener does not trigger it again.
class CheckBox : public Widget {
 public:
  // Names the state after the toggle: SELECTED means the box has just become selected.
  enum class EventType { SELECTED, UNSELECTED };
  using ccCheckBoxCallback = std::function<void(Ref* sender, EventType type)>;
  static CheckBox* create();
  // The disabled picture is optional; with an empty path, draw() uses one of the other box
  // pictures.
  static CheckBox* create(const std::string& box, const std::string& boxSelected, const std::string& cross,
                          const std::string& boxDisabled = "");
  bool init() override;
  void loadTextures(const std::string& box, const std::string& boxSelected, const std::string& cross,
                    const std::string& boxDisabled);
  // Does not report an event (only touches do).
  void setSelected(bool selected) { selected_ = selected; }
  bool isSelected() const { return selected_; }
  // Holds a single listener: a new one replaces the last, and an empty function turns reporting
  // off.
  void addEventListener(ccCheckBoxCallback callback) { eventCallback_ = std::move(callback); }
  Size getVirtualRendererSize() const override;
  std::string getDescription() const override { return "CheckBox"; }
  void onTouchEnded(Touch* touch, Event* event) override;
  void draw() override;

 protected:
  Widget* createCloneInstance() override;
  // Copies the selection and the listener too, so a clone reports to the same callback, with
  // itself as the sender.
  void copySpecialProperties(Widget* model) override;

 private:
  std::string box_, boxSelected_, cross_, boxDisabled_;
  bool selected_ = false;
  ccCheckBoxCallback eventCallback_;
  // Kept apart because a selected box draws two different pictures in the same draw() call.
  WidgetImage boxLook_, crossLook_;
};

}  // namespace ui
}  // namespace engine
