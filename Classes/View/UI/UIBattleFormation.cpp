// Sections: set-up; the list; the slots; moves; buttons; the campaign
// variants.
#include "View/UI/UIBattleFormation.h"

#include "App/FormationFactory.h"
#include "App/GameLayer.h"
#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "App/SceneManager.h"
#include "App/TimeDefault.h"
#include "Data/Pool/HeroPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/HeroActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/TouchHero.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"
#include "engine/core/Action.h"
#include "engine/core/ActionEase.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kLayout = "tc_zy_rank.json";
constexpr const char* kOwner = "UIBattleFormation";

// A hero in the team has two portraits at once, so the prefix keeps them apart: hero 7 is
// list_hero_7 in the scroll view and slot_hero_7 in the formation layer.
std::string listName(int heroId) { return "list_hero_" + std::to_string(heroId); }
std::string slotName(int heroId) { return "slot_hero_" + std::to_string(heroId); }

}  // namespace

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

UIBattleFormation::UIBattleFormation(int formationType, int checkPointId)
    : formation_(FormationFactory::getInstance()->getFormationLS(formationType)),
      checkPointId_(checkPointId) {}

bool UIBattleFormation::init() {
  if (!engine::ui::Widget::init()) return false;
  // The constructor stores what the factory returned without looking at it. The test stands before
  // the rest because the other methods use formation_ with no null check.
  if (formation_ == nullptr) {
    Log::autoLog("UIBattleFormation: no saved formation for this kind of battle");
    return false;
  }
  root_ = widgetkit::loadInto(this, kLayout);
  if (root_ == nullptr) return false;
  setName(kOwner);
  // Must come before the filters are set up: it creates scroll_, which the first onTouchQueneBtn
  // call below fills, and finds startBtn_, which gets its handler below.
  if (!initHeroPanel(root_)) return false;

  struct Filter {
    const char* name;
    BtnType type;
  };
  const Filter filters[] = {{"quanbu_Button", BtnType::All},
                            {"qianpai_Button", BtnType::Front},
                            {"zhongpai_Button", BtnType::Middle},
                            {"houpai_Button", BtnType::Back}};
  engine::ui::Button* all = nullptr;
  for (const Filter& f : filters) {
    auto* button = dynamic_cast<engine::ui::Button*>(widgetkit::find(root_, f.name, kOwner));
    if (f.type == BtnType::All) all = button;
    const BtnType type = f.type;
    widgetkit::onTouchEnded(button, [this, type, button] {
      SoundManager::getInstance()->playClickMusic();
      onTouchQueneBtn(type, button);
    });
  }
  widgetkit::onTouchEnded(startBtn_, [this] { onTouchStartBtn(); });
  widgetkit::onTouchEnded(widgetkit::find(root_, "city_back_button", kOwner), [this] { onTouchReturnBtn(); });
  formation_->dropUnownedHeroes();
  // The first fill takes the same path as a tap. With no active filter yet the same-button test
  // cannot stop it, and a null button still gets its list.
  onTouchQueneBtn(BtnType::All, all);
  return true;
}

bool UIBattleFormation::initHeroPanel(engine::ui::Widget* layout) {
  startBtn_ = widgetkit::find(layout, "start_button", kOwner);
  fightLabel_ = dynamic_cast<engine::ui::Text*>(widgetkit::find(layout, "zhandouli_label", kOwner));
  formationLayer_ = widgetkit::find(layout, "tc_zy_rank_panel", kOwner);
  engine::ui::Widget* listArea = widgetkit::find(layout, "scroll_bg_panel", kOwner);
  // The layout counts slots from 1 and the array from 0: icon_bg_image_1 goes to slots_[0]. A
  // missing slot, formation layer or list area fails the set-up; a missing power label does not.
  for (int k = 1; k <= kSlots; ++k) {
    slots_[k - 1] = widgetkit::find(layout, "icon_bg_image_" + std::to_string(k), kOwner);
    if (slots_[k - 1] == nullptr) return false;
  }
  if (formationLayer_ == nullptr || listArea == nullptr) return false;
  scroll_ = engine::ui::ScrollView::create();
  scroll_->setName("formation_ScrollView");
  scroll_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
  scroll_->setBounceEnabled(true);
  scroll_->setAnchorPoint(engine::Vec2(0, 0));
  scroll_->setPosition(0, 0);
  scroll_->setContentSize(listArea->getContentSize());
  listArea->addChild(scroll_);
  return true;
}

