/*
 * Turns the results waiting in the draw pools into card widgets, deals them one after another and
 * requests further draws. The work runs in a loop: doShowDrawUI fills cards_, deal animates one
 * card, and that card's end callback, doAmiateEnd, calls deal with the next index until the list
 * is used up and the buttons come back. A further draw goes from onAgain through a network
 * request, whose success callback enters doShowDrawUI again. dealing_ and busy_ mark the two
 * waiting phases, and onAgain refuses while either is set. Callbacks that can outlast the window
 * carry a guard from owner_, which is revoked on closing.
 */
#include "View/UI/UILuckDrawTc.h"

#include <cstdlib>
#include <string>

#include "App/GameLayer.h"
#include "App/Log.h"
#include "Data/DB/EquipDB.h"
#include "Data/DB/GameConfigDB.h"
#include "Data/DB/HeroMixinDB.h"
#include "Data/DB/ItemDB.h"
#include "Data/DB/LuckDrawDb.h"
#include "Data/Pool/DrawPool.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/Actions/ShopActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/UINewBee.h"
#include "View/UI/UINewHero.h"
#include "View/UI/UIPayPrompt.h"
#include "View/UI/UIShowHeroCard.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureData.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

constexpr const char* kOwner = "UILuckDrawTc";
constexpr const char* kGlowArmature = "dh_cjq";
constexpr float kCardWidth = 150, kCardHeight = 190, kIconSize = 90;
constexpr int kNewHeroLayerZ = 1000;
constexpr int kCardsPerRow = 5;

using TouchEventType = engine::ui::Widget::TouchEventType;

// Types other than "diamond" and "vip11" get the gold price. That includes the guide's types,
// whose price labels initWindow hides.
int singlePrice(const std::string& type) {
  if (type == "diamond") return GameConfigDB::getIntValue("luck_draw_diamon_cost");
  if (type == "vip11") return GameConfigDB::getIntValue("hot_hero_broken_diamond");
  return GameConfigDB::getIntValue("luck_draw_gold_cost");
}

// The discount is stored as text, and atof gives 0 for text that is no number. The label in
// initWindow and the check in onAgain both use this multiplier, so the shown and the checked price
// agree.
int tenMultiplier() {
  return LuckDrawDb::tenDrawMultiplier(std::atof(GameConfigDB("ten_draw_discount").getConfigValue().c_str()));
}

// A new type paid in gold has to be added here: singlePrice would already give it the gold price,
// but the balance check would look at the diamonds.
bool paidInGold(const std::string& type) { return type == "normal"; }

// A missing row is logged but still yields a card, so the number of cards stays equal to the
// number of rewards.
UILuckDrawTc::Card drawCard(int luckDrawId) {
  const LuckDrawDb row(luckDrawId);
  if (row.isEmpty()) Log::autoLog("%s: no luck_draw row %d", kOwner, luckDrawId);
  UILuckDrawTc::Card card;
  card.kind = row.getItemType();
  card.itemId = row.getItemID();
  card.count = row.getItemCount();
  return card;
}

}  // namespace

UILuckDrawTc* UILuckDrawTc::create(int size, const std::string& drawType) {
  return engine::finishCreate(new UILuckDrawTc(), &UILuckDrawTc::initWindow, size, drawType, false);
}

UILuckDrawTc* UILuckDrawTc::createNewbee(int size, const std::string& drawType) {
  return engine::finishCreate(new UILuckDrawTc(), &UILuckDrawTc::initWindow, size, drawType, true);
}

// The pools must already hold the draw's result, because the last step deals the cards from them
// at once. A missing layout fails the creation.
bool UILuckDrawTc::initWindow(int size, const std::string& drawType, bool guide) {
  if (!BaseUI::init()) return false;
  setName(kOwner);
  // refreshMoney and doShowOneData read these two members, so they are set before anything is
  // shown.
  drawType_ = drawType;
  guide_ = guide;
  root_ = widgetkit::loadInto(this, "luck_draw_tc.json");
  if (root_ == nullptr) return false;
  cardPanel_ = widgetkit::find(root_, "card_panel", kOwner);
  oneButton_ = widgetkit::find(root_, "buy_1_button", kOwner);
  tenButton_ = widgetkit::find(root_, "10_button", kOwner);
  okButton_ = widgetkit::find(root_, "ok_button", kOwner);
  widgetkit::onTouchEnded(oneButton_, [this] { onAgain(1); });
  widgetkit::onTouchEnded(tenButton_, [this] { onAgain(10); });
  widgetkit::onTouchEnded(okButton_, [this] {
    SoundManager::getInstance()->playClickMusic();
    close();
  });
  // The hot draw ("vip11") has no ten-card form and keeps just the single button; a guide draw
  // offers neither.
  const bool tens = !guide && (drawType == "normal" || drawType == "diamond");
  if (oneButton_) oneButton_->setVisible(!guide);
  if (tenButton_) tenButton_->setVisible(tens);
  engine::ui::Widget* onePrice = widgetkit::find(root_, "tc_1_count_label", kOwner);
  engine::ui::Widget* tenPrice = widgetkit::find(root_, "tc_10_count_label", kOwner);
  widgetkit::setText(onePrice, std::to_string(singlePrice(drawType)));
  // With a single price of 100 and a multiplier of 9, the label reads 900.
  widgetkit::setText(tenPrice, std::to_string(singlePrice(drawType) * tenMultiplier()));
  if (onePrice) onePrice->setVisible(!guide);
  if (tenPrice) tenPrice->setVisible(tens);
  refreshMoney();
  doShowDrawUI(size);
  return true;
}

