/*
 * Builds full-size container nodes and a layer that paints itself in one colour. The inits read
 * the Director's window size once, so a later change of that size does not reach existing nodes
 * through this code. LayerColor stores its colour and opacity in the node and its extent in the
 * content size, and draw reads them back each time.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"
#include "engine/renderer/Renderer.h"

namespace engine {

Scene* Scene::create() { return finishCreate(new Scene(), &Scene::init); }

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

Layer* Layer::create() { return finishCreate(new Layer(), &Layer::init); }

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

LayerColor* LayerColor::create() { return finishCreate(new LayerColor(), &LayerColor::init); }

LayerColor* LayerColor::create(const Color4B& color) {
  Size s = Director::getInstance()->getWinSize();
  return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  return finishCreate(new LayerColor(), &LayerColor::initWithColor, color, width, height);
}

bool LayerColor::init() {
  Size s = Director::getInstance()->getWinSize();
  return initWithColor(Color4B(0, 0, 0, 0), s.width, s.height);
}

// Layer::init is called by its qualified name, since a virtual init() would come back here through
// LayerColor::init without end. It also sets the full window size, so the requested size has to be
// set after it.
bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  if (!Layer::init()) return false;
  setColor(Color3B(color));
  // Color3B has no alpha, so the alpha travels as the node's opacity.
  setOpacity(color.a);
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::draw() {
  if (Renderer* renderer = Renderer::active()) {
    const Size& s = getContentSize();
    renderer->drawSolidRect(Rect(0, 0, s.width, s.height), Renderer::colorOf(this, Fill::Solid));
  }
}

Color4B LayerColor::getFillColor() const { return Color4B(getDisplayedColor(), getDisplayedOpacity()); }

}  // namespace engine
