// Draws TrueType text the way the engine measures it: lines broken and
// aligned by the engine's text metrics (TextMetrics.h), each line rendered
// by the device in the font and fitted into its measured cell, so what is
// drawn never leaves the box the layout computed. A node keeps one of these
// to hold its rendered lines between frames (re-rendered only when the
// text, font or size changes). Label and the UI text widgets use it. Main
// thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/core/Label.h"

namespace engine {

class Renderer;
class Texture2D;

struct TextStyle {
  // The font as the node names it: a file found through the file search, or
  // a system font name; the renderer's default font stands in when it is
  // not a file that exists.
  std::string font;
  float fontSize = 20.f;
  float lineHeight = 0.f;  // 0: from the font size
  float wrapWidth = 0.f;   // 0: only "\n" breaks lines
  TextHAlignment hAlignment = TextHAlignment::LEFT;
  TextVAlignment vAlignment = TextVAlignment::TOP;
  int outlineSize = 0;
  Color4B outlineColor;
  bool shadow = false;
  Color4B shadowColor = Color4B(0, 0, 0, 191);
  Size shadowOffset = Size(2, -2);
};

class TrueTypeText {
 public:
  // Draws `text` inside `box` (node space, origin bottom-left) in `color`.
  void draw(Renderer& renderer, const std::string& text, const TextStyle& style, const Rect& box,
            const Color4B& color);
  // The texture of each drawn line (tests).
  size_t lineCount() const { return lines_.size(); }

 private:
  struct Line {
    RefPtr<Texture2D> fill;
    RefPtr<Texture2D> outline;
    float width = 0.f;  // measured
  };
  void render(Renderer& renderer, const std::string& text, const TextStyle& style, int pixelSize);

  // What the lines were rendered for.
  std::string text_;
  float wrapWidth_ = 0.f, fontSize_ = 0.f;
  int outlineSize_ = 0;
  std::string fontName_, defaultSeen_, resolvedFont_;
  bool fontResolved_ = false;
  std::string fontPath_;
  int pixelSize_ = 0;
  std::vector<Line> lines_;
};

}  // namespace engine
