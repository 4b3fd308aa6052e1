#include "engine/core/TextMetrics.h"

#include <algorithm>

#include "engine/base/Utf8.h"

namespace engine {

std::vector<TextLine> breakTextLines(const std::string& text, float wrapWidth,
                                     const std::function<float(uint32_t)>& advanceOf) {
  std::vector<TextLine> lines(1);
  for (uint32_t cp : utf8::decode(text)) {
    if (cp == '\n') {
      lines.emplace_back();
      continue;
    }
    float advance = advanceOf(cp);
    if (wrapWidth > 0.f && lines.back().width > 0.f && lines.back().width + advance > wrapWidth) {
      lines.emplace_back();
    }
    lines.back().codepoints.push_back(cp);
    lines.back().width += advance;
  }
  return lines;
}

TextLines layoutTextLines(const std::string& text, float wrapWidth,
                          const std::function<float(uint32_t)>& advanceOf) {
  TextLines result;
  std::vector<TextLine> lines = breakTextLines(text, wrapWidth, advanceOf);
  result.lines = static_cast<int>(lines.size());
  for (const TextLine& line : lines) result.widest = std::max(result.widest, line.width);
  return result;
}

}  // namespace engine
