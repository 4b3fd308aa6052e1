/*
 * Builds the scrolling city, makes its buildings touchable and opens a window for each. A table
 * with one row per building drives it all: a touch passes through onTouchBuilding, the tap
 * animation and onBuildingAnimated to openTarget, which finishes with releaseGuide and backToIdle.
 * The row's opening flag blocks further touches from the first one until backToIdle, so each way
 * out of that path has to end there. The player info, top bar, side menu and chat are separate
 * windows that the city creates and forwards calls to. The new-player guide steers the same code
 * by jumping to an end, locking the scrolling and marking a building.
 */
#include "View/UI/UIMain.h"

#include <algorithm>

#include "App/GameLayer.h"
#include "App/Log.h"
#include "Data/DB/GuideCheckDB.h"
#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/AccountActions.h"
#include "Net/NetSocket/LoginActions.h"
#include "Net/NetSocket/ReplyStatus.h"
#include "Platform/VeltoExitCallBack.h"
#include "Sound/SoundManager.h"
#include "Update/Notice.h"
#include "View/UI/CityScreens.h"
#include "View/UI/UIComboBox.h"
#include "View/UI/UINewBee.h"
#include "View/UI/UITop.h"
#include "View/UI/UIUserInfo.h"
#include "View/Widget/ParallaxWidget.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureData.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr int kAnimationTag = 10;
// Movement names inside the building armatures: kIdle is played at rest, kTap after a touch.
constexpr const char* kIdle = "dj";
constexpr const char* kTap = "jh";
// Lets a new tap on the chat handle find and stop the slide that is still running.
constexpr int kChatActionTag = 30;

}  // namespace

// --- creation and entering -------------------------------------------------

UIMain* UIMain::create() {
  UIMain* city = engine::finishCreate(new UIMain(), &UIMain::init);
  if (city) city->setName("UIMain");
  return city;
}

UIMain::~UIMain() {
  // GameLayer's link must not outlive the city; a fresh layer has none.
  GameLayer* layer = GameLayer::getInstance();
  // The comparison leaves the link alone if it already belongs to another city.
  if (layer->getMainDelegate() == this) layer->setMainDelegate(nullptr);
}

// The order matters: the guide step uses the scroll view and buildings from buildCity and the side
// menu from addParts, so it comes after both.
bool UIMain::init() {
  if (!engine::ui::Widget::init()) return false;
  if (getNewbeeNumber() != 1) Notice::showIfChanged();
  if (!buildCity()) return false;
  addParts();
  runGuideAtStart();
  // The function reads exitBlocked_ at the moment it is asked, so later changes of the flag count.
  VeltoExitCallBack::registerExitKeys(this, [this] { return exitBlocked_; });
  if (UserPool::getInstance()->nickname.empty()) doFirstModifyNick();
  showVipShop();
  return true;
}

void UIMain::onEnter() {
  engine::ui::Widget::onEnter();
  // the draw-hall tour (stage 2) keeps the side menu away until stage 3
  if (getNewbeeNumber() != 2) setComboBoxVisible(true);
  // The usual starting position; the jumps below override it when the guide needs one end of the
  // city.
  scrollView_->jumpToPercentHorizontal(55);
  // where the guide's stage or level tour needs the city
  UINewBee* guide = UINewBee::getInstance();
  const int marker = guide->getNewbeeLv();
  // The ends match those in InitNewbeeLv: 10 and 25 are tours of buildings at the right end, 14
  // and 20 at the left.
  if (getNewbeeNumber() == 2 || marker == 10 || marker == 25) {
    jumpToRightEnd();
  } else if (marker == 14 || marker == 20) {
    jumpToLeftEnd();
  }
  // Replaces the marker once it has been used, so that entering the city again does not repeat the
  // jump.
  if (marker == 10 || marker == 25 || marker == 14 || marker == 20)
    guide->setNewbeeLv(UINewBee::kLevelTourScrolled);
}

int UIMain::getNewbeeNumber() const { return UINewBee::getInstance()->getNewbeeStage(); }