void UIBattleFormation::onEnter() {
  engine::ui::Widget::onEnter();
  initFormationHeros();
  busy_ = false;
  GameLayer::getInstance()->hideUserInfo();
  GameLayer::getInstance()->hideComboBox();
}

void UIBattleFormation::onExit() {
  GameLayer::getInstance()->showUserInfo();
  engine::ui::Widget::onExit();
}

void UIBattleFormation::initFormationHeros() {
  formation_->dropUnownedHeroes();
  // the slots again from the saved team (also when the window shows again)
  std::vector<engine::Node*> old;
  // Removing a child changes the container being walked, so the portraits are collected first and
  // removed in a second loop.
  for (engine::Node* child : formationLayer_->getChildren()) {
    if (dynamic_cast<TouchHero*>(child) != nullptr) old.push_back(child);
  }
  for (engine::Node* child : old) child->removeFromParent();
  const std::vector<int> members = formation_->getHeroIds();
  // The index is the slot. A member without a pool record leaves its slot empty and the rest do
  // not close up: with members 11, 12, 13 and no record for 12, hero 13 still stands on slot 2.
  for (size_t i = 0; i < members.size() && i < static_cast<size_t>(kSlots); ++i) {
    const HeroPoolModel* hero = HeroPool::getInstance()->getHero(members[i]);
    if (hero == nullptr) continue;
    TouchHero* portrait = TouchHero::create(hero->heroId, hero->level, hero->star, hero->color);
    if (portrait == nullptr) continue;
    portrait->setIconSize(engine::Size(kPortraitSize, kPortraitSize));
    // getFormationHeroByIdx and removeFormationHero find a member's portrait by this tag, so it
    // must equal the hero id.
    portrait->setTag(hero->heroId);
    portrait->setName(slotName(hero->heroId));
    portrait->setPosition(getSlotPosition(static_cast<int>(i)));
    portrait->addTouchEventCallFunc(
        [this](TouchHero* p, engine::Ref* sender, engine::ui::Widget::TouchEventType t) {
          onTouchHeroIcon(p, sender, t);
        });
    formationLayer_->addChild(portrait, kSlotZOrder);
  }
  // The list is not rebuilt here, so old check marks are wiped before the present members are
  // marked; otherwise a hero dropped from the team would keep its mark.
  for (engine::Node* child : scroll_->getScrolledChildren()) child->removeChildByTag(kCheckTag);
  for (int id : members) addSelectedImg(id);
  refreshFightText();
}

// ---------------------------------------------------------------------------
// The list
// ---------------------------------------------------------------------------

std::vector<HeroPoolModel*> UIBattleFormation::heroesOf(BtnType type) {
  const HeroPool* pool = HeroPool::getInstance();
  switch (type) {
    case BtnType::Front:
      return pool->getSortedFrontHeros();
    case BtnType::Middle:
      return pool->getSortedMiddleHeros();
    case BtnType::Back:
      return pool->getSortedBackHeros();
    case BtnType::All:
    default:
      return pool->getSortedAllHeros();
  }
}

void UIBattleFormation::onTouchQueneBtn(BtnType type, engine::ui::Button* button) {
  if (button != nullptr) button->setHighlighted(true);
  if (button != nullptr && button == filterBtn_) return;
  if (filterBtn_ != nullptr) filterBtn_->setHighlighted(false);
  filterBtn_ = button;
  // The old portraits go first because a hero can be in both the old and the new list, and
  // getListHero searches by tag; with two portraits under one tag it could return the old one.
  removeChildFromScrollVeiw();
  addChildToScrollView(heroesOf(type));
}

void UIBattleFormation::removeChildFromScrollVeiw() {
  if (scroll_ != nullptr) scroll_->removeAllChildren();
}

