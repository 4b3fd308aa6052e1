// A single-line text input. Tapping it (touch ended inside) attaches the
// input method; only one field is attached at a time. Text arrives through
// insertText (the platform keyboard, or the input API in tests) and is cut
// at the maximum length in characters; a line break ends the input
// (detaches). In password mode the field shows one '*' per character. With
// a renderer the displayed text is drawn left-aligned and vertically
// centred in the field (the placeholder in grey).
#pragma once

#include <functional>

#include "engine/base/Utf8.h"
#include "engine/core/TrueTypeText.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class TextField : public Widget {
 public:
  enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
  using ccTextFieldCallback = std::function<void(Ref* sender, EventType type)>;

  static TextField* create();
  static TextField* create(const std::string& placeholder, const std::string& font, float fontSize);
  bool init() override;
  ~TextField() override;

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  size_t getStringLength() const { return utf8::length(text_); }
  // What the field shows: the placeholder when empty, bullets in password mode.
  std::string getDisplayedText() const;
  void setPlaceHolder(const std::string& text) { placeholder_ = text; }
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setFontName(const std::string& font) { font_ = font; }
  const std::string& getFontName() const { return font_; }
  void setFontSize(float size) { fontSize_ = size; }
  float getFontSize() const { return fontSize_; }
  void setMaxLengthEnabled(bool enabled);
  bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
  // Characters; also enables the limit when above 0.
  void setMaxLength(int length);
  int getMaxLength() const { return maxLength_; }
  void setPasswordEnabled(bool enabled) { password_ = enabled; }
  bool isPasswordEnabled() const { return password_; }
  void setPasswordStyleText(const std::string& styleText) { passwordStyle_ = styleText; }

  void attachWithIME();
  void detachWithIME();
  bool isAttachedWithIME() const { return attached() == this; }
  static TextField* getAttachedField() { return attached(); }

  // Typed text (at the end). Returns the characters accepted.
  size_t insertText(const std::string& text);
  void deleteBackward();

  void addEventListener(ccTextFieldCallback callback) { eventCallback_ = std::move(callback); }

  std::string getDescription() const override { return "TextField"; }
  void onTouchEnded(Touch* touch, Event* event) override;
  void onExit() override;
  void draw() override;

 protected:
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

 private:
  static TextField*& attached();
  void report(EventType type);
  std::string clip(const std::string& text) const;

  std::string text_, placeholder_, font_;
  float fontSize_ = 20;
  bool maxLengthEnabled_ = false;
  int maxLength_ = 0;
  bool password_ = false;
  std::string passwordStyle_ = "*";
  ccTextFieldCallback eventCallback_;
  TrueTypeText drawn_;
};

}  // namespace ui
}  // namespace engine
