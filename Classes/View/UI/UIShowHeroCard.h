// The card of one hero as a draw or the guide presents it: the hero's card
// picture with its name below; and the presentation around it (`present`):
// a layer over everything (tag 9999, z-order 1000 on GameLayer) with the
// card background and the "dh_ck" animation, whose first report brings the
// card in (scaling from 0.1 to 1 while turning 720 degrees in 0.2 s) on a
// blank mask; a tap on the mask hands the layer on (the new-hero window) and
// takes the card away. Used by the guide (UINewBee::ShowCard), the hero
// summon and the draw hall's guided draws. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Layer;
namespace ui {
class ImageView;
class Text;
}  // namespace ui
}  // namespace engine

class UIShowHeroCard : public engine::ui::Widget {
 public:
  static constexpr float kCardWidth = 200;
  static constexpr float kCardHeight = 260;
  static constexpr int kLayerTag = 9999;
  static constexpr int kLayerZOrder = 1000;

  // A card for any hero id; an unknown one shows the placeholder picture
  // and no name (logged).
  static UIShowHeroCard* create(int heroId);

  // Replaces any presentation shown. The card is presented once; without
  // the animation file it comes at once (logged). `onTapped` gets the layer
  // when the card is tapped.
  static engine::Layer* present(int heroId, std::function<void(engine::Layer*)> onTapped);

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
