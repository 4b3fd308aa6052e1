// A text node in a bitmap font (".fnt" path) or a TrueType font (path and
// size), with colour, alignment, optional fixed dimensions and effects.
// Headless: no glyphs are rendered, but the content size follows the text:
// bitmap fonts use the advances of their ".fnt" file, TrueType text is
// measured at half the font size per ASCII character and the full size per
// other character (CJK is full width). A missing font is logged once and
// measured the TrueType way. With a renderer, bitmap text is drawn from the
// font's pages and TrueType text in its font (the renderer's default font
// when the file is missing), fitted into the measured lines. Main thread
// only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/TextMetrics.h"
#include "engine/renderer/Renderer.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct BMFont;
class TrueTypeText;

class Label : public Node {
 public:
  enum class FontKind { SYSTEM, TTF, BMFONT };

  static Label* create();
  static Label* createWithBMFont(const std::string& fntPath, const std::string& text,
                                 TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
  static Label* createWithTTF(const std::string& text, const std::string& fontPath, float fontSize,
                              const Size& dimensions = Size::ZERO,
                              TextHAlignment hAlignment = TextHAlignment::LEFT,
                              TextVAlignment vAlignment = TextVAlignment::TOP);
  static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                     const Size& dimensions = Size::ZERO,
                                     TextHAlignment hAlignment = TextHAlignment::LEFT,
                                     TextVAlignment vAlignment = TextVAlignment::TOP);
  ~Label() override;

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  // Characters (UTF-8 code points).
  int getStringLength() const;
  int getStringNumLines() const;

  FontKind getFontKind() const { return kind_; }
  // The font as given (".fnt", ".ttf" or a system font name) and the full
  // path the search found (empty when missing or a system font).
  const std::string& getFontName() const { return fontName_; }
  const std::string& getFontPath() const { return fontPath_; }
  float getFontSize() const { return fontSize_; }
  void setFontSize(float size);
  float getLineHeight() const;
  void setLineHeight(float height);

  void setTextColor(const Color4B& color) { textColor_ = color; }
  const Color4B& getTextColor() const { return textColor_; }
  void setAlignment(TextHAlignment h) { hAlignment_ = h; }
  void setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlignment_ = h;
    vAlignment_ = v;
  }
  void setHorizontalAlignment(TextHAlignment h) { hAlignment_ = h; }
  void setVerticalAlignment(TextVAlignment v) { vAlignment_ = v; }
  TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
  TextVAlignment getVerticalAlignment() const { return vAlignment_; }
  // Width 0: one line per "\n"; otherwise lines wrap at the width. Height 0:
  // as tall as the lines.
  void setDimensions(float width, float height);
  const Size& getDimensions() const { return dimensions_; }
  void setMaxLineWidth(float width) { setDimensions(width, dimensions_.height); }
  void setWidth(float width) { setDimensions(width, dimensions_.height); }

  void enableOutline(const Color4B& color, int size = -1);
  void enableShadow(const Color4B& color = Color4B(0, 0, 0, 191), const Size& offset = Size(2, -2),
                    int blur = 0);
  void disableEffects();
  bool isOutlineEnabled() const { return outlineSize_ > 0; }
  int getOutlineSize() const { return outlineSize_; }
  const Color4B& getOutlineColor() const { return outlineColor_; }
  bool isShadowEnabled() const { return shadow_; }

  void draw() override;
  // Draws the text in this label's space with the given colour (for nodes
  // that measure through a label they do not show).
  void drawText(Renderer& renderer, const Color4B& color);

 protected:
  Label() = default;

 private:
  bool initWithFont(FontKind kind, const std::string& font, float size, const std::string& text);
  float advanceOf(uint32_t codepoint) const;
  void relayout();

  FontKind kind_ = FontKind::SYSTEM;
  std::string text_;
  std::string fontName_;
  std::string fontPath_;
  float fontSize_ = 12.f;
  float lineHeight_ = 0.f;  // 0: from the font
  std::shared_ptr<const BMFont> bmfont_;
  Color4B textColor_ = Color4B::WHITE;
  TextHAlignment hAlignment_ = TextHAlignment::LEFT;
  TextVAlignment vAlignment_ = TextVAlignment::TOP;
  Size dimensions_;
  int lines_ = 1;
  Color4B outlineColor_;
  int outlineSize_ = 0;
  bool shadow_ = false;
  Color4B shadowColor_ = Color4B(0, 0, 0, 191);
  Size shadowOffset_ = Size(2, -2);
  std::unique_ptr<TrueTypeText> trueType_;
  std::vector<TextureSlot> pages_;
  std::vector<TextLine> bmLines_;  // the text as laid out (drawn for bitmap fonts)
};

}  // namespace engine
