/*
 * Looks up the layout's panels once in initWith, then draws the hero named by heroId_ through
 * refreshUI, which reads the pools and tables afresh. The arrows, the equipment window and the
 * answers to both upgrade requests all lead back to refreshUI. Star-up passes its local checks,
 * then a confirmation dialog, then the request; quality-up sends right after its checks. One
 * sub-window at a time, held in sub_, stands at the right panel's home position while that panel
 * covers the left one's place. A delegate has to be set before showSelf to be hidden by it.
 */
#include "View/UI/UIHeroMain.h"

#include <algorithm>

#include "App/GameLayer.h"
#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Data/DB/EquipDB.h"
#include "Data/DB/HeroDB.h"
#include "Data/DB/HeroExpDB.h"
#include "Data/DB/HeroQualityDB.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/UserPool.h"
#include "Fight/FightArmature.h"
#include "Fight/FightHelper.h"
#include "Logic/HeroLimits.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/HeroActions.h"
#include "View/UI/UIGetStone.h"
#include "View/UI/UIHeroInfo.h"
#include "View/UI/UIHeroPicture.h"
#include "View/UI/UIHeroResults.h"
#include "View/UI/UIHeroSkill.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "engine/armature/ArmatureData.h"
#include "engine/core/Action.h"
#include "engine/ui/ImageView.h"

namespace {

// Tags let a refresh find the child an earlier refresh added and remove or keep it, without a
// member for each.
constexpr int kSlotIconTag = 50;
constexpr int kFigureTag = 60;
constexpr int kColourEffectTag = 61;

std::string prompt(int n) { return LogicHelper::getInstance()->getSystemPromp(n); }
void tip(const std::string& text) { MsgTips::getInstance()->showMsgTips(text); }

}  // namespace

UIHeroMain* UIHeroMain::create(int heroId) {
  return engine::finishCreate(new UIHeroMain(), &UIHeroMain::initWith, heroId);
}

void UIHeroMain::onEnter() {
  UIScreen::onEnter();
  GameLayer::getInstance()->hideChatWin();
}

void UIHeroMain::onExit() {
  GameLayer::getInstance()->showChatWin();
  UIScreen::onExit();
}

UIHeroMain::~UIHeroMain() {
  // The dialog can outlive this window and holds a plain pointer to it as callback, so that
  // pointer is cleared here. The comparison leaves a dialog alone that reports to someone else by
  // now.
  if (dialog_ && dialog_->getCallback() == this) dialog_->setCallback(nullptr, 0);
}

