/*
 * Limits a node's children to the area of a stencil node. The stencil is not in the child list, so
 * the lifecycle overrides here forward each call to it by hand. With a renderer, visit() flattens
 * the stencil's tree into polygons in device pixels, pushes them as a clip, draws the children and
 * pops it. Hit tests walk the same tree through covers() instead, so both walks must agree on what
 * counts as covered. stencil_ owns one reference from setStencil() until it is replaced or this
 * node is destroyed.
 */
#include "engine/core/ClippingNode.h"

#include "engine/core/DrawNode.h"
#include "engine/renderer/ClipGeometry.h"
#include "engine/renderer/Renderer.h"

namespace engine {
namespace {

// `point` is in the space of the node's parent.
bool covers(const Node* node, const Vec2& point) {
  if (!node->isVisible()) return false;
  // The point is carried down one level per call: in a node merely shifted by (10, 0), (12, 5)
  // becomes (2, 5).
  Vec2 local = node->getParentToNodeTransform().apply(point);
  if (auto* draw = dynamic_cast<const DrawNode*>(node)) {
    if (draw->containsPoint(local)) return true;
  } else {
    const Size& s = node->getContentSize();
    // A node without size covers nothing itself, but its children are still tested below.
    if (s.width > 0.f && s.height > 0.f && Rect(0, 0, s.width, s.height).containsPoint(local)) return true;
  }
  for (const Node* child : node->getChildren()) {
    if (covers(child, local)) return true;
  }
  return false;
}

using Shapes = std::vector<std::vector<Vec2>>;

// `points` is a by-value copy, so transforming it leaves the DrawNode's own primitives unchanged.
void addShape(const AffineTransform& t, std::vector<Vec2> points, Shapes* out) {
  for (Vec2& p : points) p = t.apply(p);
  out->push_back(std::move(points));
}

// The filled areas of `node` and its children, in device pixels; `toDevice`
// maps the node's parent space.
void collectShapes(const Node* node, const AffineTransform& toDevice, Shapes* out) {
  if (!node->isVisible()) return;
  // t maps this node's own space to the device, which is what the children need as their parent
  // mapping.
  AffineTransform t = toDevice.concat(node->getNodeToParentTransform());
  if (auto* draw = dynamic_cast<const DrawNode*>(node)) {
    for (const DrawPrimitive& p : draw->getPrimitives()) {
      switch (p.kind) {
        case DrawPrimitive::Kind::Dot:
        case DrawPrimitive::Kind::SolidCircle:
          // A clip is made of point lists, so circles have to be turned into polygons first.
          addShape(t, circlePolygon(p.points[0], p.radius, 96), out);
          break;
        case DrawPrimitive::Kind::SolidRect:
        case DrawPrimitive::Kind::Triangle:
          addShape(t, p.points, out);
          break;
        case DrawPrimitive::Kind::Polygon:
          if (p.filled) addShape(t, p.points, out);
          break;
        default:  // outlines cover no area
          break;
      }
    }
  } else {
    const Size& s = node->getContentSize();
    if (s.width > 0.f && s.height > 0.f) {
      // All four corners are transformed, so a rotated node clips to its rotated outline and not
      // to an upright bounding box.
      addShape(t, {Vec2(0, 0), Vec2(s.width, 0), Vec2(s.width, s.height), Vec2(0, s.height)}, out);
    }
  }
  for (const Node* child : node->getChildren()) collectShapes(child, t, out);
}

}  // namespace

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
  ClippingNode* node = finishCreate(new ClippingNode(), &ClippingNode::init);
  if (node) node->setStencil(stencil);
  return node;
}

ClippingNode::~ClippingNode() {
  if (stencil_) {
    stencil_->cleanup();
    stencil_->release();
  }
}

void ClippingNode::setStencil(Node* stencil) {
  // Without this, setting the same stencil again would exit and clean up a node still in use.
  if (stencil == stencil_) return;
  // Retained before the old one is released, since that release may destroy a tree holding the
  // last other reference to the new stencil.
  if (stencil) stencil->retain();
  if (stencil_) {
    if (stencil_->isRunning()) stencil_->onExit();
    stencil_->cleanup();
    stencil_->release();
  }
  stencil_ = stencil;
  // A stencil set while this node is running has missed both enter calls, so they are made up for
  // here, in their usual order.
  if (stencil_ && isRunning()) {
    stencil_->onEnter();
    stencil_->onEnterTransitionDidFinish();
  }
}

// Without a stencil no point is covered, so isPointShown() is then true only when inverted.
bool ClippingNode::isPointInStencil(const Vec2& worldPoint) const {
  // The stencil is placed in this node's space, as if it were a child.
  return stencil_ && covers(stencil_, convertToNodeSpace(worldPoint));
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
  Node::onEnterTransitionDidFinish();
  if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
  if (stencil_) stencil_->onExitTransitionDidStart();
  Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
  // The stencil leaves before this node, the reverse of onEnter(); the check avoids exiting one
  // that is not running.
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (stencil_) stencil_->cleanup();
  Node::cleanup();
}

void ClippingNode::visit() {
  if (!isVisible()) return;
  Renderer* renderer = Renderer::active();
  if (!renderer) {
    if (stencil_) stencil_->visit();
    Node::visit();
    return;
  }
  // The stencil sits in this node's space, as a child would.
  Shapes shapes;
  if (stencil_) {
    collectShapes(stencil_, renderer->getTransform().concat(getNodeToParentTransform()), &shapes);
  }
  // Pushed even when there are no shapes, so that popClip() below has a matching push.
  renderer->pushClip(std::move(shapes), inverted_);
  Node::visit();
  renderer->popClip();
}

}  // namespace engine
