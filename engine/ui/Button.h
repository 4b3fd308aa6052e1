// A push button: normal, pressed and disabled images and a title. It shows
// the pressed image while a touch is held inside, the disabled image when
// disabled or not bright, stretched over its size or as nine slices, with
// the title centred on it. Its size follows the normal image unless set.
#pragma once

#include <memory>

#include "engine/ui/Widget.h"

namespace engine {
class TrueTypeText;
namespace ui {

class Button : public Widget {
 public:
  enum class State { NORMAL, PRESSED, DISABLED };
  static Button* create();
  static Button* create(const std::string& normal, const std::string& pressed = "",
                        const std::string& disabled = "");
  bool init() override;
  ~Button() override;

  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
  void loadTextureNormal(const std::string& path);
  void loadTexturePressed(const std::string& path);
  void loadTextureDisabled(const std::string& path);
  const std::string& getNormalImage() const { return normal_; }
  const std::string& getPressedImage() const { return pressed_; }
  const std::string& getDisabledImage() const { return disabled_; }
  State getState() const;
  // The image shown in the current state (falls back to the normal one).
  const std::string& getDisplayedImage() const;

  void setTitleText(const std::string& text) { title_ = text; }
  const std::string& getTitleText() const { return title_; }
  void setTitleFontName(const std::string& font) { titleFont_ = font; }
  const std::string& getTitleFontName() const { return titleFont_; }
  void setTitleFontSize(float size) { titleFontSize_ = size; }
  float getTitleFontSize() const { return titleFontSize_; }
  void setTitleColor(const Color3B& color) { titleColor_ = color; }
  const Color3B& getTitleColor() const { return titleColor_; }

  // Scale applied while pressed (visual only).
  void setPressedActionEnabled(bool enabled) { pressedAction_ = enabled; }
  bool isPressedActionEnabled() const { return pressedAction_; }

  void setScale9Enabled(bool enabled) { look_.scale9 = enabled; }
  bool isScale9Enabled() const { return look_.scale9; }
  void setCapInsets(const Rect& insets) { look_.capInsets = insets; }
  const Rect& getCapInsets() const { return look_.capInsets; }
  void draw() override;

  Size getVirtualRendererSize() const override;
  std::string getDescription() const override { return "Button"; }

 protected:
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

 private:
  std::string normal_, pressed_, disabled_;
  std::string title_, titleFont_;
  float titleFontSize_ = 20;
  Color3B titleColor_ = Color3B::WHITE;
  bool pressedAction_ = false;
  WidgetImage look_;
  std::unique_ptr<TrueTypeText> titleText_;
};

}  // namespace ui
}  // namespace engine