bool UIHeroMain::initWith(int heroId) {
  if (HeroPool::getInstance()->getHero(heroId) == nullptr) {
    Log::autoLog("UIHeroMain: hero %d is not owned", heroId);
    return false;
  }
  if (!initScreen("hero_default.json", "UIHeroMain")) return false;
  // the window covers the list: nothing below takes its touches
  layout_->setTouchEnabled(true);
  leftPanel_ = part("left_panel");
  rightPanel_ = part("right_panel");
  // The home position is taken before any slide moves the panel; sub-windows are placed there and
  // closing slides back to it.
  if (rightPanel_ != nullptr) rightHome_ = rightPanel_->getPosition();
  figurePanel_ = part("hero_show_panel");
  expBar_ = partAs<engine::ui::LoadingBar>("ProgressBar_33");
  colourButton_ = part("up_color_button");
  for (int slot = 1; slot <= 6; ++slot) {
    // Slots count from 1 in names and pool calls but from 0 in the arrays: slot 3 is
    // "3_item_panel" in slots_[2]. The tap handler copies the number, since the loop variable goes
    // on changing.
    slots_[slot - 1] = part(std::to_string(slot) + "_item_panel");
    slotStates_[slot - 1] = partAs<engine::ui::ImageView>("eq_" + std::to_string(slot) + "_show_image");
    onTap(slots_[slot - 1], [this, slot] { onTouchSlot(slot); });
  }
  onTap(colourButton_, [this] { onUpColour(); });
  onTap(part("up_star_button"), [this] { onUpStar(); });
  // The handlers read heroId_ when tapped, so after a step with the arrows the sub-window opens
  // for the hero then shown.
  onTap(part("skill_button"), [this] { openSubWindow(UIHeroSkill::create(heroId_)); });
  onTap(part("picture_button"), [this] { openSubWindow(UIHeroPicture::create(heroId_)); });
  onTap(part("add_star_button"), [this] { openSubWindow(UIGetStone::create(heroId_)); });
  onTap(part("number_button"), [this] { openSubWindow(UIGetStone::create(heroId_)); });
  // the figure opens the attribute sheet
  onTap(figurePanel_, [this] { openSubWindow(UIHeroInfo::create(heroId_)); });
  onTap(part("left_button"), [this] { onStep(-1); });
  onTap(part("right_button"), [this] { onStep(1); });
  engine::ui::Widget* close = part("close_button");
  onTap(
      close, [this] { onCloseButton(); }, widgetkit::Sound::Return);
  if (close != nullptr) UINewBee::getInstance()->getHeroMainClostBtn(close);
  // Until setHeroList supplies the owner's order the list holds this hero alone, and both arrows
  // lead out of range and do nothing.
  heroIds_ = {heroId};
  // Drawing comes last because it uses the panels, slots and bar stored above.
  refreshUI(heroId);
  return true;
}

void UIHeroMain::showSelf() {
  UIManager::getInstance()->showUI(this, kZOrder);
  if (delegate_ != nullptr) delegate_->setUIVisible(false);
}

void UIHeroMain::refreshUI(int heroId) {
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId);
  if (hero == nullptr) {
    Log::autoLog("UIHeroMain: hero %d is not owned; nothing shown", heroId);
    return;
  }
  // Stored only after the ownership check, so a refused id leaves the former hero both on screen
  // and in heroId_.
  heroId_ = heroId;
  HeroDB view(heroId);
  widgetkit::setText(part("name_label"), view.getName());
  if (auto* frame = partAs<engine::ui::ImageView>("name_kuang_image"))
    frame->loadTexture(GlobalFunc::getFormatIconPath_Int("hero/name_color_%d.png", hero->color));
  if (auto* profession = partAs<engine::ui::ImageView>("pro_image"))
    profession->loadTexture(
        GlobalFunc::getFormatIconPath_Int("common/profession_%d.png", view.getProfession()));
  widgetkit::setText(part("leve_number_label"), std::to_string(hero->level));
  const int need = HeroExpDB(hero->level).getExp();
  widgetkit::setText(part("exp_number_label"), widgetkit::format("%d / %d", hero->exp, need));
  // 150 experience of 600 needed fill the bar to 25 percent; a level whose row asks for 0 shows it
  // full.
  if (expBar_ != nullptr)
    expBar_->setPercent(need > 0 ? 100.f * static_cast<float>(hero->exp) / need : 100.f);
  widgetkit::setText(part("battle_number_label"), std::to_string(hero->fight));
  // At the top star the fragment count gives way to a fixed text, and the next star row is not
  // looked up.
  if (hero->star >= kMaxHeroStar) {
    widgetkit::setText(part("broken_number_label"), "星级已满");
  } else {
    const HeroMixinDB next = LogicHelper::getInstance()->getNextStarRow(heroId);
    const int owned = PackagePool::getInstance()->getCount(next.getHeroBroken());
    widgetkit::setText(part("broken_number_label"), widgetkit::format("%d / %d", owned, next.getCount()));
  }
  refreshStars();
  refreshFigure();
  refreshEquip();
  refreshColourButton();
}

