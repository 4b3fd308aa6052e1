/*
 * Builds the new-hero window for one hero and closes it again. Creation loads the layout, fills
 * the texts and picture from the hero's configuration, then picks the star count from the player's
 * heroes, which has to be settled before the stars are drawn. The text starts in draw mode, and a
 * caller that wants the guide's line sets it after creation. The ok button ends the window and
 * then runs the stored callback.
 */
#include "View/UI/UINewHero.h"

#include "App/GlobalFunc.h"
#include "Data/DB/HeroDB.h"
#include "Data/DB/HeroMixinDB.h"
#include "Data/Pool/HeroPool.h"
#include "Sound/SoundManager.h"
#include "View/Widget/WidgetKit.h"
#include "engine/ui/ImageView.h"

namespace {
constexpr const char* kLayout = "new_hero.json";
constexpr const char* kOwner = "UINewHero";
constexpr float kStarSize = 20;
}  // namespace

UINewHero* UINewHero::create(int heroId) {
  return engine::finishCreate(new UINewHero(), &UINewHero::initWithHero, heroId);
}

bool UINewHero::initWithHero(int heroId) {
  if (!engine::ui::Widget::init()) return false;
  setName(kOwner);
  heroId_ = heroId;
  root_ = widgetkit::loadInto(this, kLayout);
  if (root_ == nullptr) return false;
  const HeroDB hero(heroId);
  widgetkit::setText(widgetkit::find(root_, "hero_name_label", kOwner), hero.getName());
  widgetkit::setText(widgetkit::find(root_, "hero_description_label", kOwner), hero.getDescription());
  // A widget of another type under this name skips the picture; the window still opens.
  if (auto* picture = dynamic_cast<engine::ui::ImageView*>(widgetkit::find(root_, "hero_image", kOwner))) {
    picture->loadTexture(GlobalFunc::getFormatIconPath_String("hero/%s", hero.getHeroCard()));
  }
  widgetkit::onTouchEnded(widgetkit::find(root_, "ok_button", kOwner), [this] { onTouchOkButton(); });
  // An owned hero shows its stars; one still to summon those it starts at
  // (0 when its first star must be raised).
  if (const HeroPoolModel* owned = HeroPool::getInstance()->getHero(heroId)) {
    stars_ = owned->star;
  } else {
    stars_ = HeroMixinDB(heroId, 1).isEmpty() ? 1 : 0;
  }
  showStars();
  setTextMode(kTextModeDraw);
  return true;
}

void UINewHero::showStars() {
  engine::ui::Widget* panel = widgetkit::find(root_, "star_panel", kOwner);
  if (panel == nullptr) return;
  // The panel is emptied first, so a repeated call cannot stack stars. A count of 0 leaves it
  // empty.
  panel->removeAllChildren();
  const float width = panel->getContentSize().width;
  for (int i = 0; i < stars_; ++i) {
    engine::ui::ImageView* star = widgetkit::image("common/star.png");
    widgetkit::resize(star, engine::Size(kStarSize, kStarSize));
    star->setPosition(width * 0.5f + kStarSize * (i - stars_ * 0.5f), 0);
    panel->addChild(star);
  }
}

void UINewHero::setTextMode(int mode) {
  // Any value other than the guide mode falls back to the draw text.
  textMode_ = mode == kTextModeGuide ? kTextModeGuide : kTextModeDraw;
  const char* text =
      textMode_ == kTextModeGuide ? "恭喜主公，新英雄加入了队伍！" : "魂石已集齐，快去召唤新英雄吧！";
  widgetkit::setText(widgetkit::find(root_, "info_label", kOwner), text);
}

void UINewHero::onTouchOkButton() {
  SoundManager::getInstance()->playClickMusic();
  // Removing the window can drop its last reference, so this one keeps it alive until the handler
  // ends. The callback is moved into a local as well, so it runs once at most and no longer
  // depends on the member.
  engine::RefPtr<UINewHero> self(this);
  std::function<void()> onClosed = std::move(onClosed_);
  onClosed_ = nullptr;
  // The presentation this window was added to goes with it.
  engine::Node* holder = getParent();
  // With a holder that is itself attached, the whole holder goes; otherwise only this window is
  // detached.
  if (holder != nullptr && holder->getParent() != nullptr) {
    holder->removeFromParent();
  } else {
    removeFromParent();
  }
  if (onClosed) onClosed();
}
