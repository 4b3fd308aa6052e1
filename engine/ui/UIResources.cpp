#include "engine/ui/UIResources.h"

#include <set>
#include <unordered_map>

#include "engine/base/Console.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextMetrics.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace ui {
namespace {

std::unordered_map<std::string, Size>& sizeCache() {
  static auto* cache = [] {
    FileUtils::getInstance()->addPurgeListener(purgeImageSizes);
    return new std::unordered_map<std::string, Size>();
  }();
  return *cache;
}

std::set<std::string>& reported() {
  static auto* names = new std::set<std::string>();
  return *names;
}

// Layouts name a few hundred pictures; a cache that reaches the bound is
// emptied (sizes are re-read from the headers), so it never grows without
// end whatever names come by.
void keepBounded() {
  if (sizeCache().size() >= kMaxCachedImageSizes) sizeCache().clear();
  if (reported().size() >= kMaxCachedImageSizes) reported().clear();
}

}  // namespace

size_t cachedImageSizeCount() { return sizeCache().size(); }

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
  keepBounded();
  cache.emplace(path, size);
  return size;
}

Size measureText(const std::string& text, float fontSize, float areaWidth) {
  if (fontSize <= 0) fontSize = 1;
  if (text.empty()) return Size(0, 0);
  TextLines laid =
      layoutTextLines(text, areaWidth, [fontSize](uint32_t cp) { return trueTypeAdvance(cp, fontSize); });
  return Size(laid.widest, laid.lines * trueTypeLineHeight(fontSize));
}

void purgeImageSizes() {
  sizeCache().clear();
  reported().clear();
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const ProcessReset::Registrar kResetUIResources("UIResources", ProcessReset::Stage::State,
                                                [] { purgeImageSizes(); });
}  // namespace

}  // namespace ui
}  // namespace engine
