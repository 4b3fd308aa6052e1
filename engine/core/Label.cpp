#include "engine/core/Label.h"

#include "engine/core/BMFont.h"
#include "engine/core/TextMetrics.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/base/Console.h"
#include "engine/base/Utf8.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

void logMissingFontOnce(const std::string& font) {
  static std::mutex mutex;
  static auto* reported = new std::vector<std::string>();
  std::lock_guard<std::mutex> lock(mutex);
  if (std::find(reported->begin(), reported->end(), font) != reported->end()) return;
  reported->push_back(font);
  log("Label: font not found: \"%s\"; measuring text without it", font.c_str());
}

}  // namespace

Label* Label::create() {
  return finishCreate(new Label(), &Label::initWithFont, FontKind::SYSTEM, "", 12.f, "");
}

Label* Label::createWithBMFont(const std::string& fntPath, const std::string& text, TextHAlignment hAlignment,
                               int maxLineWidth) {
  auto* l = new Label();
  l->hAlignment_ = hAlignment;
  l->dimensions_.width = static_cast<float>(std::max(0, maxLineWidth));
  return finishCreate(l, &Label::initWithFont, FontKind::BMFONT, fntPath, 0.f, text);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontPath, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  auto* l = new Label();
  l->hAlignment_ = hAlignment;
  l->vAlignment_ = vAlignment;
  l->dimensions_ = dimensions;
  return finishCreate(l, &Label::initWithFont, FontKind::TTF, fontPath, fontSize, text);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
  auto* l = new Label();
  l->hAlignment_ = hAlignment;
  l->vAlignment_ = vAlignment;
  l->dimensions_ = dimensions;
  return finishCreate(l, &Label::initWithFont, FontKind::SYSTEM, font, fontSize, text);
}

Label::~Label() = default;

bool Label::initWithFont(FontKind kind, const std::string& font, float size, const std::string& text) {
  init();
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  kind_ = kind;
  fontName_ = font;
  fontSize_ = size > 0.f ? size : 12.f;
  if (kind != FontKind::SYSTEM) {
    fontPath_ = font.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(font);
    if (fontPath_.empty()) logMissingFontOnce(font);
  }
  if (kind == FontKind::BMFONT && !fontPath_.empty()) {
    bmfont_ = BMFont::load(fontPath_);
    if (bmfont_ && bmfont_->size > 0.f) fontSize_ = bmfont_->size;
  }
  text_ = text;
  relayout();
  return true;
}

int Label::getStringLength() const { return static_cast<int>(utf8::length(text_)); }

int Label::getStringNumLines() const { return lines_; }

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
}

void Label::setFontSize(float size) {
  if (size <= 0.f || kind_ == FontKind::BMFONT) return;
  fontSize_ = size;
  relayout();
}

float Label::getLineHeight() const {
  if (lineHeight_ > 0.f) return lineHeight_;
  if (bmfont_) return bmfont_->lineHeight;
  return trueTypeLineHeight(fontSize_);
}

void Label::setLineHeight(float height) {
  lineHeight_ = std::max(0.f, height);
  relayout();
}

void Label::setDimensions(float width, float height) {
  dimensions_ = Size(std::max(0.f, width), std::max(0.f, height));
  relayout();
}

void Label::enableOutline(const Color4B& color, int size) {
  outlineColor_ = color;
  outlineSize_ = size > 0 ? size : 1;
}

void Label::enableShadow(const Color4B&, const Size&, int) { shadow_ = true; }

void Label::disableEffects() {
  outlineSize_ = 0;
  shadow_ = false;
}

float Label::advanceOf(uint32_t cp) const {
  if (bmfont_) {
    auto it = bmfont_->advances.find(cp);
    return it != bmfont_->advances.end() ? it->second : bmfont_->fallbackAdvance;
  }
  return trueTypeAdvance(cp, fontSize_);
}

void Label::relayout() {
  float wrap = dimensions_.width;
  TextLines laid = layoutTextLines(text_, wrap, [this](uint32_t cp) { return advanceOf(cp); });
  lines_ = laid.lines;
  float width = wrap > 0.f ? wrap : laid.widest;
  float height =
      dimensions_.height > 0.f ? dimensions_.height : (text_.empty() ? 0.f : laid.lines * getLineHeight());
  setContentSize(Size(width, height));
}

}  // namespace engine
