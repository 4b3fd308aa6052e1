#include "engine/core/TextMetrics.h"

#include <algorithm>

namespace engine {

std::vector<uint32_t> decodeUtf8(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((cc >> 6) != 0x2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

std::string encodeUtf8(const std::vector<uint32_t>& codepoints) {
  std::string out;
  out.reserve(codepoints.size());
  for (uint32_t cp : codepoints) {
    if (cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::vector<TextLine> breakTextLines(const std::string& text, float wrapWidth,
                                     const std::function<float(uint32_t)>& advanceOf) {
  std::vector<TextLine> lines(1);
  for (uint32_t cp : decodeUtf8(text)) {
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
