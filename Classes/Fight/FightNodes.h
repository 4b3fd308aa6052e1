// The plain picture, text and bar nodes a battle unit shows over itself
// (hit-point bar, floating numbers, miss / critical images, bullets).
// Headless: each keeps the state a renderer would draw (picture path and
// size, text and font, bar percentage), and runs the engine's actions like
// any node. Main thread only.
//
// FIXME: switch to the engine's Sprite, Label and ProgressTimer once they
// exist; the battle only relies on what these nodes expose.
#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace FightNodes {

// Size of a PNG picture found through the file search; false when the file
// is missing or is not a PNG.
bool pictureSize(const std::string& path, engine::Size* size);

}  // namespace FightNodes

// A picture: content size is the picture's size.
class FightImage : public engine::Node {
 public:
  // Null when the picture cannot be loaded.
  static FightImage* create(const std::string& path);
  bool initWithFile(const std::string& path);
  const std::string& getPath() const { return path_; }

 private:
  std::string path_;
};

// A text in a bitmap font (".fnt") or a TrueType font at a size.
class FightText : public engine::Node {
 public:
  static FightText* createWithBMFont(const std::string& font, const std::string& text);
  static FightText* createWithTTF(const std::string& text, const std::string& font, float size);
  const std::string& getString() const { return text_; }
  const std::string& getFont() const { return font_; }
  float getFontSize() const { return fontSize_; }

 private:
  std::string text_;
  std::string font_;
  float fontSize_ = 0;
};

// A horizontal bar over a picture, filled to a percentage from its midpoint.
class FightProgressBar : public engine::Node {
 public:
  static FightProgressBar* create(const std::string& picture);
  void setPercentage(float percent);
  float getPercentage() const { return percentage_; }
  void setMidpoint(const engine::Vec2& midpoint) { midpoint_ = midpoint; }
  const engine::Vec2& getMidpoint() const { return midpoint_; }
  void setBarChangeRate(const engine::Vec2& rate) { barChangeRate_ = rate; }
  const engine::Vec2& getBarChangeRate() const { return barChangeRate_; }
  const std::string& getPicture() const { return picture_; }

 private:
  std::string picture_;
  float percentage_ = 100;
  engine::Vec2 midpoint_{0, 0};
  engine::Vec2 barChangeRate_{1, 0};
};

// Moves a FightProgressBar's percentage from one value to another.
class FightProgressFromTo : public engine::ActionInterval {
 public:
  static FightProgressFromTo* create(float duration, float from, float to);
  FightProgressFromTo* clone() const override;
  void update(float t) override;

 private:
  float from_ = 0;
  float to_ = 0;
};
