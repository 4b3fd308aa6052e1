/*
 * Puts the listed servers on a fixed set of buttons and reports the one tapped. The init step
 * hides the numbered buttons and sets their listeners; showLastLogin and showServerList then use
 * fill to show a button and store the server's key as its tag. A tap reads that tag back, hands it
 * to the delegate and closes the chooser.
 */
#include "View/UI/UIServerList.h"

#include <cstdio>
#include <string>

#include "App/Log.h"
#include "App/ServerLS.h"
#include "Data/Pool/ServerListPool.h"
#include "Data/Pool/UserPool.h"
#include "Sound/SoundManager.h"
#include "View/UI/UILoginDelegate.h"
#include "View/Widget/WidgetKit.h"
#include "engine/base/Ref.h"

namespace {

constexpr const char* kLayout = "server_list.json";
constexpr const char* kOwner = "UIServerList";

// What a server button shows: "<key> <name>" and the status text.
void fill(engine::ui::Widget* button, const ServerListModel& server) {
  // A server with key 3 and the name "Aurora" shows as "3 Aurora". A text that does not fit the
  // 256 bytes is cut, and snprintf still terminates it.
  char name[256];
  std::snprintf(name, sizeof name, "%d %s", server.key, server.server_name.c_str());
  widgetkit::setText(widgetkit::find(button, "server_name_label", kOwner), name);
  widgetkit::setText(widgetkit::find(button, "info_label", kOwner), server.status);
  button->setTag(server.key);
  button->setVisible(true);
}

}  // namespace

UIServerList* UIServerList::create(UILoginDelegate* delegate) {
  return engine::finishCreate(new UIServerList(delegate), &UIServerList::init);
}

bool UIServerList::init() {
  if (!engine::ui::Widget::init()) return false;
  setName(kOwner);
  setAnchorPoint(engine::Vec2(0, 0));  // covers the login screen from its origin
  engine::ui::Widget* root = widgetkit::load(kLayout);
  if (root == nullptr) return false;
  addChild(root);
  setContentSize(root->getContentSize());

  topPanel_ = widgetkit::find(root, "top_panel", kOwner);
  serverList_ = widgetkit::find(root, "server_list", kOwner);
  serverPanel_ = widgetkit::find(root, "server_panel", kOwner);
  if (serverPanel_ != nullptr) serverPanel_->setVisible(false);
  for (int i = 0; i < kButtonCount; ++i) {
    engine::ui::Widget* button =
        widgetkit::find(serverList_, std::to_string(i + 1) + "_server_button", kOwner);
    buttons_[i] = button;
    if (button == nullptr) continue;
    // Hidden until fill shows it, so buttons left without a server stay out of sight.
    button->setVisible(false);
    widgetkit::onTouchEnded(button, [this, button] { onTouchServerBtn(button); });
  }
  topButton_ = widgetkit::find(topPanel_, "top_button", kOwner);
  widgetkit::onTouchEnded(topButton_, [this] { onTouchServerBtn(topButton_); });
  widgetkit::onTouchEnded(widgetkit::find(root, "close_button", kOwner), [this] {
    SoundManager::getInstance()->playReturnMusic();
    close();
  });
  showLastLogin();
  showServerList();
  return true;
}

void UIServerList::showLastLogin() {
  if (topButton_ == nullptr) return;
  const int key = ServerLS::getLastLoginServerID(UserPool::getInstance()->user_name);
  // A key of -1 stands for no earlier login. A key the pool no longer lists gives null as well,
  // and both cases hide the button.
  const ServerListModel* server = key == -1 ? nullptr : ServerListPool::getInstance()->getServer(key);
  if (server == nullptr) {
    topButton_->setVisible(false);
    return;
  }
  fill(topButton_, *server);
}

void UIServerList::showServerList() {
  int filled = 0;
  // The pool's map is ordered by key.
  for (const auto& entry : ServerListPool::getInstance()->getAll()) {
    if (filled == kButtonCount) break;
    // The index moves on even where the button is missing from the layout, so the servers after it
    // keep their places.
    engine::ui::Widget* button = buttons_[filled++];
    if (button != nullptr) fill(button, *entry.second);
  }
  const size_t listed = ServerListPool::getInstance()->getAll().size();
  if (listed > static_cast<size_t>(kButtonCount)) {
    Log::autoLog("UIServerList: %zu servers listed, the first %d are shown", listed, kButtonCount);
  }
}

void UIServerList::onTouchServerBtn(engine::ui::Widget* button) {
  SoundManager::getInstance()->playClickMusic();
  engine::RefPtr<UIServerList> self(this);  // closing drops the last reference
  // Done before close(), while the button is still attached. The reference held above also covers
  // a delegate that takes the chooser away itself.
  if (delegate_ != nullptr) delegate_->setLoginServerInfo(button->getTag());
  close();
}

void UIServerList::close() {
  // A chooser that is already off its parent is left alone, so a second close does nothing.
  if (getParent() != nullptr) removeFromParent();
}
