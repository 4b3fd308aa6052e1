/*
 * Splits UTF-8 text into lines by summing the advance the caller supplies for each character. One
 * function does the breaking; the other two wrap it, returning the lines or just their count and
 * greatest width, so all three agree.
 */
#include "engine/core/TextMetrics.h"

#include <algorithm>

#include "engine/base/Utf8.h"

namespace engine {

void breakTextLines(const std::string& text, float wrapWidth, const std::function<float(uint32_t)>& advanceOf,
                    std::vector<TextLine>* lines) {
  // Lines are reused with their capacity: laying out a short text again
  // allocates nothing.
  size_t count = 1;
  auto startLine = [&]() {
    if (count == lines->size()) lines->emplace_back();
    TextLine& line = (*lines)[count++];
    line.codepoints.clear();
    line.width = 0.f;
  };
  if (lines->empty()) lines->emplace_back();
  (*lines)[0].codepoints.clear();
  (*lines)[0].width = 0.f;
  for (size_t pos = 0; pos < text.size();) {
    uint32_t cp = 0;
    const size_t bytes = utf8::next(text, pos, &cp);
    // Always moves at least one byte, so bad input cannot stall the loop.
    pos += bytes > 0 ? bytes : 1;  // an invalid byte is one U+FFFD
    if (cp == '\n') {
      startLine();
      continue;
    }
    float advance = advanceOf(cp);
    TextLine* line = &(*lines)[count - 1];
    // With advances of 10 and a wrap width of 25, the third character starts a new line. One wider
    // than the limit stays on a line that has no width yet.
    if (wrapWidth > 0.f && line->width > 0.f && line->width + advance > wrapWidth) {
      startLine();
      // startLine() may have grown the vector and moved its lines, so the old pointer cannot be
      // used.
      line = &(*lines)[count - 1];
    }
    line->codepoints.push_back(cp);
    line->width += advance;
  }
  // Drops lines left from a longer earlier text.
  lines->resize(count);
}

std::vector<TextLine> breakTextLines(const std::string& text, float wrapWidth,
                                     const std::function<float(uint32_t)>& advanceOf) {
  std::vector<TextLine> lines;
  breakTextLines(text, wrapWidth, advanceOf, &lines);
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