bool UIMain::buildCity() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  setAnchorPoint(engine::Vec2(0, 0));
  setContentSize(win);
  scrollView_ = engine::ui::ScrollView::create();
  scrollView_->setName("city_ScrollView");
  scrollView_->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
  scrollView_->setBounceEnabled(false);
  scrollView_->setContentSize(win);
  // The content is twice as wide as the window, so the city can scroll by one window width. A
  // window 1000 wide gets 2000 of content.
  scrollView_->setInnerContainerSize(engine::Size(win.width * 2, win.height));
  addChild(scrollView_);
  parallax_ = ParallaxWidget::create();
  struct Layer {
    const char* file;
    int z;
    float ratio;
    engine::Vec2 offset;
  };
  // Listed from back to front, with z and scroll ratio rising together. The order also matters to
  // initBuilding's caller, which picks layers by index.
  const Layer layers[] = {{"city_1.json", -1, 0.4f, engine::Vec2(-256, 0)},
                          {"city_2.json", 1, 0.6f, engine::Vec2(-200, 0)},
                          {"city_3.json", 2, 1.0f, engine::Vec2(0, 0)}};
  std::vector<engine::ui::Widget*> loaded;
  for (const Layer& l : layers) {
    engine::ui::Widget* layer = widgetkit::load(l.file);
    // A missing layer makes init fail, so no city is created.
    if (layer == nullptr) return false;
    parallax_->addChild(layer, l.z, engine::Vec2(l.ratio, 1), l.offset);
    loaded.push_back(layer);
  }
  scrollView_->addChild(parallax_);
  using P = Placement;
  // Each row holds the panel's name, the armature, the function number that must be open (0 for no
  // check), the target, the text for the log, the window factory, the placement and the z-order.
  // The city store has no factory here because its own takes an argument; openTarget handles it.
  buildings_ = {
      {"fb_panel_2", "zhanyi", 0, Target::BattleMap, "the campaign map", &CityScreens::battleMap, P::Pushed,
       1},
      {"shiguang_panel_3", "shiguang", 3, Target::Other, "the caverns of time", &CityScreens::cavernsOfTime,
       P::Pushed, 1},
      {"shop_panel_4", "shangdian", 1, Target::CityStore, "the city store", nullptr, P::Pushed, 1},
      {"shilian_panel_5", "shilian", 5, Target::Other, "the hero trial", &CityScreens::heroTrial, P::Pushed,
       1},
      {"pvp_panel_6", "jingji", 2, Target::PVP, "the arena", &CityScreens::pvp, P::Pushed, 1},
      {"eq_up_panel_7", "qianghua", 4, Target::Other, "the equipment raise", &CityScreens::eqLevelUp,
       P::Pushed, 999},
      {"rank_panel_8", "paihangbang", 0, Target::Other, "the rankings", &CityScreens::rank, P::Pushed, 999},
      {"vip_shoping_panel_9", "shenmi", 0, Target::Other, "the VIP store", &CityScreens::vipStore, P::Pushed,
       1},
      {"system_maill_panel_10", "youjian", 0, Target::Other, "the mail", &CityScreens::email, P::OnMask, 999},
      {"choujiang_panel_11", "choujiang", 0, Target::LuckDraw, "the draws", &CityScreens::luckDraw, P::Pushed,
       1},
      {"pve_panel_12", "yuanzheng", 7, Target::Pve, "the expedition", &CityScreens::pve, P::Pushed, 1},
  };
  // The expedition's panel lies on the middle layer, the others on the front one.
  for (Building& b : buildings_) initBuilding(b, b.target == Target::Pve ? loaded[1] : loaded[2]);
  return true;
}

// --- buildings ----------------------------------------------------------------

void UIMain::initBuilding(Building& b, engine::Node* layer) {
  b.panel = widgetkit::find(layer, b.widget, "UIMain");
  // The row stays in the table with a null panel: it cannot be touched, and getBuilding returns
  // null for it.
  if (b.panel == nullptr) return;
  auto* cache = engine::armature::ArmatureDataManager::getInstance();
  // For "shangdian" this gives armature/mainCity/shangdian/shangdian.ExportJson.
  const std::string file =
      std::string("armature/mainCity/") + b.animation + "/" + b.animation + ".ExportJson";
  if (cache->hasArmatureData(b.animation) || cache->addArmatureFileInfo(file)) {
    b.armature = engine::armature::Armature::create(b.animation);
  }
  if (b.armature != nullptr) {
    b.armature->setPosition(0, 0);
    b.panel->addChild(b.armature, 1, kAnimationTag);
    b.armature->getAnimation()->play(kIdle);
    Building* self = &b;  // buildings_ is not resized after this
    b.armature->getAnimation()->setMovementEventCallFunc(
        [this, self](engine::armature::Armature*, engine::armature::MovementEventType type,
                     const std::string& id) {
          // The listener hears of other movements too; only the finished tap movement may open the
          // window.
          if (type == engine::armature::MovementEventType::COMPLETE && id == kTap) onBuildingAnimated(*self);
        });
  } else {
    Log::autoLog("UIMain: building \"%s\" has no animation \"%s\"", b.widget, b.animation);
  }
  // Touch is enabled even without an armature, since onTouchBuilding can then open the window
  // directly.
  b.panel->setTouchEnabled(true);
  Building* self = &b;
  b.panel->addTouchEventListener(
      [this, self](engine::Ref*, TouchEventType type) { onTouchBuilding(*self, type); });
}

