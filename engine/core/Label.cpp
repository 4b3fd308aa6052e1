/*
 * Measures and draws a piece of text in a bitmap, TrueType or system font. Setters that affect
 * measurement end in relayout(), which breaks the text into bmLines_ and sets the content size;
 * outline and shadow are read only when drawing. bmfont_ decides the path: when it is set, glyph
 * quads are drawn from bmLines_, and when it is null, metrics and drawing go through the TrueType
 * code. A bitmap label whose font failed to load therefore takes the TrueType path as well.
 */
#include "engine/core/Label.h"

#include "engine/core/BMFont.h"
#include "engine/core/TextMetrics.h"
#include "engine/core/TrueTypeText.h"
#include "engine/renderer/Renderer.h"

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
  // Allocated once and never deleted, so it can still be used by labels made while the process
  // exits.
  static auto* reported = new std::vector<std::string>();
  // Held across both the search and the append, so two threads can't report the same font twice.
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
  // Set before initWithFont(), whose relayout() already reads the dimensions.
  l->hAlignment_ = hAlignment;
  // Zero or a negative width means no fixed width, and the content is then as wide as its widest
  // line.
  l->dimensions_.width = static_cast<float>(std::max(0, maxLineWidth));
  // The size of 0 is a placeholder: initWithFont() turns it into 12, then takes the font's own
  // size if that is positive.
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

// Defined here, where TrueTypeText is a complete type, as deleting it through a std::unique_ptr
// requires.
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
    // Not a failure: the label is still created and its text measured with the TrueType metrics.
    if (fontPath_.empty()) logMissingFontOnce(font);
  }
  if (kind == FontKind::BMFONT && !fontPath_.empty()) {
    bmfont_ = BMFont::load(fontPath_);
    if (bmfont_ && bmfont_->size > 0.f) fontSize_ = bmfont_->size;
  }
  text_ = text;
  // Has to follow the font loading, since advances and line height come from bmfont_ and
  // fontSize_.
  relayout();
  return true;
}

int Label::getStringLength() const { return static_cast<int>(utf8::length(text_)); }

// The count from the last relayout(), so lines made by wrapping are included.
int Label::getStringNumLines() const { return lines_; }

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
}

void Label::setFontSize(float size) {
  // A bitmap font keeps the size it was loaded with, since its glyphs are drawn at their stored
  // width and height.
  if (size <= 0.f || kind_ == FontKind::BMFONT) return;
  fontSize_ = size;
  relayout();
}

float Label::getLineHeight() const {
  // An explicit height wins over the font's; 0 stands for none set.
  if (lineHeight_ > 0.f) return lineHeight_;
  if (bmfont_) return bmfont_->lineHeight;
  return trueTypeLineHeight(fontSize_);
}

void Label::setLineHeight(float height) {
  // Negative values become 0, which hands the line height back to the font.
  lineHeight_ = std::max(0.f, height);
  relayout();
}

void Label::setDimensions(float width, float height) {
  // Each side is independent: a 0 width follows the widest line and a 0 height follows the number
  // of lines.
  dimensions_ = Size(std::max(0.f, width), std::max(0.f, height));
  relayout();
}

void Label::enableOutline(const Color4B& color, int size) {
  outlineColor_ = color;
  // At least 1, because 0 is how disableEffects() marks that there is no outline.
  outlineSize_ = size > 0 ? size : 1;
}

void Label::enableShadow(const Color4B& color, const Size& offset, int) {
  shadow_ = true;
  shadowColor_ = color;
  shadowOffset_ = offset;
}

void Label::disableEffects() {
  outlineSize_ = 0;
  shadow_ = false;
}

float Label::advanceOf(uint32_t cp) const {
  if (bmfont_) {
    return bmfont_->advanceOf(cp);
  }
  return trueTypeAdvance(cp, fontSize_);
}

void Label::draw() {
  if (Renderer* renderer = Renderer::active()) {
    // textColor_ applies only on the TrueType path; bitmap glyphs take their colour from the node
    // alone.
    drawText(*renderer, kind_ == FontKind::BMFONT && bmfont_
                            ? Renderer::colorOf(this)
                            : Renderer::colorOf(this, Fill::Texture, textColor_));
  }
}