void UILuckDrawTc::onEnter() {
  BaseUI::onEnter();
  GameLayer::getInstance()->setLuckDrawTcDelegate(this);
}

void UILuckDrawTc::onExit() {
  // Another result window may have taken the link in the meantime; clearing it unconditionally
  // would cut that one off.
  if (GameLayer::getInstance()->getLuckDrawTcDelegate() == this)
    GameLayer::getInstance()->setLuckDrawTcDelegate(nullptr);
  BaseUI::onExit();
}

// Expires the guards held by pending requests and by the new-hero window's callback, all of which
// capture this.
void UILuckDrawTc::onClose() { owner_.revoke(); }

void UILuckDrawTc::close() {
  onClose();
  // Leaving the parent can drop the last reference, so this one keeps the object alive until the
  // function returns.
  engine::RefPtr<UILuckDrawTc> self(this);
  // The callback is moved out and the member emptied first, so it runs once at most, and only
  // after the window has left the scene.
  std::function<void()> onClosed = std::move(onClosed_);
  onClosed_ = nullptr;
  removeFromParent();
  if (onClosed) onClosed();
}

// Both amounts are written each time, but just the pair of widgets for the currency this draw type
// costs is visible.
void UILuckDrawTc::refreshMoney() {
  const UserPool* user = UserPool::getInstance();
  const bool gold = paidInGold(drawType_);
  for (const char* name : {"money_image", "money_count_label"}) {
    if (engine::ui::Widget* w = widgetkit::find(root_, name, kOwner)) w->setVisible(gold);
  }
  for (const char* name : {"diamend_image", "diamend_count_label"}) {
    if (engine::ui::Widget* w = widgetkit::find(root_, name, kOwner)) w->setVisible(!gold);
  }
  widgetkit::setText(widgetkit::find(root_, "money_count_label", kOwner), std::to_string(user->golds));
  widgetkit::setText(widgetkit::find(root_, "diamend_count_label", kOwner), std::to_string(user->diamond));
}

void UILuckDrawTc::refreshUserCoin() { refreshMoney(); }
void UILuckDrawTc::refreshUserGold() { refreshMoney(); }

void UILuckDrawTc::doShowDrawUI(int size) {
  // A size other than 10 counts as a single draw, so 3 shows one card.
  size_ = size == 10 ? 10 : 1;
  if (size_ == 10) {
    doShowTenData();
  } else {
    doShowOneData();
  }
}

// The card has three possible sources: the guide's hero, the hot draw's pool, or a luck_draw row
// named by the one-draw pool.
void UILuckDrawTc::doShowOneData() {
  cards_.clear();
  Card card;
  if (guide_) {
    card.heroId = UINewBee::getInstance()->getNewbeeHeroData(drawType_ == "newbee2" ? 2 : 1);
  } else if (drawType_ == "vip11") {
    const HotDrawPool* hot = HotDrawPool::getInstance();
    // The hot pool gives an item id and no kind, so the kind is derived here. It is 4 or 1, never
    // 0, so a hot item is not looked up as equipment.
    card.kind = ItemDB(hot->item_id).getType() == ItemDB::HERO_BROKEN ? 4 : 1;
    card.itemId = hot->item_id;
    card.count = hot->item_count;
  } else {
    card = drawCard(OneDrawPool::getInstance()->reward);
  }
  cards_.push_back(card);
  deal(0);
}

void UILuckDrawTc::doShowTenData() {
  cards_.clear();
  // The pool decides how many cards are dealt. An empty pool makes deal(0) end the run
  // immediately.
  for (int reward : TenDrawPool::getInstance()->rewards) cards_.push_back(drawCard(reward));
  deal(0);
}

