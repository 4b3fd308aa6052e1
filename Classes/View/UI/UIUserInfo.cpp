#include "View/UI/UIUserInfo.h"

#include <string>

#include "App/Log.h"
#include "Data/Pool/JsonHelper.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/LoginActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/CityScreens.h"
#include "View/UI/UINewBee.h"
#include "View/UI/UISetUserInfo.h"
#include "View/Widget/TouchHead.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"

namespace {
constexpr const char* kLayout = "user_head.json";
constexpr int kHeadTag = 10;
}  // namespace

UIUserInfo* UIUserInfo::create() { return engine::finishCreate(new UIUserInfo(), &UIUserInfo::init); }

bool UIUserInfo::init() {
  if (!engine::ui::Widget::init()) return false;
  setName("UIUserInfo");
  root_ = widgetkit::loadInto(this, kLayout);
  if (root_ == nullptr) return false;
  root_->setTouchEnabled(false);
  headPanel_ = widgetkit::find(root_, "head_panel", "UIUserInfo");
  touchPanel_ = widgetkit::find(root_, "touch_panel", "UIUserInfo");
  signInButton_ = widgetkit::find(root_, "login_icon_button", "UIUserInfo");
  vipLevel_ = widgetkit::find(root_, "vip_level_label", "UIUserInfo");
  nickname_ = widgetkit::find(root_, "user_name_label", "UIUserInfo");
  level_ = widgetkit::find(root_, "user_level_label", "UIUserInfo");
  // decided once, when the info is made
  const bool vip = UserPool::getInstance()->vip_level > 0;
  if (Widget* p = widgetkit::find(root_, "vip_panel", "UIUserInfo")) p->setVisible(vip);
  if (Widget* p = widgetkit::find(root_, "not_vip_panel", "UIUserInfo")) p->setVisible(!vip);
  if (touchPanel_) {
    touchPanel_->setTouchEnabled(true);
    touchPanel_->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onTouchHead(s, t); });
  }
  if (signInButton_) {
    signInButton_->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onTouchSignIn(s, t); });
  }
  refresh();
  return true;
}

void UIUserInfo::onEnter() {
  engine::ui::Widget::onEnter();
  refresh();
}

void UIUserInfo::refresh() {
  const UserPool* user = UserPool::getInstance();
  if (headPanel_) {
    headPanel_->removeChildByTag(kHeadTag);
    if (TouchHead* head = TouchHead::createHead(JsonHelper::textToInt(user->avatar))) {
      head->setHeadSize(headPanel_->getContentSize());
      headPanel_->addChild(head, 0, kHeadTag);
    }
  }
  widgetkit::setText(vipLevel_, std::to_string(user->vip_level));
  widgetkit::setText(nickname_, user->nickname);
  widgetkit::setText(level_, "Lv." + std::to_string(user->getUserLv() < 0 ? 0 : user->getUserLv()));
}

void UIUserInfo::onTouchHead(engine::Ref*, TouchEventType type) {
  if (type != TouchEventType::ENDED) return;
  SoundManager::getInstance()->playClickMusic();
  // the guide's hole goes before the window's own step (142) needs it gone
  UINewBee::getInstance()->doNewbeeFourteen(141, touchPanel_);
  UIManager::getInstance()->showUIWithMask(UISetUserInfo::create(), 999, true);
}

void UIUserInfo::onTouchSignIn(engine::Ref*, TouchEventType type) {
  if (type != TouchEventType::ENDED || busy_) return;
  SoundManager::getInstance()->playClickMusic();
  busy_ = true;
  if (signInButton_) signInButton_->setEnabled(false);
  auto release = [this] {
    busy_ = false;
    if (signInButton_) signInButton_->setEnabled(true);
  };
  NetGetSeverDateTime request;
  request.addCallFunc(
      [this, release] {
        release();
        auto& create = cityScreens().signIn;
        engine::Node* window = create ? create() : nullptr;
        if (window == nullptr) {
          Log::autoLog("UIUserInfo: the sign-in window could not be opened; staying in the city");
        } else {
          UIManager::getInstance()->showUIWithMask(window, 999, true);
        }
        UINewBee::getInstance()->doNewbeeFifteen(151, signInButton_);
      },
      owner_.guard());
  request.addFailedCallFunc(
      [release](int, const std::string&) {
        release();
        return false;
      },
      owner_.guard());
  request.doGetServerTime();
}
