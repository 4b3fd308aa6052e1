// A container widget: an optional background colour or image (stretched
// over it), and optional clipping (children are drawn and touched only
// inside its rectangle). Anchored at its lower-left corner. Main thread
// only.
#pragma once

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class Layout : public Widget {
 public:
  enum class BackGroundColorType { NONE, SOLID };
  static Layout* create();
  bool init() override;

  void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
  BackGroundColorType getBackGroundColorType() const { return colorType_; }
  // Also sets the colour type to SOLID.
  void setBackGroundColor(const Color3B& color);
  const Color3B& getBackGroundColor() const { return backgroundColor_; }
  void setBackGroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
  uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }
  void setBackGroundImage(const std::string& path);
  const std::string& getBackGroundImage() const { return backgroundImage_; }
  void removeBackGroundImage() { backgroundImage_.clear(); }

  virtual void setClippingEnabled(bool enabled) { clipping_ = enabled; }
  bool isClippingEnabled() const { return clipping_; }

  std::string getDescription() const override { return "Layout"; }
  void visit() override;
  void draw() override;

 protected:
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

 private:
  BackGroundColorType colorType_ = BackGroundColorType::NONE;
  Color3B backgroundColor_ = Color3B::WHITE;
  uint8_t backgroundOpacity_ = 255;
  std::string backgroundImage_;
  bool clipping_ = false;
  WidgetImage backgroundLook_;
};

}  // namespace ui
}  // namespace engine
