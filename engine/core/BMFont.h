// A bitmap font in the text ".fnt" format: line height, size, base line, the
// page pictures and each character's place on its page and advance. Label
// measures and draws bitmap text with it. Parsing is pure; load() caches by
// full path until FileUtils::purgeCachedEntries(). Thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct BMFont {
  struct Glyph {
    float x = 0, y = 0, width = 0, height = 0;  // on the page, pixels from its top-left
    float xoffset = 0, yoffset = 0;             // from the pen, y down from the line top
    float xadvance = 0;
    int page = 0;
  };

  float lineHeight = 0.f;
  float size = 0.f;
  float base = 0.f;
  std::unordered_map<uint32_t, Glyph> glyphs;
  // Page pictures by page id, as written in the file (relative to its folder).
  std::vector<std::string> pages;
  float fallbackAdvance = 0.f;  // for characters the font lacks: the average

  float advanceOf(uint32_t codepoint) const;

  // Null (logged, naming `source`) when the text has no "common" line with a
  // line height or no "char" lines.
  static std::shared_ptr<const BMFont> parse(const std::string& text, const std::string& source);
  // Reads and parses the file once; null when missing or not a font.
  static std::shared_ptr<const BMFont> load(const std::string& fullPath);
};

}  // namespace engine
