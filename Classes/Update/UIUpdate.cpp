/*
 * Runs the loading screen from the resource update to the login. The updater's callbacks only
 * change progress_ and the label; the per-frame update draws progress_ and treats a value above 99
 * as the signal to advance. nextLoading then steps through two prompt stages and a final one that
 * sets done_, after which the delegate is asked to log in.
 */
#include "Update/UIUpdate.h"

#include "App/Log.h"
#include "Logic/LogicHelper.h"
#include "Update/UpdateRes.h"
#include "View/UI/UILoginDelegate.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kLayout = "loading.json";
}

UIUpdate* UIUpdate::create() { return engine::finishCreate(new UIUpdate(), &UIUpdate::init); }

bool UIUpdate::init() {
  if (!engine::ui::Widget::init()) return false;
  setName("UIUpdate");
  setAnchorPoint(engine::Vec2(0, 0));  // full-screen over the login screen, from its origin
  engine::ui::Widget* root = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile(kLayout);
  if (root == nullptr) {
    Log::autoLog("UIUpdate: cannot load %s", kLayout);
    return false;
  }
  addChild(root);
  setContentSize(root->getContentSize());
  using engine::ui::Helper;
  bar_ = dynamic_cast<engine::ui::LoadingBar*>(Helper::seekWidgetByName(root, "ProgressBar"));
  label_ = dynamic_cast<engine::ui::Text*>(Helper::seekWidgetByName(root, "load_label"));
  if (bar_ == nullptr) Log::autoLog("UIUpdate: %s has no loading bar \"ProgressBar\"", kLayout);
  if (label_ == nullptr) Log::autoLog("UIUpdate: %s has no text \"load_label\"", kLayout);
  return true;
}

void UIUpdate::onEnter() {
  engine::ui::Widget::onEnter();
  scheduleUpdate();
  stage_ = 0;
  startDownloadResources();
}

void UIUpdate::onExit() {
  unscheduleUpdate();
  engine::ui::Widget::onExit();
}

void UIUpdate::startDownloadResources() {
  if (bar_) bar_->setPercent(0);
  progress_ = 0;
  // The updater is created once and kept, with its delegate set before start and the first check
  // so that reports have a receiver.
  if (updateRes_ == nullptr) {
    updateRes_ = UpdateRes::create();
    updateRes_->setDelegate(this);
    updateRes_->start();
    addChild(updateRes_);
  }
  updateRes_->checkUpdate();
  setText(kUpdatingText);
}

void UIUpdate::setText(const std::string& text) {
  if (label_) label_->setString(text);
}

// Code 2, nothing newer, is a normal outcome: 100 lets update move on to the loading stages. Codes
// 0, 1 and 3 leave progress_ below 100, so the screen stays on the error text.
void UIUpdate::onError(int errorCode) {
  switch (errorCode) {
    case 0:
      setText(kNoSpaceText);
      break;
    case 1:
      setText(kNetworkErrorText);
      break;
    case 2:
      progress_ = 100;
      break;
    case 3:
      setText(kUncompressErrorText);
      break;
    default:
      break;
  }
}

void UIUpdate::onProgress(int percent) {
  if (percent >= 100) {
    // The bar waits at 99 while the package unpacks.
    progress_ = 99;
    setText(kUncompressingText);
  } else {
    progress_ = percent < 0 ? 0 : percent;
  }
}

void UIUpdate::onSuccess() {
  // Checks again after each installed package, since another may follow; the loading stages start
  // only when checkUpdate returns false.
  if (updateRes_ != nullptr && updateRes_->checkUpdate()) {
    setText(kUpdatingText);
    progress_ = 0;
  } else {
    progress_ = 100;
  }
}

void UIUpdate::update(float) {
  if (done_) {
    if (delegate_ != nullptr) {
      UILoginDelegate* delegate = delegate_;
      // Cleared before the call, with a local copy in use, so the login is requested once and no
      // member is touched after doSocketLogin returns.
      delegate_ = nullptr;  // once
      delegate->doSocketLogin();
    }
    return;
  }
  if (bar_) bar_->setPercent(static_cast<float>(progress_));
  // Hence onProgress stops at 99: a finished download alone must not start the stages.
  if (progress_ > 99) nextLoading();
}

// Each stage leaves progress_ at 100, so update calls this once per frame. Frame 1 shows the
// loading prompt, frame 2 the entering prompt, frame 3 sets done_, and frame 4 calls the delegate.
void UIUpdate::nextLoading() {
  switch (stage_) {
    case 0:
      if (bar_) bar_->setPercent(0);
      setText(LogicHelper::getInstance()->getSystemPromp(kLoadingPrompt));
      progress_ = 100;
      break;
    case 1:
      if (bar_) bar_->setPercent(0);
      progress_ = 100;
      setText(LogicHelper::getInstance()->getSystemPromp(kEnteringPrompt));
      break;
    case 2:
      done_ = true;
      break;
    default:
      break;
  }
  ++stage_;
}
