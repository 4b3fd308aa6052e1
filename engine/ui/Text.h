// Texts: a TrueType/system-font text (Text) and a bitmap-font text
// (TextBMFont). Their size follows the text unless a size or a text area is
// set. The text colour is the node colour. With a renderer the text is
// drawn as Label draws it.
#pragma once

#include <memory>

#include "engine/base/Utf8.h"
#include "engine/core/Label.h"
#include "engine/core/TrueTypeText.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

using engine::TextHAlignment;
using engine::TextVAlignment;

class Text : public Widget {
 public:
  static Text* create();
  static Text* create(const std::string& text, const std::string& font, float fontSize);
  bool init() override;

  virtual void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  // Characters (UTF-8 code points).
  size_t getStringLength() const { return utf8::length(text_); }
  void setFontName(const std::string& font) { font_ = font; }
  const std::string& getFontName() const { return font_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setTextColor(const Color4B& color);
  Color4B getTextColor() const;
  // A fixed box for the text; (0, 0) fits the text. Lines wrap at its width.
  void setTextAreaSize(const Size& size);
  const Size& getTextAreaSize() const { return areaSize_; }
  void setTextHorizontalAlignment(TextHAlignment a) { hAlign_ = a; }
  TextHAlignment getTextHorizontalAlignment() const { return hAlign_; }
  void setTextVerticalAlignment(TextVAlignment a) { vAlign_ = a; }
  TextVAlignment getTextVerticalAlignment() const { return vAlign_; }
  // The extent of the text itself.
  Size getAutoRenderSize() const;

  Size getVirtualRendererSize() const override;
  std::string getDescription() const override { return "Text"; }
  void draw() override;

 protected:
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

 private:
  std::string text_, font_;
  float fontSize_ = 20;
  Size areaSize_;
  TextHAlignment hAlign_ = TextHAlignment::LEFT;
  TextVAlignment vAlign_ = TextVAlignment::TOP;
  TrueTypeText drawn_;
};

class TextBMFont : public Widget {
 public:
  ~TextBMFont() override;
  static TextBMFont* create();
  static TextBMFont* create(const std::string& text, const std::string& fntFile);
  bool init() override;
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  size_t getStringLength() const { return utf8::length(text_); }
  void setFntFile(const std::string& file);
  const std::string& getFntFile() const { return fnt_; }
  Size getVirtualRendererSize() const override;
  std::string getDescription() const override { return "TextBMFont"; }
  void draw() override;

 protected:
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

 private:
  std::string text_, fnt_;
  RefPtr<Label> measure_;  // the font's metrics; not drawn
};

}  // namespace ui
}  // namespace engine