// The pointer leads into buildings_ itself, so changes through it last. An unknown name gives
// null.
UIMain::Building* UIMain::findBuilding(const std::string& name) {
  for (Building& b : buildings_) {
    if (name == b.widget) return &b;
  }
  return nullptr;
}

const UIMain::Building* UIMain::findBuilding(const std::string& name) const {
  // Shares the search with the non-const version; the result is const again for the caller.
  return const_cast<UIMain*>(this)->findBuilding(name);
}

engine::ui::Widget* UIMain::getBuilding(const std::string& name) const {
  const Building* b = findBuilding(name);
  return b ? b->panel : nullptr;
}

engine::armature::Armature* UIMain::getBuildingAnimation(const std::string& name) const {
  const Building* b = findBuilding(name);
  return b ? b->armature : nullptr;
}

// The mark makes the next accepted touch on this building release the scroll lock. Unknown names
// are ignored.
void UIMain::setBuildingGuideMark(const std::string& name, bool marked) {
  if (Building* b = findBuilding(name)) b->guideMarked = marked;
}

void UIMain::setScrollLocked(bool locked) {
  scrollLocked_ = locked;
  scrollView_->setDirection(locked ? engine::ui::ScrollView::Direction::NONE
                                   : engine::ui::ScrollView::Direction::HORIZONTAL);
}

void UIMain::jumpToRightEnd() { scrollView_->jumpToRight(); }
void UIMain::jumpToLeftEnd() { scrollView_->jumpToLeft(); }

void UIMain::onTouchBuilding(Building& b, TouchEventType type) {
  LogicHelper* logic = LogicHelper::getInstance();
  if (type == TouchEventType::BEGAN) {
    // the arena sounds on every touch, the others only when they open
    if (b.target == Target::PVP || b.function == 0 || logic->isFunctionOpen(b.function, false)) {
      SoundManager::getInstance()->playBuildingMusic();
    }
    return;
  }
  // While opening is set, further taps are dropped, so a double tap cannot open two windows.
  if (type != TouchEventType::ENDED || b.opening) return;
  // a closed function explains itself (its description as a toast)
  if (b.function != 0 && !logic->isFunctionOpen(b.function, true)) return;
  // This comes after the check for a closed function, so a refused touch keeps both the mark and
  // the lock.
  if (b.guideMarked) {
    b.guideMarked = false;
    setScrollLocked(false);
  }
  // In guide stage 4 the campaign building is the goal: touching it removes the pointer and saves
  // the stage before the map opens.
  if (b.target == Target::BattleMap && UINewBee::getInstance()->getNewbeeStage() == 4) {
    setScrollLocked(false);
    UINewBee::getInstance()->removeAuthorGuide(b.panel);
    UINewBee::getInstance()->SaveNewbeeStage(4);
  }
  // Set before the animation starts, because the window may open much later; backToIdle clears it.
  b.opening = true;
  // Without a tap movement no completion event would come and the building would stay blocked,
  // hence the direct call below.
  if (b.armature != nullptr && b.armature->getAnimation()->hasMovement(kTap)) {
    b.armature->getAnimation()->play(kTap);  // the window opens when it completes
  } else {
    onBuildingAnimated(b);
  }
}

void UIMain::onBuildingAnimated(Building& b) {
  if (b.target != Target::LuckDraw) {
    openTarget(b);
    return;
  }
  // the draws need the server's clock first
  NetGetSeverDateTime request;
  // The reply arrives later, so the row is kept by pointer; buildings_ must not be resized in
  // between. The guard ties both callbacks to the city's lifetime.
  Building* self = &b;
  request.addCallFunc([this, self] { openTarget(*self); }, owner_.guard());
  request.addFailedCallFunc(
      [this, self](int, const std::string&) {
        // No window opens after a failed request, but the building has to become touchable again.
        backToIdle(*self);
        return false;
      },
      owner_.guard());
  request.doGetServerTime();
}

