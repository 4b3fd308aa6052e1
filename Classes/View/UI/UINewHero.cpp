#include "View/UI/UINewHero.h"

#include "App/GlobalFunc.h"
#include "Data/DB/HeroDB.h"
#include "Sound/SoundManager.h"
#include "View/Widget/WidgetKit.h"
#include "engine/ui/ImageView.h"

namespace {
constexpr const char* kLayout = "new_hero.json";
constexpr const char* kOwner = "UINewHero";
}  // namespace

UINewHero* UINewHero::create(int heroId) {
  return engine::finishCreate(new UINewHero(), &UINewHero::initWithHero, heroId);
}

bool UINewHero::initWithHero(int heroId) {
  if (!engine::ui::Widget::init()) return false;
  heroId_ = heroId;
  root_ = widgetkit::load(kLayout);
  if (root_ == nullptr) return false;
  addChild(root_);
  widgetkit::resize(this, root_->getContentSize());
  const HeroDB hero(heroId);
  widgetkit::setText(widgetkit::find(root_, "hero_name_label", kOwner), hero.getName());
  if (auto* picture = dynamic_cast<engine::ui::ImageView*>(widgetkit::find(root_, "hero_image", kOwner))) {
    picture->loadTexture(GlobalFunc::getFormatIconPath_String("hero/%s", hero.getHeroCard()));
  }
  if (engine::ui::Widget* ok = widgetkit::find(root_, "ok_button", kOwner)) {
    ok->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
      if (type == TouchEventType::ENDED) onTouchOkButton();
    });
  }
  setTextMode(kTextModeDraw);
  return true;
}

void UINewHero::setTextMode(int mode) {
  const char* text = mode == kTextModeGuide ? "恭喜主公，新英雄加入了队伍！" : "获得新英雄！";
  widgetkit::setText(widgetkit::find(root_, "info_label", kOwner), text);
}

void UINewHero::onTouchOkButton() {
  SoundManager::getInstance()->playClickMusic();
  // The presentation this window was added to goes with it.
  engine::Node* holder = getParent();
  if (holder != nullptr && holder->getParent() != nullptr) {
    holder->removeFromParent();
  } else {
    removeFromParent();
  }
}
