/*
 * Assembles a hero portrait from frame, picture, level badge and stars, and rebuilds or resizes
 * those parts as its values change. Both create overloads end in initWith, which stores the values
 * before building from them. A portrait bound to the pool copies the hero's values when made and
 * follows later changes only when refreshUI is called.
 */
#include "View/Widget/TouchHero.h"

#include "App/GlobalFunc.h"
#include "Data/DB/HeroDB.h"
#include "Data/Pool/HeroPool.h"
#include "View/Widget/GrayRender.h"
#include "View/Widget/WidgetKit.h"
#include "engine/core/Action.h"

TouchHero* TouchHero::create(int heroId, int level, int star, int colour) {
  return engine::finishCreate(new TouchHero(), &TouchHero::initWith, heroId, level, star, colour, false);
}

TouchHero* TouchHero::create(int heroId) {
  int level = 1, star = 1, colour = 0;
  if (HeroPoolModel* owned = HeroPool::getInstance()->getHero(heroId)) {
    level = owned->level;
    star = owned->star;
    colour = owned->color;
  }
  // An unowned hero is bound too, so refreshUI picks up the real values once the pool has the
  // hero.
  return engine::finishCreate(new TouchHero(), &TouchHero::initWith, heroId, level, star, colour, true);
}

bool TouchHero::initWith(int heroId, int level, int star, int colour, bool poolBound) {
  if (!engine::ui::Widget::init()) return false;
  heroId_ = heroId;
  level_ = level;
  star_ = star;
  colour_ = colour;
  poolBound_ = poolBound;

  frame_ = widgetkit::image(GlobalFunc::getFormatIconPath_Int("common/color_%d.png", colour_));
  addChild(frame_);
  portrait_ = widgetkit::image(GlobalFunc::getFormatIconPath_String("hero/%s", HeroDB(heroId_).getIcon()));
  addChild(portrait_);
  buildLevel();
  // The row must exist before refreshHeroStar, which empties and refills it.
  starRow_ = engine::Node::create();
  starRow_->setPositionX(frame_->getContentSize().width * 0.5f);
  addChild(starRow_);
  refreshHeroStar();

  setAnchorPoint(engine::Vec2(0, 0));
  widgetkit::resize(this, frame_->getContentSize());
  setTouchEnabled(false);
  return true;
}

void TouchHero::loadFrame() {
  widgetkit::reload(frame_, GlobalFunc::getFormatIconPath_Int("common/color_%d.png", colour_));
}

void TouchHero::buildLevel() {
  // The old parts go first, so repeated calls don't stack badges. Null pointers then mark a hidden
  // level for the methods that touch these parts.
  if (levelBadge_ != nullptr) {
    levelBadge_->removeFromParent();
    levelBadge_ = nullptr;
  }
  if (levelText_ != nullptr) {
    levelText_->removeFromParent();
    levelText_ = nullptr;
  }
  if (!lvVisible_) return;
  levelBadge_ = widgetkit::image(GlobalFunc::getAutoIconPath("common/head_level_bg.png"));
  addChild(levelBadge_);
  levelText_ = widgetkit::text(GlobalFunc::to_string_platform(level_), "Consola", 20);
  levelText_->setPosition(engine::Vec2(16, 32));
  addChild(levelText_);
}

void TouchHero::refreshHeroStar() {
  starRow_->removeAllChildren();
  if (star_ < 1 || !starVisible_) return;
  std::string path = GlobalFunc::getAutoIconPath("common/star.png");
  for (int i = 1; i <= star_; ++i) {
    auto* s = widgetkit::image(path);
    s->setAnchorPoint(engine::Vec2(0.5f, 0));
    widgetkit::resize(s, engine::Size(starWidth_, starHeight_));
    // Centres the row on its node, one star width apart. With a width of 18, three stars stand at
    // -18, 0 and 18, and two at -9 and 9.
    s->setPositionX(starWidth_ / 2 * static_cast<float>(2 * i - star_ - 1));
    starRow_->addChild(s);
  }
}