// Gives the centre of a card in the panel's coordinates. On a 900 x 380 panel, index 7 of 10 falls
// in column 2 of the lower row: x = 900 * 2.5 / 5 = 450, y = 380 * 0.25 = 95. A single card sits
// at (450, 190).
engine::Vec2 UILuckDrawTc::placeOf(size_t index, size_t count) const {
  const engine::Size area = cardPanel_ ? cardPanel_->getContentSize() : engine::Size(900, 380);
  if (count <= 1) return engine::Vec2(area.width * 0.5f, area.height * 0.5f);
  const size_t column = index % kCardsPerRow, row = index / kCardsPerRow;
  return engine::Vec2(area.width * (static_cast<float>(column) + 0.5f) / kCardsPerRow,
                      area.height * (row == 0 ? 0.75f : 0.25f));
}

void UILuckDrawTc::deal(size_t index) {
  // Index 0 starts a new run, so the previous cards go first. The stored pointers are dropped with
  // them because removal may free the nodes.
  if (index == 0) {
    for (engine::ui::Widget* node : cardNodes_) node->removeFromParent();
    cardNodes_.clear();
  }
  // The end of a run, also reached at once when there is no panel, so that dealing_ cannot stay
  // set.
  if (index >= cards_.size() || cardPanel_ == nullptr) {
    dealing_ = false;
    setButtonsEnabled(!busy_);
    if (guide_ && okButton_)
      UINewBee::getInstance()->AuthorGuideNotMask(drawType_ == "newbee2" ? 3 : 5, nullptr);
    return;
  }
  dealing_ = true;
  setButtonsEnabled(false);
  engine::ui::Widget* card = makeCard(cards_[index], index);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // The start point is in screen coordinates and must be converted, since the card becomes a child
  // of the panel.
  card->setPosition(cardPanel_->convertToNodeSpace(engine::Vec2(win.width * 0.5f, win.height - 100)));
  card->setScale(0.1f);
  cardPanel_->addChild(card);
  cardNodes_.push_back(card);
  // The three movements run together, and the next card starts only from the callback after them.
  // Ten cards thus take at least 10 * 0.2 = 2 seconds.
  card->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::ScaleTo::create(kCardSeconds, 1.0f),
                            engine::RotateBy::create(kCardSeconds, 720),
                            engine::MoveTo::create(kCardSeconds, placeOf(index, cards_.size()))),
      engine::CallFuncN::create(
          [this, index](engine::Node* node) { doAmiateEnd(node, static_cast<int>(index)); })));
}

// Draw order inside a card: the glow at 0, the hero or card face at 1, the icon and labels at 2.
engine::ui::Widget* UILuckDrawTc::makeCard(const Card& card, size_t index) {
  engine::ui::Widget* node = engine::ui::Widget::create();
  widgetkit::resize(node, engine::Size(kCardWidth, kCardHeight));
  node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  node->setName("draw_card_" + std::to_string(index));
  int quality = 0;
  if (card.heroId > 0) {
    if (UIShowHeroCard* hero = UIShowHeroCard::create(card.heroId)) {
      hero->setScale(kCardWidth / UIShowHeroCard::kCardWidth);
      node->addChild(hero, 1);
    }
    // A hero has no quality looked up here; the threshold itself is used so that it glows.
    quality = kGlowQuality;
  } else {
    engine::ui::ImageView* face = widgetkit::image("luck_draw/card_bg.png");
    widgetkit::resize(face, engine::Size(kCardWidth, kCardHeight));
    node->addChild(face, 1);
    const bool equipment = card.kind == 0;
    TouchIcon* icon = equipment ? TouchIcon::createEquip(card.itemId) : TouchIcon::createItem(card.itemId);
    if (icon) {
      icon->setIconSize(engine::Size(kIconSize, kIconSize));
      icon->setPosition((kCardWidth - kIconSize) * 0.5f, 70);
      node->addChild(icon, 2);
    }
    // Equipment quality and item colour come from different tables but are compared with the same
    // threshold.
    quality = equipment ? EquipDB(card.itemId).getQuality() : ItemDB(card.itemId).getColor();
    const std::string name = equipment ? EquipDB(card.itemId).getName() : ItemDB(card.itemId).getName();
    engine::ui::Text* label = widgetkit::text(name, "fonts/FZY4JW--GB1-0.ttf", 20);
    label->setColor(engine::Color3B(60, 40, 20));
    label->setPosition(kCardWidth * 0.5f, 40);
    node->addChild(label, 2);
    engine::ui::Text* count =
        widgetkit::text("x" + std::to_string(card.count), "fonts/FZY4JW--GB1-0.ttf", 22);
    count->setName("card_count_label");
    count->setColor(engine::Color3B(60, 40, 20));
    count->setPosition(kCardWidth * 0.5f, 16);
    node->addChild(count, 2);
  }
  if (quality >= kGlowQuality) {
    auto* cache = engine::armature::ArmatureDataManager::getInstance();
    // The armature data is loaded on first need. If loading fails, the card appears without a
    // glow.
    if (cache->hasArmatureData(kGlowArmature) ||
        cache->addArmatureFileInfo("armature/dh_cjq/dh_cjq.ExportJson")) {
      if (engine::armature::Armature* glow = engine::armature::Armature::create(kGlowArmature)) {
        glow->setName("card_glow");
        glow->setPosition(kCardWidth * 0.5f, kCardHeight * 0.5f);
        glow->getAnimation()->play(kGlowArmature);
        node->addChild(glow, 0);
      }
    }
  }
  return node;
}

