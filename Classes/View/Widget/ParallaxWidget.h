// A container whose children move at their own ratio of the container's
// absolute position, for layered scrolling backgrounds (the main city).
// Children must be added with a ratio and an offset. Main thread only.
#pragma once

#include <vector>

#include "engine/ui/Widget.h"

class ParallaxWidget : public engine::ui::Widget {
 public:
  struct PointObjectEx {
    engine::Vec2 ratio;
    engine::Vec2 offset;
    engine::Node* child;  // non-owning; the widget owns it as a child
  };

  static ParallaxWidget* create();

  // Position = abs × ratio − abs + offset, per axis; z-order `z`, the
  // child's own tag.
  void addChild(engine::Node* child, int z, const engine::Vec2& ratio, const engine::Vec2& offset);
  // Plain adds are refused (logged): a child needs a ratio and an offset.
  using engine::ui::Widget::addChild;
  void addChild(engine::Node* child, int z, int tag) override;
  void removeChild(engine::Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  // Repositions the children when the absolute position changed.
  void visit() override;

  const std::vector<PointObjectEx>& getParallaxArray() const { return children_; }
  // The widget's position plus those of all its ancestors.
  engine::Vec2 absolutePosition() const;

 private:
  ParallaxWidget() = default;
  void place(const PointObjectEx& entry, const engine::Vec2& abs) const;

  std::vector<PointObjectEx> children_;
  engine::Vec2 lastPosition_{-100, -100};
};
