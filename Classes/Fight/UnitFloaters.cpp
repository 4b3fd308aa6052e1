/*
 * Floats and the bar slide run on one per-frame update. A show call first looks for a hidden pool
 * entry of the same kind and resource, creates and appends one when there is none, then resets it
 * to the start of its curve. The update adds the frame time to active entries, places them by
 * their curve and hides those that have ended. Entries stay in the pool and in the node tree after
 * hiding, which is what makes the next show cheap.
 */
#include "Fight/UnitFloaters.h"

#include <algorithm>
#include <cstdint>

namespace {

// Share of `t` through a phase of `length` seconds starting at `from`, 0..1.
float phase(float t, float from, float length) { return std::clamp((t - from) / length, 0.0f, 1.0f); }

// The added 0.5 rounds to the nearest step: a share of 0.5 gives 128, 0 gives 255 and 1 gives 0.
// The share must lie in 0..1, as phase() delivers it, or the cast could leave the range of a byte.
uint8_t fade(float share) { return static_cast<uint8_t>(255.0f * (1.0f - share) + 0.5f); }

constexpr float kBarSlide = 0.3f;
constexpr float kBarShown = 0.8f;  // the slide and half a second

}  // namespace

UnitFloaters* UnitFloaters::create() { return engine::finishCreate(new UnitFloaters(), &UnitFloaters::init); }

bool UnitFloaters::init() {
  if (!Node::init()) return false;
  setName("floaters");
  return true;
}

void UnitFloaters::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void UnitFloaters::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

int UnitFloaters::showing() const {
  return static_cast<int>(
      std::count_if(floats_.begin(), floats_.end(), [](const Float& f) { return f.active; }));
}

// The pointer refers into floats_ and holds only until the next push_back.
UnitFloaters::Float* UnitFloaters::take(const char* resource, bool isLabel) {
  for (Float& f : floats_) {
    if (!f.active && (f.label != nullptr) == isLabel && f.resource == resource) return &f;
  }
  return nullptr;
}

void UnitFloaters::start(Float& f, Curve curve, float y, float scale, float peakScale) {
  f.curve = curve;
  f.t = 0;
  f.y = y;
  f.scale = scale;
  f.peakScale = peakScale;
  f.active = true;
  engine::Node* node = f.node.get();
  node->setPosition(0, y);
  node->setOpacity(255);
  // These two curves grow from nothing, so they start at 0; otherwise the node could be drawn at
  // full size before the first update.
  node->setScale(curve == Curve::kPicture || curve == Curve::kSkillName ? 0.0f : scale);
  node->setVisible(true);
}

engine::Label* UnitFloaters::showText(Curve curve, Font kind, const char* font, float size, const char* text,
                                      float y, float scale, float peakScale, const engine::Color3B& color) {
  Float* f = take(font, true);
  if (f) {
    f->label->setString(text);
  } else {
    engine::Label* label = kind == Font::kBitmap ? engine::Label::createWithBMFont(font, text)
                                                 : engine::Label::createWithTTF(text, font, size);
    if (!label) return nullptr;
    addChild(label);
    floats_.push_back(Float{engine::RefPtr<engine::Node>(label), label, font});
    f = &floats_.back();
  }
  f->label->setColor(color);
  start(*f, curve, y, scale, peakScale);
  return f->label;
}

engine::Sprite* UnitFloaters::showPicture(Curve curve, const std::string& image, float y) {
  Float* f = take(image.c_str(), false);
  if (!f) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    if (!sprite) return nullptr;
    addChild(sprite);
    floats_.push_back(Float{engine::RefPtr<engine::Node>(sprite), nullptr, image});
    f = &floats_.back();
  }
  start(*f, curve, y, 1.0f, 1.0f);
  return static_cast<engine::Sprite*>(f->node.get());
}

void UnitFloaters::slideBar(engine::ProgressTimer* bar, float percent) {
  if (!bar) return;
  bar_.bar = bar;
  // Starting from the percentage now shown lets a new hit continue a running slide without a jump.
  bar_.from = bar->getPercentage();
  bar_.to = percent;
  bar_.t = 0;
  bar_.active = true;
  bar->setVisible(true);
}

bool UnitFloaters::step(Float& f, float dt) {
  f.t += dt;
  const float t = f.t;
  engine::Node* n = f.node.get();
  switch (f.curve) {
    case Curve::kDamage:
      // Values are computed from the start and the elapsed time, not added up per frame, so the
      // frame rate does not change the path. At 0.5 s the node is 15 + 40 * 0.5 = 35 above its
      // start, at about half opacity.
      n->setScale(f.scale + (f.peakScale - f.scale) * phase(t, 0.0f, 0.2f));
      n->setPositionY(f.y + 15.0f * phase(t, 0.0f, 0.3f) + 40.0f * phase(t, 0.3f, 0.4f));
      n->setOpacity(fade(phase(t, 0.3f, 0.4f)));
      return t < 0.7f;
    case Curve::kHeal:
      n->setPositionY(f.y + 60.0f * phase(t, 0.0f, 0.6f));
      n->setOpacity(fade(phase(t, 0.4f, 0.2f)));
      return t < 0.6f;
    case Curve::kEnergy:
      n->setPositionY(f.y + 80.0f * phase(t, 0.0f, 1.0f));
      n->setOpacity(fade(phase(t, 0.0f, 1.0f)));
      return t < 1.0f;
    case Curve::kPicture:
      n->setScale(phase(t, 0.0f, 0.2f));
      n->setPositionY(f.y + 30.0f * phase(t, 0.8f, 0.3f));
      n->setOpacity(fade(phase(t, 0.8f, 0.3f)));
      return t < 1.1f;
    case Curve::kSkillName:
      n->setScale(phase(t, 0.0f, 0.2f));
      return t < 1.1f;
  }
  return false;
}

void UnitFloaters::update(float dt) {
  Node::update(dt);
  for (Float& f : floats_) {
    if (!f.active || step(f, dt)) continue;
    f.active = false;
    f.node->setVisible(false);
  }
  if (bar_.active) {
    bar_.t += dt;
    // phase() stays at 1 after the slide, which holds the bar at its target until it hides.
    bar_.bar->setPercentage(bar_.from + (bar_.to - bar_.from) * phase(bar_.t, 0.0f, kBarSlide));
    if (bar_.t >= kBarShown) {
      bar_.active = false;
      bar_.bar->setVisible(false);
    }
  }
}
