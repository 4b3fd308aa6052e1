/*
 * Builds a hero's card and stages its entrance. present puts a fresh layer on the screen, plays
 * the opening animation and waits for its first movement event; a shared flag makes the later ones
 * do nothing. The card then comes in on a blank mask that catches the tap and passes the layer to
 * the caller. Without the animation the same step runs at once.
 */
#include "View/UI/UIShowHeroCard.h"

#include <memory>

#include "App/GameLayer.h"
#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Data/DB/HeroDB.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "View/Widget/WidgetKit.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureData.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

namespace {
constexpr float kNameHeight = 40;
constexpr float kNameFontSize = 24;
constexpr const char* kCardArmature = "dh_ck";
constexpr float kCardSeconds = 0.2f;
constexpr float kCardStartScale = 0.1f;
// Two full turns of 360 degrees, so the card ends upright.
constexpr float kCardTurns = 720.0f;
}  // namespace

UIShowHeroCard* UIShowHeroCard::create(int heroId) {
  return engine::finishCreate(new UIShowHeroCard(), &UIShowHeroCard::initWithHero, heroId);
}

bool UIShowHeroCard::initWithHero(int heroId) {
  if (!engine::ui::Widget::init()) return false;
  heroId_ = heroId;
  setName("hero_card");
  const HeroDB hero(heroId);
  // An unknown hero is only logged; the card is still built, so the presentation goes on.
  if (hero.isEmpty()) Log::autoLog("UIShowHeroCard: no hero %d", heroId);
  name_ = hero.getName();
  picture_ = widgetkit::image(GlobalFunc::getFormatIconPath_String("hero/%s", hero.getHeroCard()));
  // The picture takes what the name strip leaves: 260 - 40 = 220 high, placed 40 up.
  widgetkit::resize(picture_, engine::Size(kCardWidth, kCardHeight - kNameHeight));
  picture_->setPosition(0, kNameHeight);
  addChild(picture_);
  engine::ui::Text* label = widgetkit::text(name_, "fonts/FZY4JW--GB1-0.ttf", kNameFontSize);
  label->setName("hero_name_label");
  label->setPosition(kCardWidth * 0.5f, kNameHeight * 0.5f);
  addChild(label);
  widgetkit::resize(this, engine::Size(kCardWidth, kCardHeight));
  // The card leaves touches to the mask it lies on, whose callback handles the tap.
  setTouchEnabled(false);
  return true;
}

engine::Layer* UIShowHeroCard::present(int heroId, std::function<void(engine::Layer*)> onTapped) {
  // The loop takes off one layer per pass until none with this tag is left, so an earlier
  // presentation cannot remain beneath the new one.
  engine::Node* root = GameLayer::getInstance();
  while (root->getChildByTag(kLayerTag) != nullptr) root->removeChildByTag(kLayerTag);
  engine::Layer* layer = engine::Layer::create();
  layer->setTag(kLayerTag);
  UIManager::getInstance()->showUI(layer, kLayerZOrder);
  engine::Sprite* background =
      engine::Sprite::create(GlobalFunc::getFormatIconPath_String("common/%s", "luck_card_bg.pvr.ccz"));
  if (background != nullptr) {
    background->setAnchorPoint(engine::Vec2(0, 0));
    layer->addChild(background);
  }
  // The card itself: shown once, when the opening animation first reports
  // (or at once without the animation).
  auto presented = std::make_shared<bool>(false);
  // The flag is shared because the callable is copied into the animation's callback; a bool
  // captured by value would belong to one copy alone. The animation is a child of `layer`, so the
  // plain pointer serves while the animation reports.
  auto presentCard = [heroId, layer, presented, onTapped](engine::Node* animation) {
    if (*presented) return;
    *presented = true;
    // Null when the card is presented without the animation.
    if (animation != nullptr) animation->stopAllActions();
    UIShowHeroCard* card = UIShowHeroCard::create(heroId);
    UIMask* mask = UIMask::createBlank();
    if (card != nullptr) {
      card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      const engine::Size win = engine::Director::getInstance()->getWinSize();
      card->setPosition(win.width * 0.5f, win.height * 0.5f);
      card->setScale(kCardStartScale);
      card->runAction(engine::Spawn::create(engine::ScaleTo::create(kCardSeconds, 1.0f),
                                            engine::RotateTo::create(kCardSeconds, kCardTurns)));
      mask->addChild(card);
    }
    // Set even when no card could be made, so a tap still leads on. The mask is removed last,
    // because that can free this callback together with what it captured.
    mask->setTouchCallFunc([layer, onTapped](UIMask* m, engine::Touch*, engine::Event*) {
      if (onTapped) onTapped(layer);
      m->removeFromParent();
    });
    // Order 1 keeps the mask above the background and the animation, which are added with the
    // default order.
    layer->addChild(mask, 1);
  };
  auto* cache = engine::armature::ArmatureDataManager::getInstance();
  engine::armature::Armature* animation = nullptr;
  // The file is read only when the armature is not in the cache yet; if that fails, `animation`
  // stays null.
  if (cache->hasArmatureData(kCardArmature) ||
      cache->addArmatureFileInfo("armature/dh_ck/dh_ck.ExportJson")) {
    animation = engine::armature::Armature::create(kCardArmature);
  }
  if (animation == nullptr) {
    Log::autoLog("UIShowHeroCard: no card animation, the card shows at once");
    presentCard(nullptr);
    return layer;
  }
  animation->setAnchorPoint(engine::Vec2(0, 0));
  layer->addChild(animation);
  // Set before play(), so that the first event is not missed.
  animation->getAnimation()->setMovementEventCallFunc([presentCard](engine::armature::Armature* a,
                                                                    engine::armature::MovementEventType,
                                                                    const std::string&) { presentCard(a); });
  animation->getAnimation()->play(kCardArmature);
  return layer;
}