void UIMain::openTarget(Building& b) {
  CityScreens& screens = cityScreens();
  engine::Node* window = nullptr;
  // The store's factory is told whether the guide's store tour is due, which NewbeeLevelId noted
  // earlier.
  if (b.target == Target::CityStore) {
    if (screens.cityStore) window = screens.cityStore(storeTour_);
  } else if (const CityScreens::Factory& make = screens.*b.factory) {
    window = make();
  }
  if (window == nullptr) {
    Log::autoLog("UIMain: %s could not be opened; staying in the city", b.what);
    // The guide is released on failure as well, so that its step does not stay on a building whose
    // window did not come.
    releaseGuide(b);
    backToIdle(b);
    return;
  }
  UIManager* windows = UIManager::getInstance();
  if (b.placement == Placement::OnMask) {
    windows->showUIWithMask(window, b.z, false);
  } else {
    windows->pushUI(window, b.z);
  }
  if (b.target == Target::BattleMap) GameLayer::getInstance()->hideUserHeadInfo();
  // The tour flag is used up only once the store is really open; a failed attempt keeps it for the
  // next one.
  if (b.target == Target::CityStore) storeTour_ = false;
  releaseGuide(b);
  backToIdle(b);
}

// Runs at each opening, whether a tour is active or not. Buildings without an entry in the table
// pass through untouched.
void UIMain::releaseGuide(Building& b) {
  // the step that ends a building's tour, run once its window is open (the
  // arena's next step points into its window)
  struct Release {
    const char* widget;
    void (UINewBee::*step)(int, engine::ui::Widget*);
    int code;
  };
  // Each code is one above the step that started the tour: InitNewbeeLv starts the arena with 190
  // and 191 ends it here, and NewbeeLevel2 starts the store with 200 for the 201 here.
  static const Release releases[] = {
      {"shiguang_panel_3", &UINewBee::doNewbeeSixteen, 161},
      {"shop_panel_4", &UINewBee::doNewbeeNormailStore, 201},
      {"shilian_panel_5", &UINewBee::doNewbeeEighteen, 181},
      {"pvp_panel_6", &UINewBee::doNewbeePvp, 191},
      {"eq_up_panel_7", &UINewBee::doNewbeeEleven, 111},
  };
  for (const Release& r : releases) {
    // One side becomes a std::string so that the text is compared and not the two pointers.
    if (std::string(r.widget) == b.widget) (UINewBee::getInstance()->*r.step)(r.code, b.panel);
  }
}

// Both the success and the failure path finish here. Clearing the flag is what lets the building
// be touched again.
void UIMain::backToIdle(Building& b) {
  b.opening = false;
  if (b.armature != nullptr) b.armature->getAnimation()->play(kIdle);
}

// The VIP store's row has function 0, so onTouchBuilding does not check it. Hiding the panel while
// function 6 is closed is what keeps the store out of reach.
void UIMain::showVipShop() {
  if (Building* vip = findBuilding("vip_shoping_panel_9")) {
    if (vip->panel) vip->panel->setVisible(LogicHelper::getInstance()->isFunctionOpen(6, false));
  }
}

// --- parts and the delegate ---------------------------------------------------

void UIMain::addParts() {
  UIManager* windows = UIManager::getInstance();
  userInfo_ = UIUserInfo::create();
  top_ = UITop::create();
  comboBox_ = UIComboBox::create();
  // A part that could not be created stays null and is left out; the forwarding methods below
  // check for that.
  if (userInfo_) windows->showUI(userInfo_.get(), 1);
  if (top_) windows->showUI(top_.get(), 999);
  if (comboBox_) windows->showUI(comboBox_.get(), 999);
  auto& makeChat = cityScreens().chatWindow;
  chat_ = makeChat ? makeChat() : nullptr;
  // The factory returns a general node, while the city needs the CityChatWindow interface to hook
  // up the handle. A window without it is dropped.
  if (auto* chat = dynamic_cast<CityChatWindow*>(chat_.get())) {
    // The chat starts off to the side. onTouchShowChatWin recognises the hidden state by exactly
    // this position.
    chat_->setPosition(kChatHiddenX, 0);
    chat->addTouchShowEventCallFunc([this](engine::Ref* s, TouchEventType t) { onTouchShowChatWin(s, t); });
    windows->showUI(chat_.get(), 999);
  } else {
    if (chat_) Log::autoLog("UIMain: the chat window does not implement CityChatWindow; not shown");
    // Set to null so that the later chat methods treat a window of the wrong kind like a missing
    // one.
    chat_ = nullptr;
    Log::autoLog("UIMain: the chat window could not be opened");
  }
}

