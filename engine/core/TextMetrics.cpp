#include "engine/core/TextMetrics.h"

#include <algorithm>

#include "engine/base/Utf8.h"

namespace engine {

TextLines layoutTextLines(const std::string& text, float wrapWidth,
                          const std::function<float(uint32_t)>& advanceOf) {
  TextLines result;
  float line = 0.f;
  for (uint32_t cp : utf8::decode(text)) {
    if (cp == '\n') {
      result.widest = std::max(result.widest, line);
      line = 0.f;
      ++result.lines;
      continue;
    }
    float advance = advanceOf(cp);
    if (wrapWidth > 0.f && line > 0.f && line + advance > wrapWidth) {
      result.widest = std::max(result.widest, line);
      line = 0.f;
      ++result.lines;
    }
    line += advance;
  }
  result.widest = std::max(result.widest, line);
  return result;
}

}  // namespace engine
