/*
 * Text widgets that measure themselves and draw through the active renderer. Setters that affect
 * the extent store the value and call updateContentSizeFromRenderer, for which
 * getVirtualRendererSize supplies the size. Text measures with measureText and draws with a
 * TrueTypeText, while TextBMFont uses one private Label for both.
 */
#include "engine/ui/Text.h"

#include "engine/base/Console.h"
#include "engine/ui/UIResources.h"

namespace engine {
namespace ui {

Text* Text::create() { return finishCreate(new Text(), &Text::init); }

Text* Text::create(const std::string& text, const std::string& font, float fontSize) {
  Text* t = create();
  if (t) {
    t->setFontName(font);
    t->setFontSize(fontSize);
    t->setString(text);
  }
  return t;
}

bool Text::init() {
  if (!Widget::init()) return false;
  // Set before the first measurement, so that the size follows the text from the start.
  ignoreSize_ = true;
  updateContentSizeFromRenderer();
  return true;
}

void Text::setString(const std::string& text) {
  text_ = text;
  updateContentSizeFromRenderer();
}

void Text::setFontSize(float size) {
  // Zero, negative and NaN sizes become 1.
  fontSize_ = size > 0 ? size : 1;
  updateContentSizeFromRenderer();
}

// Stored as node colour and opacity, so a later setOpacity also changes the alpha getTextColor
// returns.
void Text::setTextColor(const Color4B& color) {
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
}

Color4B Text::getTextColor() const { return Color4B(getColor(), getOpacity()); }

void Text::setTextAreaSize(const Size& size) {
  areaSize_ = size;
  updateContentSizeFromRenderer();
}

Size Text::getAutoRenderSize() const { return measureText(text_, fontSize_, areaSize_.width); }

// An area of (200, 50) is returned as it is; (200, 0) gives width 200 and the height of the text
// wrapped at 200; without a width the measured text decides, even if a height is set.
Size Text::getVirtualRendererSize() const {
  if (areaSize_.width > 0 && areaSize_.height > 0) return areaSize_;
  Size s = getAutoRenderSize();
  if (areaSize_.width > 0) s.width = areaSize_.width;
  return s;
}

void Text::draw() {
  Renderer* r = Renderer::active();
  if (!r) return;
  TextStyle style;
  style.font = font_;
  style.fontSize = fontSize_;
  style.wrapWidth = areaSize_.width;
  style.hAlignment = hAlign_;
  style.vAlignment = vAlign_;
  drawn_.draw(*r, text_, style, Rect(Vec2::ZERO, getContentSize()), Renderer::colorOf(this));
}

Widget* Text::createCloneInstance() { return Text::create(); }

// Assigns the fields directly, so nothing is measured here.
void Text::copySpecialProperties(Widget* model) {
  auto* t = dynamic_cast<Text*>(model);
  if (!t) return;
  text_ = t->text_;
  font_ = t->font_;
  fontSize_ = t->fontSize_;
  areaSize_ = t->areaSize_;
  hAlign_ = t->hAlign_;
  vAlign_ = t->vAlign_;
}

TextBMFont* TextBMFont::create() { return finishCreate(new TextBMFont(), &TextBMFont::init); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
  TextBMFont* t = create();
  if (t) {
    t->setFntFile(fntFile);
    t->setString(text);
  }
  return t;
}

bool TextBMFont::init() {
  if (!Widget::init()) return false;
  ignoreSize_ = true;
  return true;
}

void TextBMFont::setString(const std::string& text) {
  text_ = text;
  updateContentSizeFromRenderer();
}

TextBMFont::~TextBMFont() = default;

void TextBMFont::setFntFile(const std::string& file) {
  fnt_ = file;
  // An empty name drops the label; the widget then draws nothing and is sized by the fallback.
  measure_ = file.empty() ? nullptr : Label::createWithBMFont(file, text_);
  updateContentSizeFromRenderer();
}

Size TextBMFont::getVirtualRendererSize() const {
  if (!measure_) return measureText(text_, 20);  // no font yet: like a 20-point text
  // setString only stores the text, so the label is brought up to date before it is measured, and
  // likewise before it is drawn.
  measure_->setString(text_);
  return measure_->getContentSize();
}

void TextBMFont::draw() {
  Renderer* r = Renderer::active();
  if (!r || !measure_) return;
  measure_->setString(text_);
  // The label is not a child of this node, so it is drawn by hand, with this widget's colour.
  measure_->drawText(*r, Renderer::colorOf(this));
}

Widget* TextBMFont::createCloneInstance() { return TextBMFont::create(); }

void TextBMFont::copySpecialProperties(Widget* model) {
  auto* t = dynamic_cast<TextBMFont*>(model);
  if (!t) return;
  // The text comes first because setFntFile builds the label from it and measures. The copy gets a
  // label of its own, since each widget writes its text into its label.
  text_ = t->text_;
  setFntFile(t->fnt_);
}

}  // namespace ui
}  // namespace engine
