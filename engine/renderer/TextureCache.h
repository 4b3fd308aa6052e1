// The textures of image files, asked for by the name the game uses (found
// through the file search) and kept once per file, within a byte cap. A
// texture that nothing but the cache holds is "unused": the director drops
// unused textures when the scene changes, and the cache drops the least
// recently used unused ones whenever it grows past its cap. When the files
// change (FileUtils::purgeCachedEntries) it forgets every texture and name,
// so pictures are read again. Owned by the Renderer; main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/renderer/RenderDevice.h"

namespace engine {

class TextureCache {
 public:
  static constexpr size_t kDefaultByteLimit = size_t(256) << 20;

  explicit TextureCache(RenderDevice* device);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of the picture `name` (PNG or JPEG); null when it is
  // missing or unreadable, logged once per name until the next purge.
  Texture2D* get(const std::string& name, TextureVariant variant = TextureVariant::Normal);
  bool contains(const std::string& name, TextureVariant variant = TextureVariant::Normal) const;

  // Bytes of pixels held (4 per pixel).
  size_t getBytes() const { return bytes_; }
  size_t getCount() const;
  void setByteLimit(size_t bytes);
  size_t getByteLimit() const { return limit_; }

  // Drops every texture only the cache holds, and forgets failed names.
  // Returns how many textures went.
  size_t removeUnusedTextures();
  void clear();
  // Changes whenever the cache forgot what it knew of the files (a node's
  // slot looks again then).
  uint64_t getGeneration() const { return generation_; }
  // Forgets everything when the files changed since the last call (the
  // renderer calls it at every frame's start).
  void followFiles();

 private:
  struct Entry {
    RefPtr<Texture2D> texture;  // null: the file could not be loaded
    uint64_t lastUse = 0;
  };
  static std::string keyOf(const std::string& fullPath, TextureVariant variant);
  void trim();

  RenderDevice* device_;
  std::unordered_map<std::string, Entry> entries_;  // by full path (and variant)
  std::unordered_set<std::string> missing_;         // names the search did not find
  size_t bytes_ = 0;
  size_t limit_ = kDefaultByteLimit;
  uint64_t clock_ = 0;
  uint64_t generation_ = 0;
  uint64_t filesSeen_ = 0;  // purges of the file search seen
  bool overLimitReported_ = false;
};

}  // namespace engine
