/*
 * Resolves picture names to files, decodes and uploads each file once per variant, and evicts by
 * reference count and age. get does the work in order: follow purges, resolve the name, reuse or
 * load the entry, then trim. A reference count of 1 means that the entry alone holds the texture.
 * bytes_ has to change with every texture added to or erased from entries_, since trimming relies
 * on it.
 */
#include "engine/renderer/TextureCache.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Purges of the file search so far; caches compare it with what they saw.
std::atomic<uint64_t> g_filePurges{0};

}  // namespace

TextureCache::TextureCache(RenderDevice* device) : device_(device) {
  // One listener serves every cache in the process. It touches only the global counter, so it does
  // not matter which caches still exist when a purge happens.
  static const bool listening = [] {
    FileUtils::getInstance()->addPurgeListener([] { ++g_filePurges; });
    return true;
  }();
  (void)listening;
  // Starts from the current count, so earlier purges do not clear a new cache.
  filesSeen_ = g_filePurges.load();
}

void TextureCache::followFiles() {
  uint64_t purges = g_filePurges.load();
  if (purges == filesSeen_) return;
  filesSeen_ = purges;
  clear();
}

std::string TextureCache::keyOf(const std::string& fullPath, TextureVariant variant) {
  // The suffix keeps the two variants of one file as separate entries.
  return variant == TextureVariant::Grey ? fullPath + "\n#grey" : fullPath;
}

Texture2D* TextureCache::get(const std::string& name, TextureVariant variant) {
  followFiles();
  if (name.empty() || missing_.count(name)) return nullptr;
  std::string full = FileUtils::getInstance()->fullPathForFilename(name);
  if (full.empty()) {
    missing_.insert(name);
    log("TextureCache: image not found: \"%s\"", name.c_str());
    return nullptr;
  }
  std::string key = keyOf(full, variant);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUse = ++clock_;
    return it->second.texture.get();
  }
  // An entry is stored even when loading fails; its null texture stops the file from being decoded
  // again at every request.
  Entry entry;
  entry.lastUse = ++clock_;
  {
    Image image;
    std::string error;
    if (!device_->decodeImage(full, &image, &error)) {
      log("TextureCache: cannot read the image \"%s\": %s", full.c_str(), error.c_str());
    } else {
      entry.texture =
          device_->createTexture(variant == TextureVariant::Grey ? greyscaleOf(image) : image, variant);
      if (!entry.texture)
        log("TextureCache: the device refused a %dx%d texture for \"%s\"", image.width, image.height,
            full.c_str());
    }
  }
  RefPtr<Texture2D> texture = entry.texture;  // the caller's: not trimmed away below
  if (texture) bytes_ += texture->getBytes();
  entries_.emplace(std::move(key), std::move(entry));
  if (bytes_ > limit_) trim();
  // Once the local reference is gone the cache may be the sole holder, so a caller must take its
  // own reference before a later get can trim the texture.
  return texture.get();
}

// Neither loads the picture nor counts as a use; an entry whose load failed gives false.
bool TextureCache::contains(const std::string& name, TextureVariant variant) const {
  std::string full = FileUtils::getInstance()->fullPathForFilename(name);
  if (full.empty()) return false;
  auto it = entries_.find(keyOf(full, variant));
  return it != entries_.end() && it->second.texture;
}

size_t TextureCache::getCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.second.texture; }));
}

void TextureCache::setByteLimit(size_t bytes) {
  limit_ = bytes;
  overLimitReported_ = false;
  if (bytes_ > limit_) trim();
}

void TextureCache::trim() {
  // Least recently used first; a texture a node still holds stays.
  std::vector<std::pair<uint64_t, std::string>> unused;
  for (const auto& [key, entry] : entries_) {
    if (entry.texture && entry.texture->getReferenceCount() == 1) unused.emplace_back(entry.lastUse, key);
  }
  std::sort(unused.begin(), unused.end());
  for (const auto& candidate : unused) {
    // Stops as soon as the total fits: with a cap of 100, 130 held and unused textures of 20 each,
    // two go and 90 remain.
    if (bytes_ <= limit_) break;
    auto it = entries_.find(candidate.second);
    bytes_ -= it->second.texture->getBytes();
    entries_.erase(it);
  }
  // The flag limits the message to one per overrun; fitting under the cap again rearms it.
  if (bytes_ > limit_ && !overLimitReported_) {
    overLimitReported_ = true;
    log("TextureCache: %zu bytes of textures in use exceed the cap of %zu", bytes_, limit_);
  } else if (bytes_ <= limit_) {
    overLimitReported_ = false;
  }
}

size_t TextureCache::removeUnusedTextures() {
  size_t removed = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    Texture2D* t = it->second.texture.get();
    // Entries of failed loads go too, so those files are tried again, but they are not counted.
    if (!t || t->getReferenceCount() == 1) {
      if (t) {
        bytes_ -= t->getBytes();
        ++removed;
      }
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  missing_.clear();
  ++generation_;  // slots of missing pictures look again
  overLimitReported_ = false;
  return removed;
}

void TextureCache::clear() {
  ++generation_;
  entries_.clear();
  missing_.clear();
  bytes_ = 0;
  overLimitReported_ = false;
}

}  // namespace engine