void UIHeroMain::refreshStars() {
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId_);
  for (int k = 1; k <= kMaxHeroStar; ++k) {
    // Every star is either shown or hidden, since the same images serve the next hero: with 3
    // stars, images 1 to 3 show and the higher ones hide.
    widgetkit::show(part("star_" + std::to_string(k) + "_image"), hero != nullptr && k <= hero->star);
  }
}

void UIHeroMain::refreshFigure() {
  if (figurePanel_ == nullptr) return;
  // The old figure goes before the new one is tried, so a failed load leaves the panel empty and
  // not with the previous hero in it.
  if (engine::Node* old = figurePanel_->getChildByTag(kFigureTag)) old->removeFromParent();
  const std::string bone = HeroDB(heroId_).getBoneName();
  if (!FightHelper::addFightArmatureFileInfo(bone)) return;  // logged; the screen works without it
  FightArmatureNode* figure = FightArmatureNode::create(bone);
  if (figure == nullptr) return;
  const engine::Size size = figurePanel_->getContentSize();
  figure->setPosition(size.width * 0.5f, 20);
  figure->setTag(kFigureTag);
  figurePanel_->addChild(figure);
  figure->play("stand");
}

const char* UIHeroMain::slotStateImage(int heroId, int equipmentId) {
  LogicHelper* rules = LogicHelper::getInstance();
  // Possession is tested before level, so a piece not held gets a craftable or missing image
  // whatever the hero's level. For a held piece with a limit of 20, a hero at level 18 gets
  // "hero/eq_not.png" and one at level 20 "hero/eq_ok.png". An unknown hero skips the level test.
  if (PackagePool::getInstance()->getCount(equipmentId) < 1) {
    return rules->isItemCombineAvaliable(equipmentId) ? "hero/eq_mixin.png" : "hero/eq_no.png";
  }
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId);
  if (hero != nullptr && hero->level < EquipDB(equipmentId).getLimitLv()) return "hero/eq_not.png";
  return "hero/eq_ok.png";
}

void UIHeroMain::refreshEquip() {
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId_);
  if (hero == nullptr) return;
  for (int slot = 1; slot <= 6; ++slot) {
    engine::ui::Widget* panel = slots_[slot - 1];
    engine::ui::ImageView* state = slotStates_[slot - 1];
    if (panel == nullptr) continue;
    while (engine::Node* old = panel->getChildByTag(kSlotIconTag)) old->removeFromParent();
    const HeroEquipModel* worn = hero->getEquip(slot);
    // The worn piece wins; an empty slot takes the piece the quality table names for this hero,
    // colour and slot.
    const int equipId = worn ? worn->equipId : HeroQualityDB(heroId_, hero->color, slot).getEquipmentID();
    // The state image is for an empty slot with a known piece. An id of 0 or less means there is
    // none, and the slot stays bare.
    widgetkit::show(state, worn == nullptr && equipId > 0);
    if (equipId <= 0) continue;
    TouchIcon* icon = TouchIcon::createEquip(equipId);
    if (icon == nullptr) continue;
    icon->setIconSize(panel->getContentSize());
    icon->setTag(kSlotIconTag);
    if (worn != nullptr) {
      icon->setStars(worn->star);
    } else {
      // A grey icon marks a piece that is needed but not worn; the state image tells how near it
      // is.
      icon->addGray();
      if (state != nullptr) state->loadTexture(GlobalFunc::getAutoIconPath(slotStateImage(heroId_, equipId)));
    }
    panel->addChild(icon, 0);
  }
  UINewBee::getInstance()->doNewbeeEight(86, slots_[0]);
}

