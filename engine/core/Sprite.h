// A picture node. The image is found through the file search; its content
// size is the picture's size (read from the PNG or JPEG header), or the
// texture rectangle when one is set. Headless: no pixels are loaded; with a
// renderer the picture is drawn with the node's transform, flips, colour
// and opacity. Main thread only.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/renderer/Renderer.h"

namespace engine {

class Sprite : public Node {
 public:
  // An empty sprite (no picture).
  static Sprite* create();
  // Null (logged) when the file is not found.
  static Sprite* create(const std::string& filename);
  static Sprite* create(const std::string& filename, const Rect& rect);
  bool init() override;
  virtual bool initWithFile(const std::string& filename);

  // Changes the picture; false (logged, picture unchanged) when not found.
  bool setTexture(const std::string& filename);
  // The name as given and the full path the search found.
  const std::string& getFileName() const { return fileName_; }
  const std::string& getTexturePath() const { return fullPath_; }
  bool hasTexture() const { return !fullPath_.empty(); }
  // Size of the whole picture (zero when unknown).
  const Size& getTextureSize() const { return textureSize_; }
  // The part of the picture shown; sets the content size.
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return textureRect_; }
  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

  // Pixel size of a PNG or JPEG file; false when unreadable or another format.
  static bool readImageSize(const std::string& fullPath, Size* size);

  void draw() override;
  // The picture's texture in that variant; null without a picture.
  Texture2D* getDrawTexture(Renderer& renderer, TextureVariant variant);

 protected:
  Sprite() = default;

 private:
  std::string fileName_;
  std::string fullPath_;
  Size textureSize_;
  Rect textureRect_;
  bool flippedX_ = false;
  bool flippedY_ = false;
  TextureSlot slot_;
};

}  // namespace engine