void Label::drawText(Renderer& renderer, const Color4B& color) {
  if (text_.empty() || color.a == 0) return;
  const Size& box = getContentSize();
  if (!bmfont_) {
    // Created at the first draw, so a label that is only measured never allocates it.
    if (!trueType_) trueType_ = std::make_unique<TrueTypeText>();
    TextStyle style;
    style.font = kind_ == FontKind::SYSTEM ? std::string() : fontName_;
    style.fontSize = fontSize_;
    style.lineHeight = getLineHeight();
    // The same width relayout() wraps at, so the drawn lines are broken to the width the content
    // size was computed from.
    style.wrapWidth = dimensions_.width;
    style.hAlignment = hAlignment_;
    style.vAlignment = vAlignment_;
    style.outlineSize = outlineSize_;
    style.outlineColor = outlineColor_;
    style.shadow = shadow_;
    style.shadowColor = shadowColor_;
    style.shadowOffset = shadowOffset_;
    trueType_->draw(renderer, text_, style, Rect(0, 0, box.width, box.height), color);
    return;
  }
  // Bitmap text: glyph quads from the font's pages, next to the ".fnt".
  const BMFont& font = *bmfont_;
  // One slot per font page, kept between frames and passed to renderer.texture() below.
  if (pages_.size() != font.pages.size()) pages_.resize(font.pages.size());
  // "fonts/a.fnt" gives "fonts/". Without a slash rfind() returns npos, which plus 1 wraps to 0,
  // so the folder is empty.
  const std::string folder = fontPath_.substr(0, fontPath_.rfind('/') + 1);
  const TextureVariant variant = Renderer::variantOf(this);
  const float lineHeight = getLineHeight();
  const std::vector<TextLine>& lines = bmLines_;
  // Y grows upwards, so top starts at the upper edge of the box and drops by one line height per
  // line.
  float top = box.height;
  const float total = lineHeight * static_cast<float>(lines.size());
  // For a box 100 high and two lines of 20, total is 40: top is 70 when centred and 40 at the
  // bottom, so the last line ends at 0.
  if (vAlignment_ == TextVAlignment::CENTER) top -= (box.height - total) / 2;
  if (vAlignment_ == TextVAlignment::BOTTOM) top -= box.height - total;
  for (const TextLine& line : lines) {
    float pen = 0.f;
    if (hAlignment_ == TextHAlignment::CENTER) pen = (box.width - line.width) / 2;
    if (hAlignment_ == TextHAlignment::RIGHT) pen = box.width - line.width;
    for (uint32_t cp : line.codepoints) {
      auto it = font.glyphs.find(cp);
      if (it == font.glyphs.end()) {
        // A character the font lacks draws nothing but still takes up room, so the rest of the
        // line keeps its place.
        pen += font.fallbackAdvance;
        continue;
      }
      const BMFont::Glyph& g = it->second;
      // Glyphs without an area or with a page out of range are skipped here, yet the pen still
      // moves on below.
      if (g.page >= 0 && static_cast<size_t>(g.page) < font.pages.size() && g.width > 0 && g.height > 0) {
        const std::string& page = font.pages[static_cast<size_t>(g.page)];
        Texture2D* texture =
            page.empty() ? nullptr
                         : renderer.texture(pages_[static_cast<size_t>(g.page)], folder + page, variant);
        if (texture) {
          // yoffset counts down from the top of the line, while the rectangle starts at its bottom
          // edge. With top 70, yoffset 5 and height 10, it covers y from 55 to 65.
          Rect dest(pen + g.xoffset, top - g.yoffset - g.height, g.width, g.height);
          renderer.drawImage(texture, dest, Rect(g.x, g.y, g.width, g.height), color);
        }
      }
      pen += g.xadvance;
    }
    top -= lineHeight;
  }
}

void Label::relayout() {
  // Has to run after any change to the text, font size, line height or dimensions; otherwise
  // drawText() would use old lines and an old box.
  float wrap = dimensions_.width;
  // Bitmap text is drawn from these lines; TrueType text is laid out again
  // by its renderer.
  // Laid out in place: a label whose text changes (a counter, a damage
  // number) allocates nothing once its lines have grown.
  breakTextLines(
      text_, wrap, [this](uint32_t cp) { return advanceOf(cp); }, &bmLines_);
  lines_ = static_cast<int>(bmLines_.size());
  float widest = 0.f;
  for (const TextLine& line : bmLines_) widest = std::max(widest, line.width);
  // A set width is kept even if the lines are narrower, which leaves the room that horizontal
  // alignment works with.
  float width = wrap > 0.f ? wrap : widest;
  // Three lines of 20 give 60. Empty text has height 0 unless a height was set, whatever number of
  // lines the breaker returned.
  float height =
      dimensions_.height > 0.f ? dimensions_.height : (text_.empty() ? 0.f : lines_ * getLineHeight());
  setContentSize(Size(width, height));
}

}  // namespace engine
