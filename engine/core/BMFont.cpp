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
  std::string key = std::string(" ") + name + "=";
  size_t pos = line.find(key);
  if (pos == std::string::npos) return false;
  float v = std::strtof(line.c_str() + pos + key.size(), nullptr);
  *value = std::isfinite(v) ? v : 0.f;
  return true;
}

}  // namespace

std::shared_ptr<const BMFont> BMFont::parse(const std::string& text, const std::string& source) {
  auto font = std::make_shared<BMFont>();
  std::istringstream in(text);
  std::string line;
  double total = 0;
  while (std::getline(in, line)) {
    line = " " + line;
    if (line.compare(0, 6, " info ") == 0) {
      readField(line, "size", &font->size);
      font->size = std::fabs(font->size);
    } else if (line.compare(0, 8, " common ") == 0) {
      readField(line, "lineHeight", &font->lineHeight);
    } else if (line.compare(0, 6, " char ") == 0) {
      float id = -1.f, advance = 0.f;
      if (readField(line, "id", &id) && readField(line, "xadvance", &advance) && id >= 0.f &&
          id <= 0x10FFFF) {
        font->advances[static_cast<uint32_t>(id)] = advance;
        total += advance;
      }
    }
  }
  if (!(font->lineHeight > 0.f) || font->advances.empty()) {
    log("BMFont: \"%s\" is not a text bitmap font (no line height or no characters)", source.c_str());
    return nullptr;
  }
  font->fallbackAdvance = static_cast<float>(total / static_cast<double>(font->advances.size()));
  return font;
}

namespace {

std::mutex& cacheMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, std::shared_ptr<const BMFont>>& fontCache() {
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
  auto* cache = &fontCache();
  std::lock_guard<std::mutex> lock(cacheMutex());
  auto it = cache->find(fullPath);
  if (it != cache->end()) return it->second;
  std::shared_ptr<const BMFont> font;
  if (auto text = FileUtils::readFile(fullPath)) font = parse(*text, fullPath);
  (*cache)[fullPath] = font;
  return font;
}

}  // namespace engine
