#include "View/UI/UIShowHeroCard.h"

#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Data/DB/HeroDB.h"
#include "View/Widget/WidgetKit.h"

namespace {
constexpr float kNameHeight = 40;
constexpr float kNameFontSize = 24;
}  // namespace

UIShowHeroCard* UIShowHeroCard::create(int heroId) {
  return engine::finishCreate(new UIShowHeroCard(), &UIShowHeroCard::initWithHero, heroId);
}

bool UIShowHeroCard::initWithHero(int heroId) {
  if (!engine::ui::Widget::init()) return false;
  heroId_ = heroId;
  setName("hero_card");
  const HeroDB hero(heroId);
  if (hero.isEmpty()) Log::autoLog("UIShowHeroCard: no hero %d", heroId);
  name_ = hero.getName();
  picture_ = widgetkit::image(GlobalFunc::getFormatIconPath_String("hero/%s", hero.getHeroCard()));
  widgetkit::resize(picture_, engine::Size(kCardWidth, kCardHeight - kNameHeight));
  picture_->setPosition(0, kNameHeight);
  addChild(picture_);
  engine::ui::Text* label = widgetkit::text(name_, "fonts/FZY4JW--GB1-0.ttf", kNameFontSize);
  label->setName("hero_name_label");
  label->setPosition(kCardWidth * 0.5f, kNameHeight * 0.5f);
  addChild(label);
  widgetkit::resize(this, engine::Size(kCardWidth, kCardHeight));
  setTouchEnabled(false);
  return true;
}