void UIMain::setHeadInfoVisible(bool visible) {
  if (userInfo_) userInfo_->setVisible(visible);
}
void UIMain::setTopInfoVisible(bool visible) {
  if (top_) top_->setVisible(visible);
}
void UIMain::setComboBoxVisible(bool visible) {
  if (comboBox_) comboBox_->setVisible(visible);
}
void UIMain::setComboBoxStretch(bool stretchOut) {
  if (!comboBox_) return;
  if (stretchOut) {
    comboBox_->openNow();
  } else {
    comboBox_->closeNow();
  }
}
void UIMain::refreshUserGold() {
  if (top_) top_->refreshGold();
}
void UIMain::refreshUserCoin() {
  if (top_) top_->refreshCoin();
}
void UIMain::refreshUserEnergy() {
  if (top_) top_->doRefreshStrength();
}
void UIMain::refreshUserHeadInfo() {
  if (userInfo_) userInfo_->refresh();
}

// --- chat -----------------------------------------------------------------------

void UIMain::setChatWinVisible(bool visible) {
  if (!chat_) return;
  if (!visible) {
    chat_->setVisible(false);
  } else if (UIManager::getInstance()->getStackSize() == 2) {
    chat_->setVisible(true);
  }
}

void UIMain::onTouchShowChatWin(engine::Ref*, TouchEventType type) {
  auto* chat = dynamic_cast<CityChatWindow*>(chat_.get());
  if (type != TouchEventType::ENDED || chat == nullptr) return;
  SoundManager::getInstance()->playClickMusic();
  // Two moves at once would pull the window in both directions, so the old one stops first.
  chat_->stopActionByTag(kChatActionTag);
  engine::Action* slide = nullptr;
  // True only when the chat is fully hidden. A tap halfway through sliding out finds another
  // position and sends the chat back; a tap halfway through sliding in continues towards hidden.
  if (chat_->getPositionX() == kChatHiddenX) {
    chatOut_ = true;
    // The chat learns that it is visible only after arriving, and not at all if the slide is
    // stopped before. When closing it is told at the start.
    slide = engine::Sequence::create(engine::MoveTo::create(0.3f, engine::Vec2(0, 0)),
                                     engine::CallFunc::create([chat] { chat->chatWinVisible(1, true); }));
  } else {
    chatOut_ = false;
    slide = engine::MoveTo::create(0.3f, engine::Vec2(kChatHiddenX, 0));
    chat->chatWinVisible(1, false);
  }
  slide->setTag(kChatActionTag);
  chat_->runAction(slide);
}

// --- guide ------------------------------------------------------------------------

void UIMain::runGuideAtStart() {
  UINewBee* guide = UINewBee::getInstance();
  guide->OpenNewbee(true);
  guide->doNewbeeOne(10, nullptr);
  // step 10 saves stage 1: a new player goes on to the draw hall at once
  if (guide->getNewbeeStage() == 2) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setComboBoxVisible(false);
    // During this stage the content is 1.5 windows wide: 1500 for a window of 1000.
    // InitNewbeeThree restores the full 2000.
    scrollView_->setInnerContainerSize(engine::Size(win.width * 1.5f, win.height));
    setScrollLocked(true);
    setBuildingGuideMark("choujiang_panel_11", true);
    guide->doNewbeeOne(20, getBuilding("choujiang_panel_11"));
  }
  // The stage is read again because the steps above may have changed it. The side menu's button is
  // needed as the step's target.
  if (guide->getNewbeeStage() == 8 && comboBox_) guide->doNewbeeEight(80, comboBox_->getPullButton());
}

