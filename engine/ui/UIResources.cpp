#include "engine/ui/UIResources.h"

#include <set>
#include <unordered_map>

#include "engine/base/Console.h"
#include "engine/core/Sprite.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace ui {
namespace {

std::unordered_map<std::string, Size>& sizeCache() {
  static auto* cache = new std::unordered_map<std::string, Size>();
  return *cache;
}

std::set<std::string>& reported() {
  static auto* names = new std::set<std::string>();
  return *names;
}

}  // namespace

Size imageSize(const std::string& path, const char* who) {
  if (path.empty()) return Size::ZERO;
  auto& cache = sizeCache();
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  Size size;
  std::string full = FileUtils::getInstance()->fullPathForFilename(path);
  if (full.empty()) {
    if (reported().insert(path).second) log("%s: image %s not found", who, path.c_str());
  } else if (!Sprite::readImageSize(full, &size)) {
    if (reported().insert(path).second) log("%s: image %s is not a readable PNG or JPEG", who, path.c_str());
  }
  cache.emplace(path, size);
  return size;
}

Size measureText(const std::string& text, float fontSize, float areaWidth) {
  if (fontSize <= 0) fontSize = 1;
  const float lineHeight = fontSize * 1.25f;
  float width = 0, line = 0;
  int lines = text.empty() ? 0 : 1;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    i += len;
    if (c == '\n') {
      if (line > width) width = line;
      line = 0;
      ++lines;
      continue;
    }
    float advance = len == 1 ? fontSize * 0.5f : fontSize;
    if (areaWidth > 0 && line > 0 && line + advance > areaWidth) {
      if (line > width) width = line;
      line = 0;
      ++lines;
    }
    line += advance;
  }
  if (line > width) width = line;
  return Size(width, lines * lineHeight);
}

void purgeImageSizes() {
  sizeCache().clear();
  reported().clear();
}

}  // namespace ui
}  // namespace engine
