// The hero portrait used by every hero list, formation and result screen:
// quality frame, portrait, level badge and a centred row of stars. Either
// fixed values, or bound to the player's hero in `HeroPool` and refreshed
// from it. Takes no touches until a callback is added. Main thread only.
#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
class Text;
}  // namespace engine::ui

class TouchHero : public engine::ui::Widget {
 public:
  using TouchCallback = std::function<void(TouchHero*, engine::Ref*, engine::ui::Widget::TouchEventType)>;

  static TouchHero* create(int heroId, int level, int star, int colour);
  // Bound to the player's hero (level 1, star 1, colour 0 when not owned).
  static TouchHero* create(int heroId);

  TouchHero* cloneSelf() const;
  void setIconSize(const engine::Size& size);
  void setStarVisible(bool visible);
  void setLvVisible(bool visible);
  // Pool-bound portraits only: reload what changed in the player's hero.
  void refreshUI();
  void refreshHeroStar();
  void refreshHeroLv();
  void addTouchEventCallFunc(TouchCallback callback);
  void addGray();
  void removeGray();
  void runFadeOut(float seconds);

  int getHeroId() const { return heroId_; }
  int getLevel() const { return level_; }
  int getStar() const { return star_; }
  int getColour() const { return colour_; }
  bool isPoolBound() const { return poolBound_; }
  engine::ui::ImageView* getFrame() const { return frame_; }
  engine::ui::ImageView* getPortrait() const { return portrait_; }
  engine::ui::Text* getLevelText() const { return levelText_; }
  engine::ui::ImageView* getLevelBadge() const { return levelBadge_; }
  engine::Node* getStarRow() const { return starRow_; }

 private:
  TouchHero() = default;
  bool initWith(int heroId, int level, int star, int colour, bool poolBound);
  void buildLevel();
  void loadFrame();

  int heroId_ = -1;
  int level_ = 1;
  int star_ = 0;
  int colour_ = 0;
  bool poolBound_ = false;
  bool lvVisible_ = true;
  bool starVisible_ = true;
  float starWidth_ = 18;
  float starHeight_ = 18;
  // Parts are children of this widget (owned by it).
  engine::ui::ImageView* frame_ = nullptr;
  engine::ui::ImageView* portrait_ = nullptr;
  engine::ui::Text* levelText_ = nullptr;
  engine::ui::ImageView* levelBadge_ = nullptr;
  engine::Node* starRow_ = nullptr;
  TouchCallback callback_;
};
