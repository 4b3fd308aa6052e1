// The floating numbers and pictures over one battle unit (damage, heals,
// energy gained, miss / dodge / critical, the core skill's name) and the
// slide of its hit-point bar. Nodes are pooled: a float takes a hidden node
// of its font or picture, plays its fixed curve and hides again, so a
// battle frame that shows one allocates nothing once the pool holds as many
// as ever overlap. Child of its HeroModel, with its own per-frame update:
// floats keep moving while the unit is paused (the core-skill freeze).
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Label.h"
#include "engine/core/Node.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/Sprite.h"

class UnitFloaters : public engine::Node {
 public:
  // How a float moves, from its start at (0, y):
  //  kDamage    rises 15 in 0.3 s while scaling to its peak in 0.2 s, then
  //             rises 40 more and fades out in 0.4 s;
  //  kHeal      rises 60 in 0.6 s, fading out over the last 0.2 s;
  //  kEnergy    rises 80 and fades out in 1 s;
  //  kPicture   grows from nothing in 0.2 s, stays 0.6 s, then rises 30 and
  //             fades out in 0.3 s;
  //  kSkillName grows from nothing in 0.2 s and stays 0.9 s.
  enum class Curve { kDamage, kHeal, kEnergy, kPicture, kSkillName };
  enum class Font { kBitmap, kTrueType };

  static UnitFloaters* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  // Shows `text` in `font` (a ".fnt" file, or a TrueType file at `size`) at
  // (0, y), starting at `scale` and reaching `peakScale` (kDamage only);
  // null when the font cannot make a label.
  engine::Label* showText(Curve curve, Font kind, const char* font, float size, const char* text, float y,
                          float scale = 1.0f, float peakScale = 1.0f,
                          const engine::Color3B& color = engine::Color3B::WHITE);
  // Shows the picture `image` at (0, y); null when it cannot be loaded.
  engine::Sprite* showPicture(Curve curve, const std::string& image, float y);
  // Shows `bar` and slides it from its percentage to `percent` in 0.3 s,
  // hiding it 0.5 s later; a slide under way is replaced.
  void slideBar(engine::ProgressTimer* bar, float percent);

  // Floats showing now, and pooled nodes in all.
  int showing() const;
  int pooled() const { return static_cast<int>(floats_.size()); }

 private:
  struct Float {
    engine::RefPtr<engine::Node> node;  // a child of this node
    engine::Label* label = nullptr;     // node as a label, or null
    std::string resource;               // font or picture
    Curve curve = Curve::kDamage;
    float t = 0, y = 0, scale = 1, peakScale = 1;
    bool active = false;
  };
  struct BarSlide {
    engine::RefPtr<engine::ProgressTimer> bar;
    float from = 0, to = 0, t = 0;
    bool active = false;
  };

  Float* take(const char* resource, bool isLabel);
  void start(Float& f, Curve curve, float y, float scale, float peakScale);
  static bool step(Float& f, float dt);  // false once it has ended

  std::vector<Float> floats_;
  BarSlide bar_;
};