void UIHeroMain::refreshColourButton() {
  if (colourButton_ == nullptr) return;
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId_);
  bool ready = hero != nullptr && hero->color < kMaxHeroColour;
  // Ready needs a colour below the top and a piece in all six slots. The loop ends at the first
  // slot that returns -1.
  for (int slot = 1; ready && slot <= 6; ++slot) ready = hero->getEquipID(slot) != -1;
  engine::Node* effect = colourButton_->getChildByTag(kColourEffectTag);
  if (!ready) {
    if (effect != nullptr) effect->removeFromParent();
    return;
  }
  // A glow already running is kept, so repeated refreshes neither restart it nor stack a second
  // one.
  if (effect != nullptr) return;
  // the button glows while the quality can rise
  auto* cache = engine::armature::ArmatureDataManager::getInstance();
  // The file is loaded only when the cache lacks the armature. If loading fails the button stays
  // usable without its glow.
  if (!cache->hasArmatureData("dh_jjan") &&
      !cache->addArmatureFileInfo("armature/dh_jjan/dh_jjan.ExportJson"))
    return;
  if (FightArmatureNode* glow = FightArmatureNode::create("dh_jjan")) {
    const engine::Size size = colourButton_->getContentSize();
    glow->setPosition(size.width * 0.5f, size.height * 0.5f);
    glow->setTag(kColourEffectTag);
    colourButton_->addChild(glow);
    glow->play("dh_jjan");
  }
}

void UIHeroMain::onTouchSlot(int slot) {
  UINewBee::getInstance()->doNewbeeEight(87, slots_[slot - 1]);
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId_);
  if (hero == nullptr) return;
  const HeroEquipModel* worn = hero->getEquip(slot);
  // The same choice as in refreshEquip, so the window opens for the piece whose icon was touched.
  const int equipId = worn ? worn->equipId : HeroQualityDB(heroId_, hero->color, slot).getEquipmentID();
  if (equipId <= 0) {
    Log::autoLog("UIHeroMain: hero %d has no equipment for slot %d at colour %d", heroId_, slot, hero->color);
    return;
  }
  UIEquipInfo* info = UIEquipInfo::create(heroId_, slot, equipId);
  if (info == nullptr) return;
  // As delegate, this screen is redrawn for the current hero when the equipment window calls
  // refreshUI().
  info->setDelegate(this);
  info->showSelf(this);
}

// Nothing to do: onTouchSlot keeps no pointer to the equipment window, so there is none to clear.
void UIHeroMain::closeEquipInfoUI() {}

void UIHeroMain::onUpStar() {
  // A request still under way blocks another one.
  if (isSending()) return;
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId_);
  if (hero == nullptr) return;
  const HeroMixinDB next = LogicHelper::getInstance()->getNextStarRow(heroId_);
  // The checks run from top star to fragments to gold, and the first one that fails gives the only
  // message. An empty row counts as the top star too.
  if (hero->star >= kMaxHeroStar || next.isEmpty()) return tip(prompt(64));
  if (PackagePool::getInstance()->getCount(next.getHeroBroken()) < next.getCount()) return tip(prompt(41));
  if (UserPool::getInstance()->golds < next.getGold())
    return tip(widgetkit::format("金币不足,所需金币%d", next.getGold()));
  Dialog* dialog = Dialog::create();
  if (dialog == nullptr) return;
  dialog->setContentText(widgetkit::format("提升星级需要花费%d金币，是否继续？", next.getGold()).c_str());
  dialog->setCallback(this, kUpStarDialogTag);
  // Kept so that the destructor can detach this window from the dialog.
  dialog_ = dialog;
  UIManager::getInstance()->showUI(dialog, 999);
}

void UIHeroMain::onNegativeClick(int) {}

void UIHeroMain::onPositiveClick(int tag) {
  if (tag == kUpStarDialogTag) sendUpStar();
}

void UIHeroMain::sendUpStar() {
  // The id is copied because the arrows can change heroId_ before the answer arrives; the request,
  // the redraw and the result window then all still mean the same hero.
  const int heroId = heroId_;
  NetHeroUpStar request;
  sendLatched(
      request, [&] { request.doUpStar(heroId); },
      [this, heroId] {
        GameLayer::getInstance()->refreshUserGoldUI();
        refreshUI(heroId);
        if (UIHeroUpStar* result = UIHeroUpStar::create(heroId)) result->showSelf();
      });
}

