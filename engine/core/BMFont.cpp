/*
 * Turns the line-based text of a bitmap font into a read-only BMFont and shares one copy per path.
 * load() looks the path up under a mutex and, on a miss, reads the file and hands its text to
 * parse(), which picks fields out of each line by name and does not touch the cache. A failure is
 * cached as null too, so a missing file is not tried again until a purge. Callers hold shared
 * pointers, so a font in use outlives the purge that clears the map.
 */
#include "engine/core/BMFont.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// The number after ` name=` on the line (0 when not a number).
bool readField(const std::string& line, const char* name, float* value) {
  // The leading space makes the whole name match: "x=" alone would also be found at the end of any
  // longer name ending in x.
  std::string key = std::string(" ") + name + "=";
  size_t pos = line.find(key);
  if (pos == std::string::npos) return false;
  // strtof stops at the first character that is not part of a number, so "12 y=4" gives 12.
  // Infinity and NaN become 0, which keeps the range checks in parse() meaningful.
  float v = std::strtof(line.c_str() + pos + key.size(), nullptr);
  *value = std::isfinite(v) ? v : 0.f;
  return true;
}

// The quoted text after ` name="` on the line.
bool readQuoted(const std::string& line, const char* name, std::string* value) {
  std::string key = std::string(" ") + name + "=\"";
  size_t pos = line.find(key);
  if (pos == std::string::npos) return false;
  size_t start = pos + key.size();
  size_t end = line.find('"', start);
  if (end == std::string::npos) return false;
  *value = line.substr(start, end - start);
  return true;
}

}  // namespace

float BMFont::advanceOf(uint32_t codepoint) const {
  auto it = glyphs.find(codepoint);
  return it != glyphs.end() ? it->second.xadvance : fallbackAdvance;
}

std::shared_ptr<const BMFont> BMFont::parse(const std::string& text, const std::string& source) {
  auto font = std::make_shared<BMFont>();
  std::istringstream in(text);
  std::string line;
  double total = 0;
  while (std::getline(in, line)) {
    // With a space in front, the first word matches the same way as later fields. The space after
    // each tag matters too: " char " does not match a "chars count=" line.
    line = " " + line;
    if (line.compare(0, 6, " info ") == 0) {
      readField(line, "size", &font->size);
      // A negative size keeps its magnitude: -32 becomes 32.
      font->size = std::fabs(font->size);
    } else if (line.compare(0, 8, " common ") == 0) {
      readField(line, "lineHeight", &font->lineHeight);
      readField(line, "base", &font->base);
    } else if (line.compare(0, 6, " page ") == 0) {
      float id = -1.f;
      std::string file;
      // Page ids index a small table: a hostile id must not allocate much.
      if (readField(line, "id", &id) && id >= 0.f && id < 64.f && readQuoted(line, "file", &file)) {
        auto index = static_cast<size_t>(id);
        // Ids may come in any order or with gaps: 0 and then 2 gives three entries, with page 1
        // left empty.
        if (font->pages.size() <= index) font->pages.resize(index + 1);
        font->pages[index] = file;
      }
    } else if (line.compare(0, 6, " char ") == 0) {
      float id = -1.f;
      Glyph g;
      // Only id and xadvance are required; other missing fields stay 0. The range is checked
      // before the cast because converting a negative float to unsigned is undefined. Floats hold
      // every integer up to 0x10FFFF exactly.
      if (readField(line, "id", &id) && readField(line, "xadvance", &g.xadvance) && id >= 0.f &&
          id <= 0x10FFFF) {
        float page = 0.f;
        readField(line, "x", &g.x);
        readField(line, "y", &g.y);
        readField(line, "width", &g.width);
        readField(line, "height", &g.height);
        readField(line, "xoffset", &g.xoffset);
        readField(line, "yoffset", &g.yoffset);
        readField(line, "page", &page);
        g.page = page >= 0.f && page < 64.f ? static_cast<int>(page) : 0;
        font->glyphs[static_cast<uint32_t>(id)] = g;
        total += g.xadvance;
      }
    }
  }
  if (!(font->lineHeight > 0.f) || font->glyphs.empty()) {
    log("BMFont: \"%s\" is not a text bitmap font (no line height or no characters)", source.c_str());
    return nullptr;
  }
  // The check above ensures there is at least one glyph to divide by. Advances of 8 and 12 give
  // 10.
  font->fallbackAdvance = static_cast<float>(total / static_cast<double>(font->glyphs.size()));
  return font;
}

namespace {

std::mutex& cacheMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, std::shared_ptr<const BMFont>>& fontCache() {
  // Built on first use and never deleted, so the purge listener, registered once along with it,
  // cannot find a destroyed map at exit.
  static auto* cache = [] {
    FileUtils::getInstance()->addPurgeListener([] {
      std::lock_guard<std::mutex> lock(cacheMutex());
      fontCache().clear();
    });
    return new std::map<std::string, std::shared_ptr<const BMFont>>();
  }();
  return *cache;
}

}  // namespace

std::shared_ptr<const BMFont> BMFont::load(const std::string& fullPath) {
  // Fetched before locking: the first call registers a listener that itself takes cacheMutex, so
  // registering with the mutex held could reverse the lock order.
  auto* cache = &fontCache();
  // Held through reading and parsing, so threads asking for the same path at once parse it only
  // once; loads of other paths wait as well.
  std::lock_guard<std::mutex> lock(cacheMutex());
  auto it = cache->find(fullPath);
  if (it != cache->end()) return it->second;
  std::shared_ptr<const BMFont> font;
  if (auto text = FileUtils::readFile(fullPath)) font = parse(*text, fullPath);
  (*cache)[fullPath] = font;
  return font;
}

}  // namespace engine
