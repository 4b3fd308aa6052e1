/*
 * Turns text into one texture per line, plus an optional outline texture, and draws them inside a
 * box. draw() resolves the font, compares its inputs with those of the last rendering and calls
 * render() only on a difference. Positions, alignment and colours are worked out on each draw, so
 * changing them needs no new textures.
 */
#include "engine/core/TrueTypeText.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/Console.h"
#include "engine/base/Utf8.h"
#include "engine/core/TextMetrics.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"

namespace engine {
namespace {

// draw() may meet the same problem in each frame, so a message is logged the first time only. The
// set is never destroyed.
void reportOnce(const std::string& what) {
  static auto* reported = new std::set<std::string>();
  if (reported->insert(what).second) log("%s", what.c_str());
}

// An empty name, a missing file or a directory leads to the default font. The result may be empty,
// which draw() checks.
std::string fontFileFor(const Renderer& renderer, const std::string& font) {
  if (!font.empty()) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(font);
    if (!full.empty() && !FileUtils::isDirectory(full)) return full;
  }
  return renderer.getDefaultFontPath();
}

// Multiplies two values on a 0 to 255 scale, rounding to nearest: 191 and 128 give 24448 / 255, so
// 96.
uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

}  // namespace

void TrueTypeText::render(Renderer& renderer, const std::string& text, const TextStyle& style,
                          int pixelSize) {
  lines_.clear();
  RenderDevice* device = renderer.getDevice();
  // Breaks use the unscaled font size, so the content scale never changes where a line ends.
  for (const TextLine& line : breakTextLines(
           text, style.wrapWidth, [&style](uint32_t cp) { return trueTypeAdvance(cp, style.fontSize); })) {
    Line out;
    out.width = line.width;
    std::string utf8 = utf8::encode(line.codepoints);
    if (!utf8.empty() && !fontPath_.empty()) {
      Image image;
      std::string error;
      if (device->renderText(fontPath_, pixelSize, 0, utf8, &image, &error)) {
        out.fill = device->createTexture(image);
      } else {
        reportOnce("TrueTypeText: cannot render text in \"" + fontPath_ + "\": " + error);
      }
      if (style.outlineSize > 0) {
        // An outline that was asked for is at least one pixel: size 1 at scale 0.4 would otherwise
        // round to 0.
        int outline =
            std::max(1, static_cast<int>(std::lround(style.outlineSize * renderer.getContentScale())));
        if (device->renderText(fontPath_, pixelSize, outline, utf8, &image, &error)) {
          out.outline = device->createTexture(image);
        }
      }
    }
    // Added even when nothing was rendered, so that an empty line still takes up its height in
    // draw().
    lines_.push_back(std::move(out));
  }
}

