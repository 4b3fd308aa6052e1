/*
 * Runs the new-player guide as numbered steps. Callers pass a step code and usually a widget to a
 * tour method, which puts up or takes away a mask with a hole over the widget, a hand and a text
 * bubble. Staged tours run only at their stage and save it when they end; check-point tours need
 * the matching check point; the level tours' later steps need the step before them, read from a
 * set of bits kept for this run. Widgets needed by later steps are registered beforehand and held
 * by reference, since their windows may close before the step comes.
 */
#include "View/UI/UINewBee.h"

#include "App/GameLayer.h"
#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "App/SceneManager.h"
#include "Data/DB/GameConfigDB.h"
#include "Data/DB/GuideCheckDB.h"
#include "Data/DB/UserGuideDB.h"
#include "Data/Pool/GuideStagePool.h"
#include "Net/NetSocket/Actions/AccountActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/UIAuthorGuide.h"
#include "View/UI/UINewHero.h"
#include "View/UI/UIShowHeroCard.h"
#include "View/Widget/TouchHero.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Widget.h"

#include <memory>

namespace {

using engine::Vec2;
using engine::ui::Widget;

UINewBee* g_instance = nullptr;

constexpr const char* kLevelIdKey = "guide_first_clear";

float screenWidth() { return engine::Director::getInstance()->getWinSize().width; }

engine::Node* rootLayer() { return GameLayer::getInstance(); }

// Removes every child of `parent` with `tag`.
void removeAllByTag(engine::Node* parent, int tag) {
  if (parent == nullptr) return;
  while (parent->getChildByTag(tag) != nullptr) parent->removeChildByTag(tag);
}

// Adds up two positions only: scale, rotation and the parent's anchor are ignored, and the
// grandparent's origin is taken as that of the root layer.
Vec2 parentPlus(const Widget* w) {
  const engine::Node* parent = w->getParent();
  return parent ? parent->getPosition() + w->getPosition() : w->getPosition();
}

// The widget's great-grandparent's position + its own: a portrait inside a
// scroll view's inner container.
Vec2 greatGrandparentPlus(const Widget* w) {
  const engine::Node* n = w->getParent();
  // `n` starts at the parent, so two more turns reach the third level. When the chain is shorter,
  // the widget's own position is used alone.
  for (int i = 1; i < 3 && n != nullptr; ++i) n = n->getParent();
  return n ? n->getPosition() + w->getPosition() : w->getPosition();
}

// A node of a closed window (or of a battle that ended) is no longer under a
// scene.
bool onScene(const engine::Node* n) {
  // Null skips the loop and counts as not on a scene, so callers may pass an empty reference.
  for (; n != nullptr; n = n->getParent()) {
    if (dynamic_cast<const engine::Scene*>(n) != nullptr) return true;
  }
  return false;
}

// Steps that may run again in one run.
bool isRepeatable(int step) {
  // begin() lets these steps through without setting their done bit, so hasDone() stays false for
  // them. A later step must therefore not wait for one of these.
  switch (step) {
    case 55:
    case 71:
    case 80:
    case 81:
    case 211:
    case 213:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Singleton and stage
// ---------------------------------------------------------------------------

UINewBee* UINewBee::getInstance() {
  if (g_instance == nullptr) {
    g_instance = new UINewBee();
    // The logic side reaches the guide through this pointer, so it is set together with the
    // instance and cleared in destroyInstance() before the delete.
    LogicHelper::getInstance()->setGuideDelegate(g_instance);
  }
  return g_instance;
}

void UINewBee::destroyInstance() {
  if (g_instance == nullptr) return;
  LogicHelper::getInstance()->setGuideDelegate(nullptr);
  delete g_instance;
  g_instance = nullptr;
}

// The delivery timer's callback captures `this` and must not outlive it.
UINewBee::~UINewBee() { engine::Director::getInstance()->getScheduler()->unschedule(kLevelIdKey, this); }

int UINewBee::getNewbeeStage() const { return GuideStagePool::getInstance()->stage + 1; }

void UINewBee::SaveNewbeeStage(int stage) {
  Log::autoLog("UINewBee::SaveNewbeeStage %d", stage);
  // The request is sent for any stage, but the local copy only rises: saving 2 while the pool
  // holds 5 leaves 5. The pool is raised without waiting for an answer, so getNewbeeStage() gives
  // the new stage right after this call.
  NetGuideStage request;
  request.doGuideStage(stage);
  // The stage only moves forward, as on the server.
  GuideStagePool* pool = GuideStagePool::getInstance();
  if (stage > pool->stage) pool->stage = stage;
}

bool UINewBee::isDoit(int code) {
  // Tests and marks in one call: the first call for a code returns false and sets its bit, later
  // ones return true. A code out of range also returns true, so the caller skips the step.
  if (code < 0 || code >= kStepCount) {
    Log::autoLog("UINewBee: step code %d out of range", code);
    return true;
  }
  if (done_.test(static_cast<size_t>(code))) return true;
  done_.set(static_cast<size_t>(code));
  return false;
}

bool UINewBee::hasDone(int code) const {
  // Only reads the bit. A code out of range gives false here, the opposite of isDoit().
  return code >= 0 && code < kStepCount && done_.test(static_cast<size_t>(code));
}

UIMainDelegate* UINewBee::getMainDelegate() const {
  UIMainDelegate* city = GameLayer::getInstance()->getMainDelegate();
  // The remembered pointer is only compared, not followed: if GameLayer now has another city or
  // none, the result is null instead of a pointer to a city that may be gone.
  return city != nullptr && city == mainDelegate_ ? city : nullptr;
}

bool UINewBee::isNewbeeLevel(int level) {
  switch (level) {
    case 3:
    case 5:
    case 10:
    case 12:
    case 14:
    case 20:
    case 25:
      return true;
    default:
      return false;
  }
}

bool UINewBee::begin(int step, Widget* w, bool repeatable) {
  // Tested before the done bit is set, so a step called too early, without its widget, can still
  // run later.
  if (w == nullptr) {
    Log::autoLog("UINewBee: step %d has no widget, nothing done", step);
    return false;
  }
  if (repeatable || isRepeatable(step)) return true;
  return !isDoit(step);
}

Widget* UINewBee::live(const engine::RefPtr<Widget>& w) { return onScene(w.get()) ? w.get() : nullptr; }

// ---------------------------------------------------------------------------
// Check points
// ---------------------------------------------------------------------------

void UINewBee::setLeveId(int checkPointId) {
  // Two copies with different lives: levelId_ stays and decides which check-point tours may run,
  // while pendingLevelId_ is used up when the city is told.
  levelId_ = checkPointId;
  pendingLevelId_ = checkPointId;
  // A first clear is parsed from the end-battle reply, before the result
  // window exists: the city hears of it only once it shows again, so that a
  // tour that returns to the city does not pop the battle under the result.
  engine::Director::getInstance()->getScheduler()->schedule([this](float) { deliverLevelId(); }, this, 0,
                                                            false, kLevelIdKey);
  // Tries at once, in case the city already shows. It has to come after the scheduling, because a
  // successful delivery removes the timer; the other way round the timer would be left running.
  deliverLevelId();
}

void UINewBee::deliverLevelId() {
  // -1 means that nothing waits to be delivered.
  if (pendingLevelId_ < 0) return;
  engine::Node* layer = GameLayer::getInstance();
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  // The city counts as showing when no battle runs and GameLayer is a direct child of the running
  // scene.
  bool cityShows =
      !SceneManager::getInstance()->isInBattle() && running != nullptr && layer->getParent() == running;
  if (!cityShows) return;
  const int id = pendingLevelId_;
  // Cleared before the city is called, so an id set again from inside NewbeeLevelId() is not wiped
  // afterwards.
  pendingLevelId_ = -1;
  engine::Director::getInstance()->getScheduler()->unschedule(kLevelIdKey, this);
  if (UIMainDelegate* city = getMainDelegate()) city->NewbeeLevelId(id);
}

int UINewBee::getNewbeeLevelId(int which) {
  if (which == 1) return GameConfigDB::getIntValue("newbee_levelId_one");
  if (which == 2) return GameConfigDB::getIntValue("newbee_levelId_tow");
  return 0;
}

bool UINewBee::atCheckPoint(int which) const {
  // The test for > 0 is needed because getNewbeeLevelId() returns 0 for an unknown `which`, and a
  // levelId_ of 0 would then match. The cast is there only because that getter is not const.
  return levelId_ > 0 && levelId_ == const_cast<UINewBee*>(this)->getNewbeeLevelId(which);
}

// ---------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------

void UINewBee::getBattleRetBtn(Widget* w) { mapReturnButton_ = w; }
void UINewBee::getNewbeeEightIcon(Widget* w) { pullButton_ = w; }
void UINewBee::getNewbeeEightHeroBtn(Widget* w) { heroButton_ = w; }
void UINewBee::getNewbeeTaskBtn(Widget* w) { taskButton_ = w; }

void UINewBee::getPvpBtn(Widget* first, Widget* second) {
  pvpFirst_ = first;
  pvpSecond_ = second;
}

void UINewBee::getHeroMainClostBtn(Widget* w) {
  // Held only up to stage 9, since the tour that points at this button belongs to stage 8; later a
  // reference would just keep the button of a closed window alive.
  if (getNewbeeStage() <= 9) heroCloseButton_ = w;
}

void UINewBee::getHeroReturnBtn(Widget* w) {
  if (getNewbeeStage() <= 9) heroReturnButton_ = w;
}

void UINewBee::getNewbeeFiveIcon(Widget* w) {
  if (w == nullptr || !atStage(5)) return;
  // A portrait registered twice would take two of the three places that step 55 works with.
  for (const auto& icon : fiveIcons_) {
    if (icon.get() == w) return;
  }
  fiveIcons_.emplace_back(w);
}

void UINewBee::getNewbeeSevenIcon(TouchHero* portrait) {
  if (portrait != nullptr && atStage(7)) sevenIcons_.emplace_back(portrait);
}

void UINewBee::clearSevenNewbeeIcon() { sevenIcons_.clear(); }

void UINewBee::setNewbeeSevenLayer(engine::Node* hud) { sevenLayer_ = hud; }

// ---------------------------------------------------------------------------
// Primitives
// ---------------------------------------------------------------------------

UIMask* UINewBee::showMask(const Vec2& p, Widget* w, bool withHand) {
  if (w == nullptr) {
    Log::autoLog("UINewBee: a guide mask without a widget, nothing shown");
    return nullptr;
  }
  // Repeated taps must never stack masks: the new one replaces the old.
  removeAllByTag(rootLayer(), kMaskTag);
  UIMask* mask = UIMask::create();
  const engine::Size size = w->getContentSize();
  const Vec2 anchor = w->getAnchorPoint();
  // `p` is where the widget's anchor point lies; the hole is its rectangle.
  const Vec2 origin(p.x - anchor.x * size.width, p.y - anchor.y * size.height);
  // A widget of 100 x 40 with its anchor in the middle, given at (300, 200), gets a hole from
  // (250, 180) to (350, 220), with the hand at (300, 200).
  mask->setShowRectArea(engine::Rect(origin.x, origin.y, size.width, size.height));
  // Removal and getGuideMask() find the mask on GameLayer by this tag.
  mask->setTag(kMaskTag);
  if (withHand) {
    if (engine::Node* hand = UIAuthorGuide::createHand()) {
      hand->setPosition(origin.x + size.width * 0.5f, origin.y + size.height * 0.5f);
      mask->addChild(hand);
    }
  }
  UIManager::getInstance()->showUI(mask, kOverlayZOrder);
  return mask;
}

void UINewBee::AddBtnMask(const Vec2& p, Widget* w) { showMask(p, w, true); }

void UINewBee::AddMask(const Vec2& p, Widget* w) { showMask(p, w, false); }

void UINewBee::showBubbleOn(engine::Node* parent, int textId, Widget* handTarget) {
  if (parent == nullptr) return;
  UIAuthorGuide* bubble = UIAuthorGuide::create(textId, handTarget);
  // The old bubble is removed only below this line, so a text that cannot be built leaves the
  // current bubble standing.
  if (bubble == nullptr) return;  // logged
  removeAllByTag(parent, kBubbleTag);
  parent->addChild(bubble, kOverlayZOrder, kBubbleTag);
}

void UINewBee::AuthorGuideNotMask(int textId, Widget* w) { showBubbleOn(rootLayer(), textId, w); }

void UINewBee::AuthorGuide(int textId, Widget* w) {
  if (w == nullptr) {
    Log::autoLog("UINewBee::AuthorGuide %d: no widget, nothing shown", textId);
    return;
  }
  // Uses the widget's own position as it is, which fits widgets whose parent starts at the root
  // layer's origin. Nested ones go through AddCirCle_NM_Mask or AddCirCle_SC_Mask.
  AddBtnMask(w->getPosition(), w);
  // No hand target for the bubble, because the mask above already carries a hand.
  AuthorGuideNotMask(textId, nullptr);
}

void UINewBee::AddCircle(Widget* w) {
  if (w != nullptr) AddBtnMask(w->getPosition(), w);
}

void UINewBee::AddCirCle_NM_Mask(Widget* w, const Vec2&) {
  if (w != nullptr) AddBtnMask(parentPlus(w), w);
}

void UINewBee::AddCirCle_SC_Mask(Widget* w) {
  if (w != nullptr) AddBtnMask(greatGrandparentPlus(w), w);
}

// Takes hands off the widget itself; a hand inside a mask goes when the mask is removed. Null is
// allowed and does nothing.
void UINewBee::removeCircle(engine::Node* w) { removeAllByTag(w, kHandTag); }

void UINewBee::RemoveCircleMask(engine::Node* w) {
  removeCircle(w);
  removeAllByTag(rootLayer(), kMaskTag);
}

void UINewBee::removeAuthorGuide(engine::Node* w) {
  // With a null widget this step does nothing, so callers pass null to clear just the bubble and
  // the mask on the root layer.
  removeCircle(w);
  removeAllByTag(rootLayer(), kBubbleTag);
  removeAllByTag(rootLayer(), kMaskTag);
}

UIMask* UINewBee::getGuideMask() const {
  return dynamic_cast<UIMask*>(GameLayer::getInstance()->getChildByTag(kMaskTag));
}

engine::Node* UINewBee::getGuideBubble() const { return GameLayer::getInstance()->getChildByTag(kBubbleTag); }

// ---------------------------------------------------------------------------
// The staged tour
// ---------------------------------------------------------------------------

void UINewBee::doNewbeeOne(int step, Widget* w) {
  switch (step) {
    case 10: {
      if (!atStage(1) || isDoit(10)) return;
      const int hero = getNewbeeHeroData(0);
      if (hero > 0) {
        ShowCard(hero);
      } else {
        Log::autoLog("UINewBee: user_guide row %d names no guide hero", UserGuideDB::kGuideHeroRow);
      }
      // Saved even when no hero is named, so a missing row cannot hold the player at stage 1.
      SaveNewbeeStage(1);
      return;
    }
    case 20:
      // The stage is tested first because begin() sets the done bit; in the other order a call at
      // a wrong stage would use the step up.
      if (!atStage(2) || !begin(step, w)) return;
      // Shifts the hole left by half a screen, which fits the picture only while the widget's
      // parent is scrolled by that much. With a screen 960 wide, x 900 becomes 420.
      AddBtnMask(Vec2(w->getPositionX() - screenWidth() * 0.5f, w->getPositionY()), w);
      AuthorGuideNotMask(kBubbleDrawBuilding, nullptr);
      return;
    case 21:
    case 24:
      if (!atStage(2) || !begin(step, w)) return;
      AddBtnMask(parentPlus(w), w);
      return;
    case 22:
    case 23:
      if (!atStage(2) || !begin(step, w)) return;
      removeAuthorGuide(w);
      return;
    case 25:
      if (!atStage(2) || !begin(step, w)) return;
      UIAuthorGuide::createBybtn(w);
      SaveNewbeeStage(2);
      return;
    default:
      Log::autoLog("UINewBee::doNewbeeOne: unknown step %d", step);
  }
}

void UINewBee::doNewbeeFive(int step, Widget* w) {
  if (!atStage(5)) return;
  switch (step) {
    case 50:
      if (!begin(step, w)) return;
      AddBtnMask(w->getPosition() + Vec2(50, 30), w);
      AuthorGuideNotMask(kBubbleFirstCheckPoint, nullptr);
      return;
    case 51:
      if (begin(step, w)) removeAuthorGuide(w);
      return;
    case 52:
      if (begin(step, w)) AddCircle(w);
      return;
    case 53:
      if (begin(step, w)) RemoveCircleMask(w);
      return;
    case 54:
      if (!begin(step, w)) return;
      AddCirCle_SC_Mask(w);
      AuthorGuideNotMask(kBubbleFormationHero, nullptr);
      return;
    case 55: {
      if (!begin(step, w)) return;
      std::vector<Widget*> three;
      // Takes the first three portraits still on a scene, in the order they were registered.
      // fiveDone_ is indexed by these places, so that order must not change between taps.
      for (const auto& icon : fiveIcons_) {
        if (three.size() == 3) break;
        if (Widget* live_ = live(icon)) three.push_back(live_);
      }
      int tapped = -1;
      for (size_t i = 0; i < three.size(); ++i) {
        // Compared by tag and not by pointer, so `w` may be another widget that carries the
        // portrait's tag.
        if (three[i]->getTag() == w->getTag()) {
          tapped = static_cast<int>(i);
          break;
        }
      }
      if (tapped < 0) return;  // a portrait the tour does not point at
      // The third tap ends the stage, even when one portrait was tapped twice.
      if (fiveTaps_ == 2) {
        removeAuthorGuide(w);
        SaveNewbeeStage(5);
      }
      if (!fiveDone_[tapped]) {
        fiveDone_[tapped] = true;
        RemoveCircleMask(three[static_cast<size_t>(tapped)]);
      }
      // Moves the mask to the first portrait not yet tapped: after portrait 0 it goes to 1, after
      // 1 to 2, and after 2 there is none left.
      for (size_t i = 0; i < three.size(); ++i) {
        if (!fiveDone_[i]) {
          AddCirCle_SC_Mask(three[i]);
          break;
        }
      }
      ++fiveTaps_;
      return;
    }
    default:
      Log::autoLog("UINewBee::doNewbeeFive: unknown step %d", step);
  }
}

void UINewBee::doNewbeeSeven(int step, int heroId) {
  if (!atStage(7)) return;
  TouchHero* match = nullptr;
  TouchHero* first = nullptr;
  for (const auto& icon : sevenIcons_) {
    // Kept as a stand-by for step 71, which clears the hand from the first portrait when no
    // portrait has the given hero id.
    if (first == nullptr) first = icon.get();
    if (icon->getHeroId() == heroId) {
      match = icon.get();
      break;
    }
  }
  switch (step) {
    case 70: {
      engine::Node* hud = onScene(sevenLayer_.get()) ? sevenLayer_.get() : nullptr;
      // Comes before isDoit(), so tapping a hero that is not registered does not use up step 70.
      if (match == nullptr || hud == nullptr) return;  // not a registered hero of this battle
      if (isDoit(70)) return;
      showBubbleOn(hud, kBubbleCoreSkill, match);
      return;
    }
    case 71:
      GameLayer::getInstance()->stretchOutComboBox();
      // The layer may be null by now; removeAllByTag() accepts that.
      removeAllByTag(sevenLayer_.get(), kBubbleTag);
      removeCircle(match != nullptr ? match : first);
      return;
    default:
      Log::autoLog("UINewBee::doNewbeeSeven: unknown step %d for hero %d", step, heroId);
  }
}

void UINewBee::doNewbeeSeven(int step, Widget* w) {
  if (!atStage(7)) return;
  switch (step) {
    case 72:
      if (!onScene(sevenLayer_.get())) {
        Log::autoLog("UINewBee: step 72 without a battle HUD, nothing done");
        return;
      }
      if (begin(step, w)) showBubbleOn(sevenLayer_.get(), kBubbleNextWave, w);
      return;
    case 73:
      if (!begin(step, w)) return;
      removeAllByTag(sevenLayer_.get(), kBubbleTag);
      removeCircle(w);
      return;
    default:
      Log::autoLog("UINewBee::doNewbeeSeven: unknown step %d", step);
  }
}

void UINewBee::doNewbeeEight(int step, Widget* w) {
  if (!atStage(8)) return;
  switch (step) {
    case 80: {
      // A widget passed in wins over the registered one. If neither is there, begin() logs it and
      // leaves the step open.
      Widget* pull = w != nullptr ? w : live(pullButton_);
      if (begin(step, pull)) AuthorGuide(kBubbleSideMenu, pull);
      return;
    }
    case 81: {
      Widget* pull = w != nullptr ? w : live(pullButton_);
      if (!begin(step, pull)) return;
      removeAuthorGuide(pull);
      // Step 81 may repeat with each pull, but 82 sets its bit once it has run, so later pulls
      // only clear the overlays.
      doNewbeeEight(82, nullptr);
      return;
    }
    case 82: {
      Widget* hero = live(heroButton_);
      Widget* pull = live(pullButton_);
      // The hole is placed from the pull button: both must be there.
      if (!begin(step, pull != nullptr ? hero : nullptr)) return;
      // The hole gets the hero button's size, but its place is worked out from the pull button:
      // with a height of 60 it lies 80 below it.
      AddBtnMask(pull->getPosition() - Vec2(0, pull->getContentSize().height + 20), hero);
      AuthorGuideNotMask(kBubbleTapHere, nullptr);
      return;
    }
    case 83: {
      Widget* hero = w != nullptr ? w : live(heroButton_);
      if (!begin(step, hero)) return;
      removeAuthorGuide(nullptr);
      RemoveCircleMask(hero);
      return;
    }
    case 84: {
      if (!begin(step, w)) return;
      UIMask* mask = showMask(greatGrandparentPlus(w), w, true);
      if (mask == nullptr) return;
      // The bubble is a child of the mask, not of the root layer, because step 85 calls
      // RemoveCircleMask(), which removes masks but no bubbles of the root layer.
      if (UIAuthorGuide* bubble = UIAuthorGuide::create(kBubbleHeroPortrait, nullptr)) {
        mask->addChild(bubble, kOverlayZOrder, kBubbleTag);
      }
      return;
    }
    case 85:
      if (begin(step, w)) RemoveCircleMask(w);
      return;
    case 86:
    case 88:
      if (!begin(step, w)) return;
      UIAuthorGuide::createBybtn(w);
      AddMask(parentPlus(w), w);
      AuthorGuideNotMask(step == 86 ? kBubbleTapHere : kBubbleCombine, nullptr);
      return;
    case 87:
    case 89:
      if (!begin(step, w)) return;
      removeAuthorGuide(nullptr);
      RemoveCircleMask(w);
      if (step == 89) doNewbeeEight(90, nullptr);
      return;
    case 90: {
      Widget* close = live(heroCloseButton_);
      if (!begin(step, close)) return;
      // This mask has no hand, so the close button is passed to the bubble below as its hand
      // target.
      AddMask(parentPlus(close), close);
      AuthorGuideNotMask(kBubbleCloseHero, close);
      return;
    }
    case 91: {
      // The hero window is closing; its button may already be gone.
      if (!hasDone(90) || isDoit(91)) return;
      // Read without live(): the button may be off the scene already, but the reference keeps the
      // object alive long enough to take its hand off.
      removeAuthorGuide(w != nullptr ? w : heroCloseButton_.get());
      doNewbeeEight(92, nullptr);
      return;
    }
    case 92: {
      Widget* back = live(heroReturnButton_);
      if (begin(step, back)) AuthorGuide(kBubbleHeroListBack, back);
      return;
    }
    case 93: {
      Widget* back = w != nullptr ? w : live(heroReturnButton_);
      if (!begin(step, back)) return;
      removeAuthorGuide(back);
      SaveNewbeeStage(8);
      return;
    }
    default:
      Log::autoLog("UINewBee::doNewbeeEight: unknown step %d", step);
  }
}

// ---------------------------------------------------------------------------
// The level tours. An entry step starts a tour once per run; the steps after
// it run only when the one before them did, so a tap on a building whose
// tour never started leaves the overlays of another tour alone.
// ---------------------------------------------------------------------------

bool UINewBee::pointTour(int step, Widget* w, int entry, int bubble) {
  // Handles two codes, the entry and the one after it, such as 110 and 111. True means the code
  // belongs to the tour, even if the step was held back; false lets the caller handle further
  // codes or log an unknown one.
  if (step == entry) {
    if (begin(step, w)) AuthorGuide(bubble, w);
    return true;
  }
  if (step == entry + 1) {
    // hasDone() stands first so that begin() does not mark the step when the tour never started.
    if (hasDone(entry) && begin(step, w)) removeAuthorGuide(w);
    return true;
  }
  return false;
}

void UINewBee::doNewbeeEleven(int step, Widget* w) {
  if (!pointTour(step, w, 110, kBubbleEquipUpgrade)) {
    Log::autoLog("UINewBee::doNewbeeEleven: unknown step %d", step);
  }
}

void UINewBee::doNewbeeTwelve(int step, Widget* w) {
  switch (step) {
    case 120:
      if (!begin(step, w)) return;
      AddBtnMask(parentPlus(w), w);
      AuthorGuideNotMask(kBubbleGoldExchange, nullptr);
      return;
    case 121:
      if (hasDone(120) && begin(step, w)) removeAuthorGuide(w);
      return;
    default:
      Log::autoLog("UINewBee::doNewbeeTwelve: unknown step %d", step);
  }
}

void UINewBee::doNewbeeFourteen(int step, Widget* w) {
  if (pointTour(step, w, 140, kBubbleTeamInfo)) return;
  switch (step) {
    case 142:
      if (hasDone(141) && begin(step, w)) AddCirCle_NM_Mask(w);
      return;
    case 143:
      if (hasDone(142) && begin(step, w)) RemoveCircleMask(w);
      return;
    default:
      Log::autoLog("UINewBee::doNewbeeFourteen: unknown step %d", step);
  }
}

void UINewBee::doNewbeeFifteen(int step, Widget* w) {
  if (!pointTour(step, w, 150, kBubbleSignIn)) {
    Log::autoLog("UINewBee::doNewbeeFifteen: unknown step %d", step);
  }
}

void UINewBee::doNewbeeSixteen(int step, Widget* w) {
  if (!pointTour(step, w, 160, kBubbleTimeDungeon)) {
    Log::autoLog("UINewBee::doNewbeeSixteen: unknown step %d", step);
  }
}

void UINewBee::doNewbeeEighteen(int step, Widget* w) {
  switch (step) {
    case 180:
      if (!begin(step, w)) return;
      // Like step 20, but shifted by a whole screen: with a width of 960, x 1500 becomes 540.
      AddBtnMask(Vec2(w->getPositionX() - screenWidth(), w->getPositionY()), w);
      AuthorGuideNotMask(kBubbleHeroTrial, nullptr);
      return;
    // Each of the two codes has its own done bit, so each can clear the overlays once after step
    // 180.
    case 181:
    case 183:
      if (hasDone(180) && begin(step, w)) removeAuthorGuide(w);
      return;
    default:
      Log::autoLog("UINewBee::doNewbeeEighteen: unknown step %d", step);
  }
}

void UINewBee::doNewbeePvp(int step, Widget* w) {
  switch (step) {
    case 190:
      if (!begin(step, w)) return;
      AddMask(Vec2(w->getPositionX() - screenWidth(), w->getPositionY()), w);
      AuthorGuideNotMask(kBubbleArenaBuilding, w);
      return;
    case 191:
      if (!hasDone(190) || !begin(step, w)) return;
      removeAuthorGuide(w);
      // Goes straight on to the first button. If that is not on a scene yet, 192 stays unmarked
      // and can be called again later.
      doNewbeePvp(192, nullptr);
      return;
    case 192:
    case 194: {
      Widget* button = live(step == 192 ? pvpFirst_ : pvpSecond_);
      // The chain is strict: 192 waits for 191, and 194 for 193.
      if (!hasDone(step - 1) || !begin(step, button)) return;
      AddBtnMask(parentPlus(button), button);
      AuthorGuideNotMask(step == 192 ? kBubbleArenaDefence : kBubbleArenaRival, nullptr);
      return;
    }
    case 193:
    case 195: {
      Widget* button = w != nullptr ? w : live(step == 193 ? pvpFirst_ : pvpSecond_);
      if (!hasDone(step - 1) || !begin(step, button)) return;
      removeAuthorGuide(button);
      if (step == 193) doNewbeePvp(194, nullptr);
      return;
    }
    default:
      Log::autoLog("UINewBee::doNewbeePvp: unknown step %d", step);
  }
}

// ---------------------------------------------------------------------------
// The check-point tours
// ---------------------------------------------------------------------------

void UINewBee::doNewbeeNormailStore(int step, Widget* w) {
  // levelId_ holds the check point last given to setLeveId(), so reporting a different one stops
  // this tour, even halfway.
  if (!atCheckPoint(2)) return;
  switch (step) {
    case 200:
      if (!begin(step, w)) return;
      AddMask(Vec2(w->getPositionX() - screenWidth(), w->getPositionY()), w);
      AuthorGuideNotMask(kBubbleStoreBuilding, w);
      return;
    case 201:
      if (hasDone(200) && begin(step, w)) removeAuthorGuide(w);
      return;
    default:
      Log::autoLog("UINewBee::doNewbeeNormailStore: unknown step %d", step);
  }
}

void UINewBee::doNewbeeTask(int step, Widget* w) {
  if (!atCheckPoint(1)) return;
  switch (step) {
    case 210: {
      Widget* pull = w != nullptr ? w : live(pullButton_);
      if (begin(step, pull)) AuthorGuide(kBubbleTaskMenu, pull);
      return;
    }
    case 211: {
      Widget* pull = w != nullptr ? w : live(pullButton_);
      if (!hasDone(210) || !begin(step, pull)) return;
      removeAuthorGuide(pull);
      doNewbeeTask(212, nullptr);
      return;
    }
    case 212: {
      Widget* task = live(taskButton_);
      Widget* pull = live(pullButton_);
      if (!begin(step, pull != nullptr ? task : nullptr)) return;
      // Four slots of the pull button's height plus a gap of 12: with a height of 60 the hole lies
      // 288 below the pull button.
      const float step12 = (pull->getContentSize().height + 12) * 4;
      AddBtnMask(pull->getPosition() - Vec2(0, step12), task);
      return;
    }
    case 213: {
      Widget* task = w != nullptr ? w : live(taskButton_);
      if (hasDone(212) && begin(step, task)) RemoveCircleMask(task);
      return;
    }
    default:
      Log::autoLog("UINewBee::doNewbeeTask: unknown step %d", step);
  }
}

void UINewBee::doNewbeeStore(int step, Widget* w) {
  if (!atCheckPoint(2)) return;
  switch (step) {
    case 220:
      if (begin(step, w)) AuthorGuide(kBubbleMapBack, w);
      return;
    case 221: {
      Widget* back = w != nullptr ? w : live(mapReturnButton_);
      UIMainDelegate* city = getMainDelegate();
      // Both are tested before bit 223 is taken, so a call made too early can be repeated.
      if (back == nullptr || city == nullptr) {
        Log::autoLog("UINewBee: step 221 needs the map's return button and the city");
        return;
      }
      // Step 223 marks that the way back to the store ran.
      if (isDoit(223)) return;
      removeAuthorGuide(back);
      RemoveCircleMask(back);
      city->NewbeeLevel2();
      return;
    }
    default:
      Log::autoLog("UINewBee::doNewbeeStore: unknown step %d", step);
  }
}

// ---------------------------------------------------------------------------
// Hero card presentation
// ---------------------------------------------------------------------------

int UINewBee::getNewbeeHeroData(int k) const {
  const std::vector<int> heroes =
      UserGuideDB::guideHeroIds(UserGuideDB(UserGuideDB::kGuideHeroRow).getHeros());
  // An index outside the list gives 0, which step 10 reads as no hero.
  return k >= 0 && static_cast<size_t>(k) < heroes.size() ? heroes[static_cast<size_t>(k)] : 0;
}

void UINewBee::ShowCard(int heroId) {
  SoundManager::getInstance()->playOnHeroLvUpMusic();
  // The card comes first; the new-hero window is added only when the callback hands over a layer
  // to put it on.
  UIShowHeroCard::present(heroId, [this, heroId](engine::Layer* layer) { ShowGetNewHero(heroId, layer); });
}

void UINewBee::ShowGetNewHero(int heroId, engine::Layer* layer) {
  if (layer == nullptr) return;
  UINewHero* window = UINewHero::create(heroId);
  if (window == nullptr) return;  // logged
  window->setTextMode(UINewHero::kTextModeGuide);
  layer->addChild(window, 2);
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
// Destroying the instance also drops the done bits and the registered widgets, so the next
// getInstance() starts blank. The saved stage is not touched here, as it lives in GuideStagePool.
const engine::ProcessReset::Registrar kResetUINewBee("UINewBee", engine::ProcessReset::Stage::Guide,
                                                     [] { UINewBee::destroyInstance(); });
}  // namespace