// Starts the tour that belongs to a player level; a level without a case starts nothing. Tours
// that point at the player info or top bar are skipped when that part is missing.
void UIMain::InitNewbeeLv(int level) {
  UINewBee* guide = UINewBee::getInstance();
  // a tour of a building: the city stands still under its hole
  auto building = [this](const char* name, bool rightEnd) {
    if (rightEnd) {
      jumpToRightEnd();
    } else {
      jumpToLeftEnd();
    }
    // The lock lasts until the marked building is touched, when onTouchBuilding releases it.
    setScrollLocked(true);
    setBuildingGuideMark(name, true);
    return getBuilding(name);
  };
  switch (level) {
    case 3:
      if (userInfo_) guide->doNewbeeFifteen(150, userInfo_->getSignInButton());
      break;
    case 5:
      if (userInfo_) guide->doNewbeeFourteen(140, userInfo_->getTouchPanel());
      break;
    case 10:
      guide->doNewbeePvp(190, building("pvp_panel_6", true));
      break;
    case 12:
      if (top_) guide->doNewbeeTwelve(120, top_->getGoldButton());
      break;
    case 14:
      guide->doNewbeeSixteen(160, building("shiguang_panel_3", false));
      break;
    case 20:
      guide->doNewbeeEleven(110, building("eq_up_panel_7", false));
      break;
    case 25:
      guide->doNewbeeEighteen(180, building("shilian_panel_5", true));
      break;
    default:
      break;
  }
}

void UIMain::InitNewbeeThree() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // Undoes the narrower content that runGuideAtStart set for the draw-hall stage, before the jump
  // is made on the new width.
  scrollView_->setInnerContainerSize(engine::Size(win.width * 2, win.height));
  jumpToLeftEnd();
  setComboBoxVisible(true);
  UINewBee::getInstance()->AuthorGuide(kBubbleCampaignBuilding, getBuilding("fb_panel_2"));
  UINewBee::getInstance()->SaveNewbeeStage(3);
}

// Leads the player to the city store. The touch on the marked building releases the lock, and
// opening the store runs step 201 in releaseGuide.
void UIMain::NewbeeLevel2() {
  jumpToRightEnd();
  setScrollLocked(true);
  setBuildingGuideMark("shop_panel_4", true);
  UINewBee::getInstance()->doNewbeeNormailStore(200, getBuilding("shop_panel_4"));
}

void UIMain::NewbeeLevelId(int levelId) {
  UINewBee* guide = UINewBee::getInstance();
  if (levelId == guide->getNewbeeLevelId(1)) {
    GameLayer::getInstance()->goMainLayer();
    guide->doNewbeeTask(210, nullptr);
  } else if (levelId == guide->getNewbeeLevelId(2)) {
    // the map's return button leads back here (step 221, NewbeeLevel2)
    storeTour_ = true;
  }
}

// --- first nickname -------------------------------------------------------------------

void UIMain::doFirstModifyNick() {
  // The list's length counts the attempts, so a new round has to begin with an empty one.
  triedNicks_.clear();
  sendFirstNick();
}

void UIMain::sendFirstNick() {
  std::string nick = LogicHelper::getInstance()->getRandomNick();
  // The names are drawn from a generator seeded by the clock's second: a
  // retry within the same second would draw the same taken name again.
  if (nick.empty() || std::find(triedNicks_.begin(), triedNicks_.end(), nick) != triedNicks_.end()) {
    // If "Ann" was refused and is drawn again, one name has been tried and the new one becomes
    // "Ann2". An empty first draw becomes "1".
    nick += std::to_string(triedNicks_.size() + 1);
  }
  // Recorded before sending, so the failure callback already counts this attempt.
  triedNicks_.push_back(nick);
  NetModifyName request;
  // The pool takes the name even when the city went meanwhile: the server
  // has it now.
  request.addCallFunc([nick] {
    UserPool::getInstance()->nickname = nick;
    GameLayer::getInstance()->refreshUserHeadInfo();
  });
  request.addFailedCallFunc(
      [this](int status, const std::string&) {
        // only a taken or refused name is worth another try; everything
        // else (status 5 back to the login scene) takes the standard way
        if (status != ReplyStatus::kBadNickname && status != ReplyStatus::kNicknameTaken) return false;
        // Ends the chain of retries: each refusal would otherwise send another request.
        if (static_cast<int>(triedNicks_.size()) >= kFirstNickAttempts) {
          Log::autoLog("UIMain: no free nickname after %d tries; the player keeps none for now",
                       static_cast<int>(triedNicks_.size()));
          // True marks the failure as dealt with, so the standard handling is left out; the same
          // holds after a retry below.
          return true;
        }
        sendFirstNick();
        return true;
      },
      owner_.guard());
  request.doMofifyName(nick);
}