void TrueTypeText::draw(Renderer& renderer, const std::string& text, const TextStyle& style, const Rect& box,
                        const Color4B& color) {
  if (text.empty() || color.a == 0) return;
  const float scale = renderer.getContentScale();
  // Size 20 at scale 1.5 is rendered at 30 pixels; draw() divides by the scale again when placing
  // the texture.
  const int pixelSize = std::clamp(static_cast<int>(std::lround(style.fontSize * scale)), 1, 512);
  // The font file is searched once per font name (and default font).
  if (!fontResolved_ || style.font != fontName_ || renderer.getDefaultFontPath() != defaultSeen_) {
    fontName_ = style.font;
    defaultSeen_ = renderer.getDefaultFontPath();
    resolvedFont_ = fontFileFor(renderer, style.font);
    fontResolved_ = true;
  }
  const std::string& fontPath = resolvedFont_;
  if (fontPath.empty()) {
    reportOnce("TrueTypeText: no font for \"" + style.font + "\" and no default font; text is not drawn");
    return;
  }
  // Textures belong to the device that made them, so a change of device means rendering again.
  bool stale = std::any_of(lines_.begin(), lines_.end(), [&renderer](const Line& l) {
    return l.fill && l.fill->getDevice() != renderer.getDevice();
  });
  if (text != text_ || style.wrapWidth != wrapWidth_ || style.fontSize != fontSize_ ||
      style.outlineSize != outlineSize_ || fontPath != fontPath_ || pixelSize != pixelSize_ || stale) {
    // The inputs are stored before rendering because render() reads fontPath_, and so that a line
    // that failed is not tried again in each frame.
    text_ = text;
    wrapWidth_ = style.wrapWidth;
    fontSize_ = style.fontSize;
    outlineSize_ = style.outlineSize;
    fontPath_ = fontPath;
    pixelSize_ = pixelSize;
    render(renderer, text, style, pixelSize);
  }

  const float lineHeight = style.lineHeight > 0.f ? style.lineHeight : trueTypeLineHeight(style.fontSize);
  const float total = lineHeight * static_cast<float>(lines_.size());
  // y grows upwards, so lines run down from the upper edge. For a box 100 high and two lines of
  // 25, the start drops by 25 when centred and by 50 at the bottom.
  float top = box.getMaxY();
  if (style.vAlignment == TextVAlignment::CENTER) top -= (box.size.height - total) / 2;
  if (style.vAlignment == TextVAlignment::BOTTOM) top -= box.size.height - total;

  for (size_t i = 0; i < lines_.size(); ++i, top -= lineHeight) {
    const Line& line = lines_[i];
    if (!line.fill) continue;
    // Fit the rendered line into the cell the metrics gave it.
    float w = static_cast<float>(line.fill->getPixelsWide()) / scale;
    float h = static_cast<float>(line.fill->getPixelsHigh()) / scale;
    float cellWidth = std::min(line.width, box.size.width);
    // One factor for both directions keeps the proportions, and it never enlarges. A 60 by 20
    // picture in a cell 48 wide and 25 high gets 0.8 and becomes 48 by 16.
    float k = std::min({1.f, cellWidth > 0.f ? cellWidth / w : 1.f, lineHeight / h});
    w *= k;
    h *= k;
    float x = box.getMinX();
    if (style.hAlignment == TextHAlignment::CENTER) x += (box.size.width - w) / 2;
    if (style.hAlignment == TextHAlignment::RIGHT) x += box.size.width - w;
    // Centres the picture in its line: with top 100, line height 25 and h 15, y is 80, leaving 5
    // above and below.
    float y = top - (lineHeight + h) / 2;
    Rect dest(x, y, w, h);
    Rect whole(0, 0, static_cast<float>(line.fill->getPixelsWide()),
               static_cast<float>(line.fill->getPixelsHigh()));
    // Shadow, outline and fill are drawn in that order, each over the last. The text's alpha
    // scales the other two, so all fade together.
    if (style.shadow) {
      Color4B shadow(style.shadowColor.r, style.shadowColor.g, style.shadowColor.b,
                     mul(style.shadowColor.a, color.a));
      Rect moved(x + style.shadowOffset.width, y + style.shadowOffset.height, w, h);
      renderer.drawImage(line.fill.get(), moved, whole, shadow);
    }
    if (line.outline) {
      // The outline picture has its own size. Scaling it by the same k and centring it on the fill
      // keeps the border even.
      float ow = static_cast<float>(line.outline->getPixelsWide()) / scale * k;
      float oh = static_cast<float>(line.outline->getPixelsHigh()) / scale * k;
      Color4B outline(style.outlineColor.r, style.outlineColor.g, style.outlineColor.b,
                      mul(style.outlineColor.a, color.a));
      renderer.drawImage(line.outline.get(), Rect(x + (w - ow) / 2, y + (h - oh) / 2, ow, oh),
                         Rect(0, 0, static_cast<float>(line.outline->getPixelsWide()),
                              static_cast<float>(line.outline->getPixelsHigh())),
                         outline);
    }
    renderer.drawImage(line.fill.get(), dest, whole, color);
  }
}

}  // namespace engine