void UIBattleFormation::addChildToScrollView(const std::vector<HeroPoolModel*>& heroes) {
  const engine::Size view = scroll_->getContentSize();
  const float columnWidth = view.width / kColumns;
  // Rounds up to whole rows: 11 heroes in 5 columns give (11 + 4) / 5 = 3 rows, 360 high. A
  // shorter list still gets an inner area as high as the view.
  const int rows = (static_cast<int>(heroes.size()) + kColumns - 1) / kColumns;
  const float inner = std::max(view.height, static_cast<float>(rows) * kRowHeight);
  scroll_->setInnerContainerSize(engine::Size(view.width, inner));
  for (size_t i = 0; i < heroes.size(); ++i) {
    const HeroPoolModel* hero = heroes[i];
    TouchHero* portrait = TouchHero::create(hero->heroId, hero->level, hero->star, hero->color);
    if (portrait == nullptr) continue;
    const int column = static_cast<int>(i) % kColumns;
    const int row = static_cast<int>(i) / kColumns;
    portrait->setIconSize(engine::Size(kPortraitSize, kPortraitSize));
    // y counts upwards, so rows are placed down from the inner height. At a height of 360, row 0
    // sits at y 240; the portrait with i = 7 goes to column 2, row 1, at y 120.
    portrait->setPosition(static_cast<float>(column) * columnWidth,
                          inner - static_cast<float>(row + 1) * kRowHeight);
    portrait->setName(listName(hero->heroId));
    portrait->addTouchEventCallFunc(
        [this](TouchHero* p, engine::Ref* sender, engine::ui::Widget::TouchEventType t) {
          onTouchHeroIcon(p, sender, t);
        });
    scroll_->addChild(portrait, kListZOrder, hero->heroId);
    onAddChildToScrollEvent(portrait);
    UINewBee* guide = UINewBee::getInstance();
    guide->getNewbeeFiveIcon(portrait);
    if (i == 0) guide->doNewbeeFive(54, portrait);
  }
  scroll_->jumpToTop();
  for (int id : formation_->getHeroIds()) addSelectedImg(id);
}

TouchHero* UIBattleFormation::getListHero(int heroId) const {
  if (scroll_ == nullptr) return nullptr;
  // A scroll view keeps its children in its inner container, so the search goes there. The result
  // is null when the current filter leaves the hero out.
  return dynamic_cast<TouchHero*>(scroll_->getInnerContainer()->getChildByTag(heroId));
}

void UIBattleFormation::addSelectedImg(int heroId) {
  TouchHero* portrait = getListHero(heroId);
  // A second call for the same hero changes nothing, so callers need not know what is already
  // marked.
  if (portrait == nullptr || portrait->getChildByTag(kCheckTag) != nullptr) return;
  engine::ui::ImageView* check = widgetkit::image(GlobalFunc::getAutoIconPath("common/right.png"));
  check->setAnchorPoint(engine::Vec2(0.5f, 0));
  check->setPosition(portrait->getContentSize().width / 2, 0);
  portrait->addChild(check, 3, kCheckTag);
}

void UIBattleFormation::removeSelectedImg(int heroId) {
  if (TouchHero* portrait = getListHero(heroId)) portrait->removeChildByTag(kCheckTag);
}

// ---------------------------------------------------------------------------
// The slots
// ---------------------------------------------------------------------------

engine::Vec2 UIBattleFormation::getSlotPosition(int idx) const {
  // A bad index gives the point (0, 0), not an error. The slot's position is relative to its
  // parent, so the slots must lie directly in the formation layer's space.
  if (idx < 0 || idx >= kSlots || slots_[idx] == nullptr) return engine::Vec2();
  return slots_[idx]->getPosition();
}

TouchHero* UIBattleFormation::getFormationHeroByIdx(int idx) const {
  const int heroId = formation_->getHeroID(idx);
  // Slot numbers are resolved through formation_, not by what is on screen, so the answer depends
  // on whether a hero has been inserted or removed there yet. -1 means no member.
  if (heroId == -1) return nullptr;
  return dynamic_cast<TouchHero*>(formationLayer_->getChildByTag(heroId));
}

engine::Vec2 UIBattleFormation::getScrollHeroPostion(int heroId) const {
  if (TouchHero* portrait = getListHero(heroId)) {
    // The list portrait and the formation layer have different parents, so the point goes through
    // world space; that also takes in how far the list is scrolled.
    return formationLayer_->convertToNodeSpace(portrait->convertToWorldSpace(engine::Vec2(0, 0)));
  }
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  return formationLayer_->convertToNodeSpace(engine::Vec2(win.width / 2, win.height / 2));
}

