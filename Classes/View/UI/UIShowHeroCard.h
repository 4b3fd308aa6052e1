// The card of one hero as a draw or the guide presents it: the hero's card
// picture with its name below. Made by the hero card presentation
// (UINewBee::ShowCard) and the draw hall. Main thread only.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
class Text;
}  // namespace engine::ui

class UIShowHeroCard : public engine::ui::Widget {
 public:
  static constexpr float kCardWidth = 200;
  static constexpr float kCardHeight = 260;

  // A card for any hero id; an unknown one shows the placeholder picture
  // and no name (logged).
  static UIShowHeroCard* create(int heroId);

  int getHeroId() const { return heroId_; }
  const std::string& getHeroName() const { return name_; }
  engine::ui::ImageView* getPicture() const { return picture_; }

 private:
  UIShowHeroCard() = default;
  bool initWithHero(int heroId);

  int heroId_ = -1;
  std::string name_;
  engine::ui::ImageView* picture_ = nullptr;  // child
};
