// Metrics of a bitmap font in the text ".fnt" format: line height, size and
// the advance of each character. Used by Label to measure text. Parsing is
// pure; load() caches by full path until FileUtils::purgeCachedEntries().
// Thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

struct BMFont {
  float lineHeight = 0.f;
  float size = 0.f;
  std::unordered_map<uint32_t, float> advances;
  float fallbackAdvance = 0.f;  // for characters the font lacks: the average

  // Null (logged, naming `source`) when the text has no "common" line with a
  // line height or no "char" lines.
  static std::shared_ptr<const BMFont> parse(const std::string& text, const std::string& source);
  // Reads and parses the file once; null when missing or not a font.
  static std::shared_ptr<const BMFont> load(const std::string& fullPath);
};

}  // namespace engine
