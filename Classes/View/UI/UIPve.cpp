// Sections: creation and entering; the expedition state; building the path;
// the path's taps; the reset; the other buttons.
#include "View/UI/UIPve.h"

#include <algorithm>
#include <string>
#include <vector>

#include "App/GameLayer.h"
#include "App/Log.h"
#include "Data/Pool/PvePool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/ArenaActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/UIOtherStore.h"
#include "View/UI/UIPveBoxInfo.h"
#include "View/UI/UIPveInfo.h"
#include "View/UI/UIPveRewardInfo.h"
#include "View/UI/UIPvpInfo.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "View/Widget/WidgetKit.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Ref.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kLayout = "pve.json";
constexpr const char* kOwner = "UIPve";
constexpr const char* kBoxAnimation = "dh_bxdh";
constexpr const char* kArrowAnimation = "down_arrow";
constexpr int kBoxClosed = 0;  // movements of the box animation
constexpr int kBoxOpen = 1;
constexpr float kPlaceholderArrowScale = 0.5f;
constexpr int kPopupZ = 999;

using engine::ui::Widget;

std::string numbered(const char* format, int n) {
  char name[32];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation and entering
// ---------------------------------------------------------------------------

UIPve* UIPve::create() { return engine::finishCreate(new UIPve(), &UIPve::init); }

// The dialog is shown through UIManager and not as a child of this window, so its pointer back
// here has to be cleared before the window goes.
UIPve::~UIPve() { closeResetDialog(); }

bool UIPve::init() {
  if (!Widget::init()) return false;
  setName(kOwner);
  GameLayer::getInstance()->stretchInComboBox();
  root_ = widgetkit::loadInto(this, kLayout);
  if (root_ == nullptr) return false;
  // The cast yields null both when the widget is missing and when it is not a scroll view; either
  // way init fails.
  scrollView_ = dynamic_cast<engine::ui::ScrollView*>(widgetkit::find(root_, "pve_ScrollView", kOwner));
  if (scrollView_ == nullptr) {
    Log::autoLog("UIPve: %s has no scroll view \"pve_ScrollView\"", kLayout);
    return false;
  }
  if (Widget* panel = widgetkit::find(root_, "panel_1", kOwner)) panel->setVisible(true);
  countLabel_ = widgetkit::find(root_, "count_label", kOwner);
  scrollView_->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
  scrollView_->setTouchEnabled(true);
  scrollView_->setVisible(true);
  // position_ is still 0, so no width tier applies and the layout's inner width is kept until the
  // server's answer gives a real position.
  InitScrollView();

  // Stands in for the arrow until the path is known.
  arrow_ = widgetkit::armature(kArrowAnimation);
  if (arrow_ != nullptr) {
    arrow_->getAnimation()->playWithIndex(0);
    arrow_->setScale(kPlaceholderArrowScale);
    addChild(arrow_);
  }

  struct Binding {
    const char* name;
    void (UIPve::*handler)();
  };
  static const Binding bindings[] = {{"city_back_button", &UIPve::onTouchReturnBtn},
                                     {"rules_button", &UIPve::onTouchRulesBtn},
                                     {"pve_store_button", &UIPve::onTouchPveStoneBtn},
                                     {"refresh_button", &UIPve::onTouchRefreshBtn}};
  for (const Binding& b : bindings) {
    auto handler = b.handler;
    widgetkit::onTouchEnded(widgetkit::find(root_, b.name, kOwner), [this, handler] { (this->*handler)(); });
  }
  // The stage and box arrays stay null until the reply runs doRefreshPveInfo; meanwhile busy_
  // holds back stage taps and the reset.
  RefreshPveInfo();
  return true;
}

void UIPve::onEnter() {
  Widget::onEnter();
  if (scrollView_) scrollView_->jumpToRight();
  GameLayer* layer = GameLayer::getInstance();
  layer->hideChatWin();
  layer->refreshUserGoldUI();
  layer->refreshUserCoinUI();
  layer->hideComboBox();
  // The first time, init has already asked.
  if (firstEntry_) return;
  // firstEntry_ turns false at the first stage tap, so this runs when the window is entered again
  // after the player has picked a stage.
  JudgeIsDoNext();
}

void UIPve::onExit() {
  GameLayer* layer = GameLayer::getInstance();
  layer->showChatWin();
  layer->showComboBox();
  Widget::onExit();
}

// ---------------------------------------------------------------------------
// The expedition state
// ---------------------------------------------------------------------------

void UIPve::latchUntilReply(NetBase& request, std::function<void()> done) {
  // Set before the caller sends, so a further tap is dropped by the handlers that test busy_. The
  // guard ties both callbacks to this window's life.
  busy_ = true;
  std::weak_ptr<const void> guard = owner_.guard();
  request.addCallFunc(
      [this, done] {
        // Cleared before done, so that a request started inside done can latch the window again
        // without being undone here.
        busy_ = false;
        done();
      },
      guard);
  request.addFailedCallFunc(
      [this](int, const std::string&) {
        busy_ = false;
        return false;  // the standard tip; the window stays as it was
      },
      guard);
}

void UIPve::RefreshPveInfo() {
  NetGetMyPve request;
  latchUntilReply(request, [this] { doRefreshPveInfo(); });
  request.doGetMypve();
}

void UIPve::doRefreshPveInfo() {
  remainResets_ = PvePool::getInstance()->remain_reset_count;
  // Stage n sits at position 2n - 1, so stage 3 gives 5; with all fifteen beaten n is 16, and 31
  // is cut to 30.
  const int n = getPveNumber();
  lastStage_ = n == 0 ? 1 : n;
  // Past the last stage there is no stage 16: the arrow stays on box 15.
  position_ = std::clamp(2 * n - 1, 1, kLastPosition);
  InitPveBtnAndRewardBtn(position_);
  // Has to follow the rebuild above, which resets every box flag, because this call sets the flag
  // of a box under the arrow. The scroll width in turn has to be set before the jump to the right
  // end.
  InitDownSprite(position_);
  InitScrollView();
  // The window jumped to the path's right end when it showed, before the
  // server's answer set the path's length.
  if (scrollView_) scrollView_->jumpToRight();
  InitCountNumber();
}

// Sends without latchUntilReply, so the buttons stay usable while the answer is awaited.
void UIPve::JudgeIsDoNext() {
  NetGetMyPve request;
  request.addCallFunc([this] { doJudgeIsDoNext(); }, owner_.guard());
  request.doGetMypve();
}

// lastStage_ is the stage seen last time, so a repeated answer changes nothing. With stage 3
// current at position 5, a win makes getPveNumber return 4, and one step takes the arrow to 6, box
// 3.
void UIPve::doJudgeIsDoNext() {
  const int n = getPveNumber();
  if (lastStage_ >= n) return;
  doWinOrNext();
  lastStage_ = n;
}

int UIPve::getPveDataSize() { return static_cast<int>(PvePool::getInstance()->getPassedPveUsers().size()); }

bool UIPve::JudgePassedNowPve() {
  const PvePool::UserList& fought = PvePool::getInstance()->getPassedPveUsers();
  if (fought.empty()) return false;
  std::vector<int> hps;
  for (const auto& hero : fought.back()->getHeros()) hps.push_back(hero->hp);
  return ExpeditionRules::isBeaten(hps);
}

// With three stages fought the result is 4 if the third is beaten and 3 if one of its heroes still
// stands.
int UIPve::getPveNumber() {
  const int size = getPveDataSize();
  if (size == 0) return 1;
  return JudgePassedNowPve() ? size + 1 : size;
}

// ---------------------------------------------------------------------------
// Building the path
// ---------------------------------------------------------------------------

void UIPve::InitPveBtnAndRewardBtn(int position) {
  // Cleared first because the loops skip a missing widget, whose entries would otherwise keep
  // pointers and flags from the last build.
  stageButtons_.fill(nullptr);
  boxPanels_.fill(nullptr);
  boxAnimations_.fill(nullptr);
  passed_.fill(false);
  boxFlags_.fill(false);
  // Position 5 is stage 3: the buttons get 5 / 2 + 1 = 3 (1 and 2 passed, 3 tappable) and the
  // boxes get 2 + 1 = 3 (1 and 2 opened). Position 30 gives 16 and 15, so all stages are passed
  // and box 15 is still closed.
  InitPveBtn(position / 2 + 1);
  InitRewardBtn(position / 2 + position % 2);
}

void UIPve::InitPveBtn(int n) {
  for (int i = 1; i <= kStages; ++i) {
    Widget* button = widgetkit::find(root_, numbered("Button_%d", i), kOwner);
    stageButtons_[i - 1] = button;
    passed_[i - 1] = i < n;
    if (button == nullptr) continue;
    button->setTag(i);
    widgetkit::onTouchEnded(button, [this, i] { onTouchPveBtn(i); });
    button->setTouchEnabled(i <= n);
  }
}

void UIPve::InitRewardBtn(int n) {
  for (int i = 1; i <= kStages; ++i) {
    Widget* panel = widgetkit::find(root_, numbered("reward_panel_%d", i), kOwner);
    boxPanels_[i - 1] = panel;
    if (panel == nullptr) continue;
    // A rebuild replaces the box drawn by the previous one.
    while (engine::Node* old = panel->getChildByName(kBoxAnimation)) old->removeFromParent();
    engine::armature::Armature* box = widgetkit::armature(kBoxAnimation);
    if (box != nullptr) {
      box->setName(kBoxAnimation);
      box->setAnchorPoint(engine::Vec2(0, 0));
      box->setPosition(-50, 0);
      panel->addChild(box);
    }
    boxAnimations_[i - 1] = box;
    panel->setVisible(true);
    panel->setTag(i);
    panel->setTouchEnabled(true);
    widgetkit::onTouchEnded(panel, [this, i] { onTouchRewardBtn(i); });
    // Comes last, since setBoxOpened works through the animation and panel stored above and
    // disables the panel of an opened box.
    setBoxOpened(i, i < n);
  }
}

// Keeps a box's picture, its tappability and its flag in step; the flag is set even if the panel
// or animation is missing.
void UIPve::setBoxOpened(int box, bool opened) {
  if (!isNumber(box)) return;
  if (engine::armature::Armature* animation = boxAnimations_[box - 1]) {
    animation->getAnimation()->playWithIndex(opened ? kBoxOpen : kBoxClosed);
  }
  if (Widget* panel = boxPanels_[box - 1]) panel->setEnabled(!opened);
  boxFlags_[box - 1] = opened;
}

void UIPve::InitDownSprite(int p) {
  p = std::clamp(p, 1, kLastPosition);
  // arrow_ is a plain pointer, so it is cleared as soon as the arrow is detached; the early
  // returns below then leave null rather than a stale pointer.
  if (arrow_ != nullptr) arrow_->removeFromParent();
  arrow_ = nullptr;
  Widget* target = nullptr;
  // Odd positions are stages, even ones boxes: 7 gives stage 4, 8 gives box 4.
  if (p % 2 == 1) {
    target = getStageButton((p + 1) / 2);
  } else {
    target = getBoxPanel(p / 2);
    boxFlags_[p / 2 - 1] = true;  // the box under the arrow may be opened
  }
  if (target == nullptr) return;
  arrow_ = widgetkit::armature(kArrowAnimation);
  if (arrow_ == nullptr) return;
  arrow_->getAnimation()->playWithIndex(0);
  arrow_->setAnchorPoint(engine::Vec2(0.5f, 0));
  const engine::Size size = target->getContentSize();
  // With the anchor at the arrow's bottom centre this stands it on the target's top edge: a 200 by
  // 120 target puts it at (100, 120).
  arrow_->setPosition(size.width * 0.5f, size.height);
  target->addChild(arrow_);
}

void UIPve::InitScrollView() {
  if (scrollView_ == nullptr) return;
  // The path opens up in three tiers: for a view 800 wide, stage 4 gives 850, stage 5 gives 1650
  // and stage 10 gives 2400. A stage outside 1 to 15 keeps the present width.
  const int s = getNowPveNumber(position_);
  const engine::Size view = scrollView_->getContentSize();
  float width = scrollView_->getInnerContainerSize().width;
  if (s >= 1 && s <= 4) {
    width = view.width + 50;
  } else if (s >= 5 && s <= 9) {
    width = 2 * view.width + 50;
  } else if (s >= 10 && s <= kStages) {
    width = 3 * view.width;
  }
  scrollView_->setInnerContainerSize(engine::Size(width, view.height));
}

void UIPve::InitCountNumber() { widgetkit::setText(countLabel_, std::to_string(remainResets_)); }

bool UIPve::isStagePassed(int stage) const { return isNumber(stage) && passed_[stage - 1]; }

bool UIPve::isBoxFlagged(int box) const { return isNumber(box) && boxFlags_[box - 1]; }

Widget* UIPve::getStageButton(int stage) const {
  return isNumber(stage) ? stageButtons_[stage - 1] : nullptr;
}

Widget* UIPve::getBoxPanel(int box) const { return isNumber(box) ? boxPanels_[box - 1] : nullptr; }

engine::armature::Armature* UIPve::getBoxAnimation(int box) const {
  return isNumber(box) ? boxAnimations_[box - 1] : nullptr;
}

// Before the first rebuild the parent is the window itself, which carries the placeholder arrow.
engine::Node* UIPve::getArrowTarget() const { return arrow_ ? arrow_->getParent() : nullptr; }

// ---------------------------------------------------------------------------
// The path's taps
// ---------------------------------------------------------------------------

void UIPve::doWinOrNext() {
  // The last box opens in place: there is no position after it.
  if (position_ < 1 || position_ >= kLastPosition) return;
  if (position_ % 2 == 1) {
    passed_[(position_ + 1) / 2 - 1] = true;
  } else {
    setBoxOpened(position_ / 2, true);
  }
  position_ += 1;
  // Stepping onto a box leaves the stage number unchanged (5 and 6 are both stage 3), so a new
  // button is unlocked only by the step off a box, as from 6 to 7, stage 4.
  if (Widget* button = getStageButton(getNowPveNumber(position_))) button->setTouchEnabled(true);
  InitDownSprite(position_);
  InitScrollView();
}

void UIPve::onTouchPveBtn(int stage) {
  if (busy_ || !isNumber(stage)) return;
  SoundManager::getInstance()->playClickMusic();
  // From now on onEnter asks the server whether a stage was won.
  setBeginSta(false);
  NetGetPveRival request;
  // UIPveInfo reads the rival from PvePool while it is built, so it is created only once the reply
  // is in; whether the stage is passed is looked up then too.
  latchUntilReply(request, [this, stage] { doShowPveInfo(stage, isStagePassed(stage)); });
  request.dogetPveRival(stage);
}

void UIPve::doShowPveInfo(int stage, bool passed) {
  UIPveInfo* info = UIPveInfo::create(stage, passed);
  if (info == nullptr) return;  // logged
  info->setDelegate(this);
  addChild(info, 0);
}

void UIPve::onTouchRewardBtn(int box) {
  if (!isNumber(box)) return;
  SoundManager::getInstance()->playClickMusic();
  // The flag is set for the box under the arrow as well as for opened ones. At position 6 a tap on
  // box 3 asks for its contents and moves the arrow to 7, while box 4 only gets the preview.
  if (boxFlags_[box - 1]) {
    if (UIPveRewardInfo* contents = UIPveRewardInfo::create(box)) {
      UIManager::getInstance()->showUI(UIHelper::addUIToMaskNotAnimate(contents), kPopupZ);
    }
    // Only the box under the arrow moves it on; box 15 is the end.
    if (position_ == 2 * box && position_ != kLastPosition) doWinOrNext();
    return;
  }
  if (UIPveBoxInfo* preview = UIPveBoxInfo::create(box)) {
    UIManager::getInstance()->showUI(UIHelper::addUINotAnimateAndMask(preview), kPopupZ);
  }
}

// ---------------------------------------------------------------------------
// The reset
// ---------------------------------------------------------------------------

void UIPve::onTouchRefreshBtn() {
  if (busy_) return;
  SoundManager::getInstance()->playClickMusic();
  if (remainResets_ > 0) {
    showResetDialog();
  } else {
    MsgTips::getInstance()->showMsgTips(LogicHelper::getInstance()->getSystemPromp(kNoResetPrompt));
  }
}

void UIPve::showResetDialog() {
  closeResetDialog();
  Dialog* dialog = Dialog::create();
  if (dialog == nullptr) return;  // logged
  dialog->setContentText(LogicHelper::getInstance()->getSystemPromp(kResetPrompt).c_str());
  dialog->setCallback(this, kResetDialogTag);
  resetDialog_ = dialog;
  UIManager::getInstance()->showUI(dialog, kPopupZ);
}

void UIPve::closeResetDialog() {
  // The dialog must never call a window that is gone.
  if (resetDialog_ && resetDialog_->getCallback() == this) resetDialog_->setCallback(nullptr, 0);
  resetDialog_ = nullptr;
}

void UIPve::onPositiveClick(int) {
  resetDialog_ = nullptr;
  // Tested again, as a request may have gone out while the dialog was up.
  if (busy_) return;
  NetResetPve request;
  latchUntilReply(request, [this] { doInitRefresh(); });
  request.doResetpve();
}

void UIPve::onNegativeClick(int) { resetDialog_ = nullptr; }

void UIPve::doInitRefresh() {
  // The starting state is restored here without asking the server again. lastStage_ goes back to 1
  // so that the next win, where getPveNumber gives 2, counts as progress.
  lastStage_ = 1;
  remainResets_ -= 1;
  InitCountNumber();
  position_ = 1;
  passed_.fill(false);
  for (int box = 1; box <= kStages; ++box) {
    // Also clears the flag of the box that was under the arrow, so a tap on it shows the preview
    // again.
    setBoxOpened(box, false);
    if (Widget* panel = getBoxPanel(box)) panel->setEnabled(true);
  }
  // Starts at 2 because InitPveBtn leaves stage 1 tappable for every position.
  for (int stage = 2; stage <= kStages; ++stage) {
    if (Widget* button = getStageButton(stage)) button->setTouchEnabled(false);
  }
  InitDownSprite(1);
  if (scrollView_) scrollView_->jumpToLeft();
  InitScrollView();
}

// ---------------------------------------------------------------------------
// The other buttons
// ---------------------------------------------------------------------------

void UIPve::onTouchRulesBtn() {
  SoundManager::getInstance()->playClickMusic();
  // The arena's rules window, on its expedition tab.
  UIPvpInfo* info = UIPvpInfo::create(UIPvpInfo::kExpeditionTab);
  if (!info) return;
  UIManager::getInstance()->showUI(UIHelper::addUIToMaskNotAnimate(info), 999);
}

void UIPve::onTouchPveStoneBtn() {
  SoundManager::getInstance()->playClickMusic();
  if (UIOtherStore* store = UIOtherStore::create(ShopDB::kPve))
    UIManager::getInstance()->pushUI(store, kPopupZ);
}

void UIPve::onTouchReturnBtn() {
  SoundManager::getInstance()->playReturnMusic();
  // Revoked before popUI, and no member is used after it, since popping can end this window's
  // life.
  owner_.revoke();
  UIManager::getInstance()->popUI();
  GameLayer::getInstance()->showUserHeadInfo();
}
