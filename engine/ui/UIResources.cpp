#include "engine/ui/UIResources.h"

#include <cstdint>
#include <fstream>
#include <set>
#include <unordered_map>

#include "engine/base/Console.h"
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

uint32_t be32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool readPngSize(const std::string& full, Size* out) {
  std::ifstream in(full, std::ios::binary);
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof(h))) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i) {
    if (h[i] != sig[i]) return false;
  }
  if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
  uint32_t w = be32(h + 16), hh = be32(h + 20);
  if (w == 0 || hh == 0 || w > 16384 || hh > 16384) return false;
  *out = Size(static_cast<float>(w), static_cast<float>(hh));
  return true;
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
  } else if (!readPngSize(full, &size)) {
    if (reported().insert(path).second) log("%s: image %s is not a readable PNG", who, path.c_str());
  }
  cache.emplace(path, size);
  return size;
}

Size measureText(const std::string& text, float fontSize, float areaWidth) {
  if (fontSize <= 0) fontSize = 1;
  const float lineHeight = fontSize * 1.2f;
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
