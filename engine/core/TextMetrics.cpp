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

std::string utf8Prefix(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  size_t cut = maxBytes;
  // Back up over continuation bytes to the start of the character that the
  // cut would split; that character goes with the rest.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

TextLines layoutTextLines(const std::string& text, float wrapWidth,
                          const std::function<float(uint32_t)>& advanceOf) {
  TextLines result;
  float line = 0.f;
  for (uint32_t cp : decodeUtf8(text)) {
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
