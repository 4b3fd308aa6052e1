/*
 * Confirms and sends the summon of one hero. The price is read once in initWith, and the same
 * value is shown and later compared with the player's gold. After a confirmed request the gold
 * display, the owner and the card presentation are served in turn before the box closes.
 */
#include "View/UI/UIGetHeroMsgBox.h"

#include "App/GameLayer.h"
#include "Data/DB/HeroDB.h"
#include "Data/DB/HeroMixinDB.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/Actions/HeroActions.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/TouchHero.h"

UIGetHeroMsgBox* UIGetHeroMsgBox::create(int heroId) {
  return engine::finishCreate(new UIGetHeroMsgBox(), &UIGetHeroMsgBox::initWith, heroId);
}

bool UIGetHeroMsgBox::initWith(int heroId) {
  if (!initScreen("hero_touxiang_exp_add.json", "UIGetHeroMsgBox")) return false;
  heroId_ = heroId;
  gold_ = HeroMixinDB(heroId, 0).getGold();
  if (engine::ui::Widget* panel = part("summon_panel")) panel->setTouchEnabled(true);
  widgetkit::setText(part("gold_number_label"), std::to_string(gold_));
  widgetkit::setText(part("name_label"), HeroDB(heroId).getName());
  if (engine::ui::Widget* panel = part("touxiang_panel")) {
    if (TouchHero* portrait = TouchHero::create(heroId, 1, 0, 0)) {
      portrait->setLvVisible(false);
      portrait->setIconSize(panel->getContentSize());
      panel->addChild(portrait);
    }
  }
  onTap(part("yes_button"), [this] { onYes(); });
  onTap(
      part("no_button"), [this] { closeWindow(); }, widgetkit::Sound::Cancel);
  return true;
}

void UIGetHeroMsgBox::onYes() {
  // While a request is under way further taps are dropped, so one box cannot send the summon
  // twice.
  if (isSending()) return;
  // Gold equal to the price is enough: with a price of 100, 100 passes and 99 shows the tip and
  // closes the box.
  if (UserPool::getInstance()->golds < gold_) {
    MsgTips::getInstance()->showMsgTips("金币不足");
    closeWindow();
    return;
  }
  const int heroId = heroId_;
  NetGetHero request;
  // The first lambda holds request by reference and is valid only while onYes runs. The second one
  // runs on success and copies the hero id; it closes the window last, after summoned_ has been
  // used.
  sendLatched(
      request, [&] { request.doGetHero(heroId); },
      [this, heroId] {
        GameLayer::getInstance()->refreshUserGoldUI();
        if (summoned_) summoned_();
        UINewBee::getInstance()->ShowCard(heroId);
        closeWindow();
      });
}