void UIBattleFormation::onTouchHeroIcon(TouchHero* portrait, engine::Ref*,
                                        engine::ui::Widget::TouchEventType event) {
  // Taps are dropped while a move runs, so that a new move does not start with portraits still on
  // their way to their slots.
  if (event != engine::ui::Widget::TouchEventType::ENDED || portrait == nullptr || moving_ > 0) return;
  SoundManager::getInstance()->playClickMusic();
  UINewBee* guide = UINewBee::getInstance();
  guide->doNewbeeFive(55, portrait);
  // stage 6 is this window's own: after a pick the start button is next
  if (guide->getNewbeeStage() == kGuideStartStage) guide->AddCircle(startBtn_);
  const int heroId = portrait->getHeroId();
  // The answer picks the branch: -1 for a full team, -2 for a hero who is already a member,
  // otherwise the slot the hero would take.
  const int idx = formation_->getInsertHeroIdx(heroId);
  if (idx == -1) return;  // five members already
  if (idx == -2) {
    // The followers are moved while formation_ still holds the hero, since the move goes by its
    // indices. Taking out slot 1 of four moves from slot 2 on: slot 2 goes to 1 and slot 3 to 2.
    // Calling removeHero first would shift the indices and pick the wrong portraits.
    const int slot = formation_->getHeroIdx(heroId);
    moveFormationHero(slot + 1, MoveDirection::Left);
    removeFormationHero(heroId, getScrollHeroPostion(heroId));
    removeSelectedImg(heroId);
    formation_->removeHero(heroId);
    refreshFightText();
    return;
  }
  // Asked before the team or the portraits change, so a refusal leaves both as they were.
  if (!onTouchHeroIconEvent(portrait)) return;
  TouchHero* clone = portrait->cloneSelf();
  if (clone == nullptr) return;
  const engine::Vec2 from =
      formationLayer_->convertToNodeSpace(portrait->convertToWorldSpace(engine::Vec2(0, 0)));
  // insertHero comes after the move because moveFormationHero needs the old indices. With three
  // members and idx 1, slot 2 goes to 3 and slot 1 to 2, then the copy heads for slot 1. The power
  // is summed last, from the new team.
  moveFormationHero(idx, MoveDirection::Right);
  addFormationHero(idx, clone, from);
  addSelectedImg(heroId);
  formation_->insertHero(heroId);
  refreshFightText();
}

void UIBattleFormation::moveFormationHero(int fromIdx, MoveDirection direction) {
  const int members = static_cast<int>(formation_->getHeroIds().size());
  if (direction == MoveDirection::Right) {
    // The start is capped at slot 3 so that i + 1 stays on a slot. With four members and fromIdx
    // 1, i runs 3, 2, 1 and the portraits go to slots 4, 3, 2.
    for (int i = std::min(members, kSlots - 1) - 1; i >= fromIdx; --i) {
      if (TouchHero* portrait = getFormationHeroByIdx(i))
        runElasticMoveAction(portrait, getSlotPosition(i + 1));
    }
  } else {
    // Slot 0 has nothing to its left, hence the lower bound of 1. When the last member leaves,
    // fromIdx equals the team size and the loop does not run.
    for (int i = std::max(fromIdx, 1); i < members; ++i) {
      if (TouchHero* portrait = getFormationHeroByIdx(i))
        runElasticMoveAction(portrait, getSlotPosition(i - 1));
    }
  }
}

void UIBattleFormation::addFormationHero(int idx, TouchHero* portrait, const engine::Vec2& from) {
  portrait->setIconSize(engine::Size(kPortraitSize, kPortraitSize));
  portrait->setTag(portrait->getHeroId());
  portrait->setName(slotName(portrait->getHeroId()));
  portrait->setPosition(from);
  formationLayer_->addChild(portrait, kSlotZOrder);
  runMoveToAction(portrait, getSlotPosition(idx), nullptr, false);
}

void UIBattleFormation::removeFormationHero(int heroId, const engine::Vec2& to) {
  engine::Node* portrait = formationLayer_->getChildByTag(heroId);
  if (portrait == nullptr) return;
  // the leaving portrait no longer answers to the hero's tag or taps
  portrait->setTag(-1);
  if (auto* widget = dynamic_cast<engine::ui::Widget*>(portrait)) widget->setTouchEnabled(false);
  // Removal waits for the end of the move. The fade takes 0.15 s and the move 0.2 s, so the fade
  // is due to end first. The callback can hold the raw pointer because the action runs on that
  // same portrait.
  runMoveToAction(
      portrait, to, [portrait] { portrait->removeFromParent(); }, true);
}

// ---------------------------------------------------------------------------
// Moves
// ---------------------------------------------------------------------------

void UIBattleFormation::endMove() {
  if (moving_ > 0) --moving_;
}

void UIBattleFormation::runMoveToAction(engine::Node* portrait, const engine::Vec2& to,
                                        std::function<void()> done, bool fadeOut) {
  // Counted up here and down in the last step of the sequence, so several portraits can move at
  // once and taps are taken again when the last one arrives.
  ++moving_;
  if (fadeOut) {
    if (auto* hero = dynamic_cast<TouchHero*>(portrait)) hero->runFadeOut(kFadeSeconds);
  }
  portrait->runAction(engine::Sequence::create(engine::MoveTo::create(kMoveSeconds, to),
                                               engine::CallFunc::create([this, done = std::move(done)] {
                                                 // endMove comes before done because done may remove
                                                 // the node this action runs on.
                                                 endMove();
                                                 if (done) done();
                                               })));
}

