// Shows its children only where its stencil node draws (or only where it
// does not, when inverted). Headless: the stencil is kept, entered and
// visited with the clipping node, and hit tests answer whether a point is
// inside the shown area. With a renderer the stencil is not drawn: its
// filled primitives (a DrawNode's) or its content rectangle (any other
// node), with its children's, become the clip of the children; the alpha
// threshold does not apply. Main thread only.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  ~ClippingNode() override;

  Node* getStencil() const { return stencil_; }
  void setStencil(Node* stencil);  // retained
  bool isInverted() const { return inverted_; }
  void setInverted(bool inverted) { inverted_ = inverted; }
  // Stencil pixels with alpha above the threshold clip (1: every drawn pixel).
  float getAlphaThreshold() const { return alphaThreshold_; }
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }

  // Whether the stencil covers a point given in world space: a DrawNode
  // stencil by its primitives, any other node by its content rectangle,
  // either one tested with its children.
  bool isPointInStencil(const Vec2& worldPoint) const;
  // Whether the children are shown at the point (honours inversion).
  bool isPointShown(const Vec2& worldPoint) const { return isPointInStencil(worldPoint) != inverted_; }

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void onExit() override;
  void cleanup() override;
  void visit() override;

 protected:
  ClippingNode() = default;

 private:
  Node* stencil_ = nullptr;
  bool inverted_ = false;
  float alphaThreshold_ = 1.f;
};

}  // namespace engine