void UIHeroMain::onUpColour() {
  if (isSending()) return;
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId_);
  if (hero == nullptr) return;
  // an empty slot is told before the top colour
  for (int slot = 1; slot <= 6; ++slot) {
    if (hero->getEquipID(slot) == -1) return tip(prompt(40));
  }
  if (hero->color >= kMaxHeroColour) return tip("已达到最大等阶");
  // HP and fight power are taken before sending, because afterwards the pool holds the raised
  // values and the result window could not show the old ones.
  const double oldHp = LogicHelper::getInstance()->getHeroHp(heroId_);
  const int oldFight = hero->fight;
  const int heroId = heroId_;
  NetHeroUpQuality request;
  sendLatched(
      request, [&] { request.doUpQuality(heroId); },
      [this, heroId, oldHp, oldFight] {
        refreshUI(heroId);
        if (UIUpQualityResult* result = UIUpQualityResult::create(heroId, oldHp, oldFight)) {
          result->showSelf();
        }
      });
}

void UIHeroMain::onStep(int delta) {
  auto it = std::find(heroIds_.begin(), heroIds_.end(), heroId_);
  if (it == heroIds_.end()) return;
  // A signed index lets a step left from the first hero become -1 and be refused. The list does
  // not wrap: with heroes 7, 3, 9 and 9 shown, a step right gives index 3, equal to the size, and
  // is ignored.
  const long index = (it - heroIds_.begin()) + delta;
  if (index < 0 || index >= static_cast<long>(heroIds_.size())) return;
  // An open sub-window was made for the former hero, so it closes before the next one is drawn.
  if (sub_ != nullptr) closeSubWindow();
  refreshUI(heroIds_[static_cast<size_t>(index)]);
}

void UIHeroMain::openSubWindow(engine::ui::Widget* window) {
  if (window == nullptr) return;
  // If the window passed in is the one already open, removing it below could release its last
  // reference; this one keeps it alive until it is added again.
  engine::RefPtr<engine::ui::Widget> keep(window);
  if (sub_ != nullptr) {
    sub_->removeFromParent();
    sub_ = nullptr;
  }
  sub_ = window;
  window->setPosition(rightHome_);
  addChild(window, 5);
  // A screen that closes itself is to come back through closeSubWindow, which clears sub_ and
  // restores the panels.
  if (auto* screen = dynamic_cast<UIScreen*>(window)) screen->setCloseHandler([this] { closeSubWindow(); });
  widgetkit::show(leftPanel_, false);
  if (rightPanel_ != nullptr && leftPanel_ != nullptr) {
    // A slide still running is stopped first, or two moves would pull the panel to different
    // places.
    rightPanel_->stopAllActions();
    rightPanel_->runAction(engine::MoveTo::create(kSlideSeconds, leftPanel_->getPosition()));
  }
}

void UIHeroMain::closeSubWindow() {
  if (sub_ == nullptr) return;
  // The call can come from the window's own close handler, so the window is held until this
  // function ends.
  engine::RefPtr<engine::ui::Widget> keep(sub_);
  sub_->removeFromParent();
  sub_ = nullptr;
  if (rightPanel_ != nullptr) {
    rightPanel_->stopAllActions();
    // The left panel returns only once the right one is home, so the two do not overlap on the
    // way. sub_ is read at that moment, not when the slide starts.
    rightPanel_->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideSeconds, rightHome_),
        engine::CallFunc::create([this] { widgetkit::show(leftPanel_, sub_ == nullptr); })));
  } else {
    widgetkit::show(leftPanel_, true);
  }
}

void UIHeroMain::onCloseButton() {
  UINewBee::getInstance()->doNewbeeEight(91, part("close_button"));
  if (delegate_ != nullptr) delegate_->setUIVisible(true);
  // Removal comes last because it can destroy this window; no member may be used after it.
  removeFromParent();
}
