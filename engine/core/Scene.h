// Scenes and layers: a Scene is the root of what is on screen, sized to the
// visible area; a Layer is a full-screen container node; a LayerColor is a
// layer filled with one colour. Main thread only.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;

 protected:
  Scene() = default;
};

class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;

 protected:
  Layer() = default;
};

class LayerColor : public Layer {
 public:
  static LayerColor* create();
  // Full visible size when width and height are not given.
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  bool init() override;
  bool initWithColor(const Color4B& color, float width, float height);
  // The fill, with the node's colour and opacity.
  Color4B getFillColor() const;
  void changeWidth(float w) { setContentSize(Size(w, getContentSize().height)); }
  void changeHeight(float h) { setContentSize(Size(getContentSize().width, h)); }
  void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }
  void draw() override;

 protected:
  LayerColor() = default;
};

}  // namespace engine
