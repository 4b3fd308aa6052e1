/*
 * Fetches the notice text over HTTP, compares it with the copy kept in the account settings and
 * puts new text into a scrolling window. showIfChanged drives it: create builds the widgets and
 * loads the settings, CheckUpdateNotice downloads, compares, fills the window and stores the text,
 * and only then does the window go to UIManager. A notice that is unchanged or cannot be fetched
 * never reaches the screen.
 */
#include "Update/Notice.h"

#include <algorithm>

#include "App/LS.h"
#include "App/Log.h"
#include "Sound/SoundManager.h"
#include "Update/UpdateSettings.h"
#include "View/Widget/UIManager.h"
#include "engine/network/HttpClient.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kLayout = "notice.json";
constexpr float kTextMargin = 10;
}  // namespace

Notice* Notice::create() { return engine::finishCreate(new Notice(), &Notice::init); }

// Only a missing layout makes this fail. A missing scroll view, text or button is logged and
// tolerated, so scroll_ and info_ may stay null and showText has to check them.
bool Notice::init() {
  if (!engine::ui::Widget::init()) return false;
  setName("Notice");
  engine::ui::Widget* root = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile(kLayout);
  if (root == nullptr) {
    Log::autoLog("Notice: cannot load %s", kLayout);
    return false;
  }
  addChild(root);
  setContentSize(root->getContentSize());
  using engine::ui::Helper;
  scroll_ = dynamic_cast<engine::ui::ScrollView*>(Helper::seekWidgetByName(root, "ScrollView_1"));
  info_ = dynamic_cast<engine::ui::Text*>(Helper::seekWidgetByName(root, "Label_info"));
  if (scroll_ == nullptr) Log::autoLog("Notice: %s has no scroll view \"ScrollView_1\"", kLayout);
  if (info_ == nullptr) Log::autoLog("Notice: %s has no text \"Label_info\"", kLayout);
  if (Widget* ok = Helper::seekWidgetByName(root, "Button_ok")) {
    ok->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { onTouchOk(sender, type); });
  } else {
    Log::autoLog("Notice: %s has no button \"Button_ok\"", kLayout);
  }
  const UpdateSettings settings = UpdateSettings::load();
  noticeUrl_ = settings.noticeUrl;
  lowSpeedSeconds_ = settings.lowSpeedSeconds;
  return true;
}

bool Notice::CheckUpdateNotice() {
  if (noticeUrl_.empty()) return false;
  engine::network::HttpRequest request;
  request.url = noticeUrl_;
  request.connectTimeoutSeconds = kConnectTimeoutSeconds;
  // There is no overall time limit, so a slow transfer that keeps moving may finish. The low-speed
  // pair ends a stalled one, which matters because this call blocks.
  request.lowSpeedBytes = 1;
  request.lowSpeedSeconds = lowSpeedSeconds_;
  request.timeoutSeconds = engine::network::HttpRequest::kNoOverallTimeout;
  request.requireSuccessStatus = true;  // an error page is not a notice
  request.maxBodyBytes = kMaxNoticeBytes;
  const auto response = engine::network::HttpClient::getInstance()->sendImmediate(request);
  if (!response.succeed) {
    Log::autoLog("can not get Notice file content, error code is %ld (%s)", response.responseCode,
                 response.errorBuffer.c_str());
    return false;
  }
  text_ = response.body;
  if (text_ == LS::getInstance()->getStringForKey(kNoticeKey)) {
    Log::autoLog("no new Notice!");
    return false;
  }
  showText();
  // Stored only after a successful download that differs, so a failed attempt leaves the old text
  // in place and the next call compares afresh.
  LS::getInstance()->setStringForKey(kNoticeKey, text_);
  return true;
}

void Notice::showText() {
  if (info_ == nullptr) return;
  info_->setString(text_);
  if (scroll_ == nullptr) return;
  // The text starts at the top of the view and scrolls when it is longer.
  const engine::Size view = scroll_->getContentSize();
  // The text must be set before it is measured. With a view 400 high, a text of 900 gives an inner
  // height of 920 and its top edge at 910; a text of 100 gives max(400, 120) = 400 and a top edge
  // at 390.
  const float height = std::max(view.height, info_->getContentSize().height + 2 * kTextMargin);
  scroll_->setInnerContainerSize(engine::Size(view.width, height));
  info_->setAnchorPoint(engine::Vec2(0, 1));
  info_->setPosition(kTextMargin, height - kTextMargin);
  scroll_->jumpToTop();
}

bool Notice::showIfChanged() {
  Notice* notice = Notice::create();
  if (notice == nullptr) return false;
  if (!notice->CheckUpdateNotice()) return false;  // discarded with the autorelease pool
  UIManager::getInstance()->showUIWithMask(notice, kZOrder, false);
  return true;
}

void Notice::onTouchOk(engine::Ref*, TouchEventType type) {
  // A touch reports several phases; acting on ENDED alone plays the sound and closes the window
  // once per tap.
  if (type != TouchEventType::ENDED) return;
  SoundManager::getInstance()->playClickMusic();
  UIManager::getInstance()->closeUIWithMask(this, false);
}