void TouchHero::refreshHeroLv() {
  // With the level hidden there is no text to change; level_ is kept, and buildLevel uses it when
  // the level is shown again.
  if (levelText_ != nullptr) levelText_->setString(GlobalFunc::to_string_platform(level_));
}

void TouchHero::setIconSize(const engine::Size& size) {
  widgetkit::resize(frame_, size);
  widgetkit::resize(portrait_, size);
  if (lvVisible_ && levelText_ != nullptr) {
    // These fractions match the fixed (16, 32) of buildLevel at a size of 100 × 100; at 80 × 80
    // the text moves to (12.8, 25.6).
    levelText_->setPosition(engine::Vec2(size.width * 0.16f, size.height * 0.32f));
    widgetkit::resize(levelBadge_, size);
  }
  // The star size is set before refreshHeroStar, which builds the new stars from it.
  starWidth_ = size.width * 0.18f;
  starHeight_ = size.height * 0.18f;
  starRow_->setPositionX(size.width * 0.5f);
  refreshHeroStar();
  widgetkit::resize(this, size);
}

void TouchHero::setStarVisible(bool visible) {
  starVisible_ = visible;
  refreshHeroStar();
}

void TouchHero::setLvVisible(bool visible) {
  lvVisible_ = visible;
  engine::Size size = frame_->getContentSize();
  // buildLevel puts the text at a fixed point and leaves the badge at its picture's size, so both
  // are fitted to the current frame afterwards.
  buildLevel();
  if (lvVisible_) {
    levelText_->setPosition(engine::Vec2(size.width * 0.16f, size.height * 0.32f));
    widgetkit::resize(levelBadge_, size);
  }
}

void TouchHero::refreshUI() {
  if (!poolBound_) return;
  HeroPoolModel* owned = HeroPool::getInstance()->getHero(heroId_);
  if (owned == nullptr) return;
  if (owned->color != colour_) {
    colour_ = owned->color;
    // The size is read before the new picture is loaded and put back after, so a size given by
    // setIconSize survives a colour change.
    engine::Size size = frame_->getContentSize();
    loadFrame();
    widgetkit::resize(frame_, size);
  }
  if (owned->level != level_) {
    level_ = owned->level;
    refreshHeroLv();
  }
  if (owned->star != star_) {
    star_ = owned->star;
    refreshHeroStar();
  }
}

void TouchHero::addTouchEventCallFunc(TouchCallback callback) {
  callback_ = std::move(callback);
  setTouchEnabled(true);
  addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (callback_) callback_(this, sender, type);
  });
}

TouchHero* TouchHero::cloneSelf() const {
  // A bound copy reads the pool again, so it can show newer values than this portrait if refreshUI
  // has not run since they changed.
  TouchHero* copy = poolBound_ ? create(heroId_) : create(heroId_, level_, star_, colour_);
  if (copy == nullptr) return nullptr;
  copy->setLvVisible(lvVisible_);
  copy->setStarVisible(starVisible_);
  // Comes after setLvVisible, so that a badge built there is scaled along with the other parts.
  copy->setIconSize(frame_->getContentSize());
  // The copy wraps the callback in its own listener, so the callback receives the copy and not
  // this portrait.
  if (callback_) copy->addTouchEventCallFunc(callback_);
  return copy;
}

void TouchHero::addGray() {
  GrayRender::getInstance()->addGray(portrait_);
  GrayRender::getInstance()->addGray(frame_);
  for (engine::Node* s : starRow_->getChildren()) GrayRender::getInstance()->addGray(s);
}

void TouchHero::removeGray() {
  GrayRender::getInstance()->removeGray(portrait_);
  GrayRender::getInstance()->removeGray(frame_);
  for (engine::Node* s : starRow_->getChildren()) GrayRender::getInstance()->removeGray(s);
}

void TouchHero::runFadeOut(float seconds) {
  portrait_->runAction(engine::FadeOut::create(seconds));
  if (levelText_ != nullptr) levelText_->runAction(engine::FadeOut::create(seconds));
  frame_->runAction(engine::FadeOut::create(seconds));
  for (engine::Node* s : starRow_->getChildren()) s->runAction(engine::FadeOut::create(seconds));
}