void UILuckDrawTc::doAmiateEnd(engine::Node*, int index) {
  const size_t i = static_cast<size_t>(index);
  if (i >= cards_.size()) return;
  Card& card = cards_[i];
  // A count of 10 opens the hero window, 9 does not. Cards that already show a hero are passed
  // over.
  if (card.heroId == 0 && card.kind == 4 && card.count >= kNewHeroFragments) {
    const int heroId = HeroMixinDB(card.itemId).getHeroID();
    UINewHero* window = heroId > 0 ? UINewHero::create(heroId) : nullptr;
    if (window != nullptr) {
      // Recorded for getCards; the card on the table was built earlier and keeps its fragment
      // face.
      card.heroId = heroId;
      window->setTextMode(UINewHero::kTextModeDraw);
      // the window closes the holder it sits in, then the cards go on
      engine::Layer* holder = engine::Layer::create();
      holder->addChild(window);
      UIManager::getInstance()->showUI(holder, kNewHeroLayerZ);
      // The hero window is handed to UIManager and is no child of this one, so it may close later
      // than this window. The guard is tested before this is used.
      std::weak_ptr<const void> guard = owner_.guard();
      window->setOnClosed([this, guard, i] {
        if (!guard.expired()) deal(i + 1);
      });
      // The run pauses here: dealing_ stays true and the buttons stay disabled until the hero
      // window closes.
      return;
    }
    Log::autoLog("%s: fragment %d names no hero to present", kOwner, card.itemId);
  }
  deal(i + 1);
}

// The ok button is included, so the player cannot close the window with it while cards are coming
// or a request is pending.
void UILuckDrawTc::setButtonsEnabled(bool enabled) {
  for (engine::ui::Widget* b : {oneButton_, tenButton_, okButton_}) {
    if (b) b->setEnabled(enabled);
  }
}

void UILuckDrawTc::onAgain(int size) {
  if (busy_ || dealing_ || guide_) return;
  SoundManager::getInstance()->playClickMusic();
  if (size == 10 && drawType_ != "normal" && drawType_ != "diamond") return;
  const bool gold = paidInGold(drawType_);
  // The cast comes before the multiplication, so the product is formed in the wider type.
  const long long price = static_cast<long long>(singlePrice(drawType_)) * (size == 10 ? tenMultiplier() : 1);
  const UserPool* user = UserPool::getInstance();
  // A balance equal to the price is enough. The check uses the local pool and saves a request.
  if ((gold ? user->golds : user->diamond) < price) {
    UIPayPrompt::show(gold ? UIPayPrompt::kGoldShort : UIPayPrompt::kDiamondShort);
    return;
  }
  busy_ = true;
  setButtonsEnabled(false);
  auto done = [this, size] {
    // Cleared before the cards are dealt, because the end of the run enables the buttons only when
    // busy_ is false.
    busy_ = false;
    GameLayer::getInstance()->refreshUserGoldUI();
    GameLayer::getInstance()->refreshUserCoinUI();
    refreshMoney();
    doShowDrawUI(size);
  };
  auto failed = [this](int, const std::string&) {
    busy_ = false;
    setButtonsEnabled(true);
    return false;  // the standard tip; the cards stay
  };
  if (size == 10) {
    // The old rewards leave the pool before the new ones are asked for. cards_ holds its own
    // copies, so the cards on screen survive a failed request.
    TenDrawPool::getInstance()->removeTenDrawData();
    NetTenDraw request;
    request.addCallFunc(done, owner_.guard());
    request.addFailedCallFunc(failed, owner_.guard());
    request.doTenDraw(drawType_);
  } else if (drawType_ == "vip11") {
    NetHotDraw request;
    request.addCallFunc(done, owner_.guard());
    request.addFailedCallFunc(failed, owner_.guard());
    request.doHotDraw();
  } else {
    NetOneDraw request;
    request.addCallFunc(done, owner_.guard());
    request.addFailedCallFunc(failed, owner_.guard());
    request.doOneDraw(drawType_, 0);
  }
}