void UIBattleFormation::runElasticMoveAction(engine::Node* node, const engine::Vec2& to) {
  ++moving_;
  node->runAction(engine::Sequence::create(
      engine::EaseElasticOut::create(engine::MoveTo::create(kMoveSeconds, to), kElasticPeriod),
      engine::CallFunc::create([this] { endMove(); })));
}

void UIBattleFormation::refreshFightText() {
  const uint32_t start = TimeDefault::getCurMicroSecond();
  int total = 0;
  for (int id : formation_->getHeroIds()) total += LogicHelper::getInstance()->getHeroFight(id);
  if (fightLabel_ != nullptr) fightLabel_->setString(std::to_string(total));
  const uint32_t cost = TimeDefault::getCurMicroSecond() - start;  // wraps correctly
  Log::autoLog("aculate fight time:%lu", static_cast<unsigned long>(cost));
}

// ---------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------

bool UIBattleFormation::onTouchHeroIconEvent(TouchHero*) { return true; }

void UIBattleFormation::onAddChildToScrollEvent(TouchHero*) {}

void UIBattleFormation::onTouchStartBtn() {
  // After a start has gone out, further taps do nothing until the failure callback or onEnter
  // clears busy_. A start that was not sent, as with an empty team, leaves it false.
  if (busy_) return;
  engine::RefPtr<UIBattleFormation> keep(this);  // a start may close this window
  SoundManager::getInstance()->playClickMusic();
  UINewBee* guide = UINewBee::getInstance();
  if (guide->getNewbeeStage() == kGuideStartStage) {
    guide->RemoveCircleMask(startBtn_);
    guide->SaveNewbeeStage(kGuideStartStage);
  }
  busy_ = requestStartBattle();
}

void UIBattleFormation::onTouchReturnBtn() {
  engine::RefPtr<UIBattleFormation> keep(this);  // popping releases the window
  SoundManager::getInstance()->playReturnMusic();
  UIManager::getInstance()->popUI();
}

bool UIBattleFormation::requestStartBattle() {
  if (formation_->getHeroIds().empty()) {
    MsgTips::getInstance()->showMsgTips(LogicHelper::getInstance()->getSystemPromp(39));
    return false;
  }
  NetStartBattle request;
  // Both callbacks use this, so they are registered with the guard of callbacks_, a member that
  // ends with the window.
  request.addCallFunc([this] { onStartBattleSucess(); }, callbacks_.guard());
  request.addFailedCallFunc(
      [this](int, const std::string&) {
        busy_ = false;  // refused: the player may try again
        return false;   // the generic error tip tells why
      },
      callbacks_.guard());
  request.doStartBattle(checkPointId_, formation_->getHeroIds());
  return true;
}

void UIBattleFormation::onStartBattleSucess() {
  // This is where the window saves the team, so a refused start or the back button does not get
  // here.
  formation_->save();
  goFightScene();
}

void UIBattleFormation::goFightScene() {
  SceneManager::getInstance()->goBattleFightScene(checkPointId_, formation_->getHeroIds());
}

// ---------------------------------------------------------------------------
// The campaign variants
// ---------------------------------------------------------------------------

UILevelFormation::UILevelFormation(int checkPointId) : UIBattleFormation(Formation_Level, checkPointId) {}
UILevelFormation* UILevelFormation::create(int checkPointId) {
  return engine::finishCreate(new UILevelFormation(checkPointId), &UILevelFormation::init);
}

// The three variants override none of the hooks, so they start and enter battle through the base's
// requestStartBattle and goFightScene; the formation type passed up is what sets them apart.
UITimerFormation::UITimerFormation(int checkPointId) : UIBattleFormation(Formation_Timer, checkPointId) {}
UITimerFormation* UITimerFormation::create(int checkPointId) {
  return engine::finishCreate(new UITimerFormation(checkPointId), &UITimerFormation::init);
}

UITrainingFormation::UITrainingFormation(int checkPointId)
    : UIBattleFormation(Formation_Training, checkPointId) {}
UITrainingFormation* UITrainingFormation::create(int checkPointId) {
  return engine::finishCreate(new UITrainingFormation(checkPointId), &UITrainingFormation::init);
}
