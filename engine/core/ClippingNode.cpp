#include "engine/core/ClippingNode.h"

#include "engine/core/DrawNode.h"

namespace engine {
namespace {

// `point` is in the space of the node's parent.
bool covers(const Node* node, const Vec2& point) {
  if (!node->isVisible()) return false;
  Vec2 local = node->getParentToNodeTransform().apply(point);
  if (auto* draw = dynamic_cast<const DrawNode*>(node)) {
    if (draw->containsPoint(local)) return true;
  } else {
    const Size& s = node->getContentSize();
    if (s.width > 0.f && s.height > 0.f && Rect(0, 0, s.width, s.height).containsPoint(local)) return true;
  }
  for (const Node* child : node->getChildren()) {
    if (covers(child, local)) return true;
  }
  return false;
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
  if (stencil == stencil_) return;
  if (stencil) stencil->retain();
  if (stencil_) {
    if (stencil_->isRunning()) stencil_->onExit();
    stencil_->cleanup();
    stencil_->release();
  }
  stencil_ = stencil;
  if (stencil_ && isRunning()) {
    stencil_->onEnter();
    stencil_->onEnterTransitionDidFinish();
  }
}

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
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (stencil_) stencil_->cleanup();
  Node::cleanup();
}

void ClippingNode::visit() {
  if (!isVisible()) return;
  if (stencil_) stencil_->visit();
  Node::visit();
}

}  // namespace engine
