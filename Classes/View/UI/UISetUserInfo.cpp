/*
 * Shows the player's data and opens the dialogs that change it. The init step finds the widgets,
 * sets the listeners, brings the music switch in line with SoundManager and calls refresh. The
 * nickname dialog and the head chooser each get a callback from refresher(), which they run after
 * the pool was changed, so refresh can simply read UserPool again. Closing revokes the guards
 * those callbacks depend on.
 */
#include "View/UI/UISetUserInfo.h"

#include <string>

#include "App/GameLayer.h"
#include "Data/DB/UserLvDB.h"
#include "Data/Pool/JsonHelper.h"
#include "Data/Pool/UserPool.h"
#include "Sound/SoundManager.h"
#include "View/UI/UINewBee.h"
#include "View/UI/UISelectHeadImg.h"
#include "View/UI/UISetUserNickName.h"
#include "View/Widget/TouchHead.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "View/Widget/WidgetKit.h"

namespace {
constexpr const char* kLayout = "user_head_info.json";
constexpr int kHeadTag = 10;
}  // namespace

UISetUserInfo* UISetUserInfo::create() {
  return engine::finishCreate(new UISetUserInfo(), &UISetUserInfo::init);
}

bool UISetUserInfo::init() {
  if (!engine::ui::Widget::init()) return false;
  setName("UISetUserInfo");
  root_ = widgetkit::loadInto(this, kLayout);
  if (root_ == nullptr) return false;
  headPanel_ = widgetkit::find(root_, "head_panel", "UISetUserInfo");
  changeNameButton_ = widgetkit::find(root_, "change_name_button", "UISetUserInfo");
  openVoiceButton_ = widgetkit::find(root_, "open_voice_button_0", "UISetUserInfo");
  closedVoiceButton_ = widgetkit::find(root_, "closed_voice_button_0", "UISetUserInfo");
  openVoiceLabel_ = widgetkit::find(root_, "voice_open_label_0", "UISetUserInfo");
  closedVoiceLabel_ = widgetkit::find(root_, "voice_closed_label_0", "UISetUserInfo");
  if (changeNameButton_) {
    changeNameButton_->addTouchEventListener(
        [this](engine::Ref* s, TouchEventType t) { onTouchChangeName(s, t); });
  }
  if (Widget* head = widgetkit::find(root_, "change_head_button", "UISetUserInfo")) {
    head->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onTouchChangeHead(s, t); });
  }
  if (Widget* close = widgetkit::find(root_, "close_button", "UISetUserInfo")) {
    close->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onTouchClose(s, t); });
  }
  // Makes one listener per direction: `on` is fixed when the listener is made, so the two buttons
  // share the code yet set opposite states.
  auto voice = [this](bool on) {
    return [this, on](engine::Ref*, TouchEventType type) {
      if (type != TouchEventType::ENDED) return;
      SoundManager::getInstance()->playClickMusic();
      if (on) {
        openMusic();
      } else {
        closeMusic();
      }
    };
  };
  if (openVoiceButton_) openVoiceButton_->addTouchEventListener(voice(true));
  if (closedVoiceButton_) closedVoiceButton_->addTouchEventListener(voice(false));
  // the switch shows what the sound manager has
  if (SoundManager::getInstance()->isMusicOpen()) {
    openMusic();
  } else {
    closeMusic();
  }
  refresh();
  // Comes last, once the button has been looked up and the texts are set. The same button is
  // passed again with 143 when it is tapped.
  UINewBee::getInstance()->doNewbeeFourteen(142, changeNameButton_);
  return true;
}

void UISetUserInfo::refresh() {
  const UserPool* user = UserPool::getInstance();
  // The row of the player's current level; it supplies the experience needed and the hero level
  // limit shown below.
  const UserLvDB level(user->getUserLv());
  auto set = [this](const char* name, const std::string& text) {
    widgetkit::setText(widgetkit::find(root_, name, "UISetUserInfo"), text);
  };
  set("user_name_label", user->nickname);
  set("user_id_label", user->user_name);
  set("vip_level_label", std::to_string(user->vip_level));
  set("user_level_label", std::to_string(user->getUserLv() < 0 ? 0 : user->getUserLv()));
  set("user_exp_label", std::to_string(user->user_exp));
  set("user_exp_up_label", std::to_string(level.getNeedExperience()));
  set("user_level_limit_label", std::to_string(level.getHeroLevel()));
  if (headPanel_) {
    // The picture is found again by its tag and removed first, so repeated refreshes do not stack
    // heads on the panel.
    headPanel_->removeChildByTag(kHeadTag);
    // The pool keeps the avatar as text, which UISelectHeadImg writes with std::to_string; here it
    // is turned back into the id. If no head can be made, the panel stays empty.
    if (TouchHead* head = TouchHead::createHead(JsonHelper::textToInt(user->avatar))) {
      head->setHeadSize(headPanel_->getContentSize());
      headPanel_->addChild(head, 0, kHeadTag);
    }
  }
}

void UISetUserInfo::openMusic() {
  if (openVoiceLabel_) openVoiceLabel_->setVisible(true);
  if (closedVoiceLabel_) closedVoiceLabel_->setVisible(false);
  // The button of the state now in force loses its bright look and the other gains it. Neither is
  // disabled, so tapping the dull one just sets the same state again.
  if (openVoiceButton_) openVoiceButton_->setBright(false);
  if (closedVoiceButton_) closedVoiceButton_->setBright(true);
  SoundManager::getInstance()->openMusic();
}

void UISetUserInfo::closeMusic() {
  if (openVoiceLabel_) openVoiceLabel_->setVisible(false);
  if (closedVoiceLabel_) closedVoiceLabel_->setVisible(true);
  if (openVoiceButton_) openVoiceButton_->setBright(true);
  if (closedVoiceButton_) closedVoiceButton_->setBright(false);
  SoundManager::getInstance()->closeMusic();
}

// The callback may run after this window has closed, since the dialogs' replies arrive later. It
// therefore holds a weak guard, refreshes the head info of GameLayer in either case, and calls
// refresh() only while the guard is alive.
std::function<void()> UISetUserInfo::refresher() {
  std::weak_ptr<const void> guard = owner_.guard();
  return [this, guard] {
    GameLayer::getInstance()->refreshUserHeadInfo();
    if (!guard.expired()) refresh();
  };
}

void UISetUserInfo::onTouchChangeName(engine::Ref*, TouchEventType type) {
  if (type != TouchEventType::ENDED) return;
  SoundManager::getInstance()->playClickMusic();
  UINewBee::getInstance()->doNewbeeFourteen(143, changeNameButton_);
  UIManager::getInstance()->showUIWithMask(UISetUserNickName::create(refresher()), 999, true);
}

void UISetUserInfo::onTouchChangeHead(engine::Ref*, TouchEventType type) {
  if (type != TouchEventType::ENDED) return;
  SoundManager::getInstance()->playClickMusic();
  UISelectHeadImg* chooser = UISelectHeadImg::create(refresher());
  // Without a chooser no mask is put up, which would otherwise cover the screen with nothing on
  // it.
  if (chooser) UIManager::getInstance()->showUI(UIHelper::addUIToMaskNotAnimate(chooser), 999);
}

void UISetUserInfo::onTouchClose(engine::Ref*, TouchEventType type) {
  if (type != TouchEventType::ENDED) return;
  SoundManager::getInstance()->playCancleMusic();
  // Revoked before the animated close begins, so that a late reply from a dialog no longer
  // refreshes a window on its way out.
  owner_.revoke();
  UIManager::getInstance()->closeUIWithMask(this, true);
}
