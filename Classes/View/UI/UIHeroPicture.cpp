/*
 * Fills the card picture, name and description once from the hero table. Ownership is not
 * required: the pool only supplies the colour of the name.
 */
#include "View/UI/UIHeroPicture.h"

#include "App/GlobalFunc.h"
#include "Data/DB/HeroDB.h"
#include "Data/Pool/HeroPool.h"
#include "View/Widget/UIHelper.h"
#include "engine/ui/ImageView.h"

UIHeroPicture* UIHeroPicture::create(int heroId) {
  return engine::finishCreate(new UIHeroPicture(), &UIHeroPicture::initWith, heroId);
}

bool UIHeroPicture::initWith(int heroId) {
  if (!initScreen("hero_picture.json", "UIHeroPicture")) return false;
  HeroDB view(heroId);
  if (auto* card = partAs<engine::ui::ImageView>("card_image"))
    card->loadTexture(GlobalFunc::getFormatIconPath_String("hero/%s", view.getHeroCard()));
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId);
  if (engine::ui::Widget* name = part("name_label")) {
    // The label serves as a holder for the coloured name node, so earlier children are cleared
    // first.
    name->removeAllChildren();
    // A hero not in the pool gets colour 0.
    name->addChild(
        UIHelper::createNameText(view.getName(), hero ? hero->color : 0, 26, false, engine::Color3B::WHITE));
  }
  widgetkit::setText(part("description_label"), view.getDescription());
  onTap(part("picture_close_button"), [this] { closeWindow(); });
  return true;
}
