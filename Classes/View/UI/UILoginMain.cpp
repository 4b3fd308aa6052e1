// Sections: creation and the channel sign-in; the server list; the enter
// screen and the chooser; the update and the game login; the account form.
#include "View/UI/UILoginMain.h"

#include <rapidjson/document.h>

#include <cstdio>

#include "App/GlobalFunc.h"
#include "App/LS.h"
#include "App/Log.h"
#include "App/SceneManager.h"
#include "App/ServerLS.h"
#include "App/TimeDefault.h"
#include "App/UserLS.h"
#include "Data/Pool/JsonHelper.h"
#include "Data/Pool/KQPool.h"
#include "Data/Pool/ServerListPool.h"
#include "Data/Pool/UserPool.h"
#include "Net/Http/NetHttpManager.h"
#include "Net/NetSocket/Actions/AccountActions.h"
#include "Net/NetSocket/Actions/ReplyMembers.h"
#include "Net/NetSocket/LoginActions.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/NetSocket/ReplyStatus.h"
#include "Platform/GameProxy.h"
#include "Platform/KQSDK.h"
#include "Platform/VeltoExitCallBack.h"
#include "Sound/SoundManager.h"
#include "Update/UIUpdate.h"
#include "View/UI/UINewBee.h"
#include "View/UI/UIServerList.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/WidgetKit.h"
#include "engine/base/ProcessReset.h"
#include "engine/base/Ref.h"

namespace {

constexpr const char* kOwner = "UILoginMain";
// Above the background and its buttons: the chooser, then the update.
constexpr int kChooserZ = 10;
constexpr int kUpdateZ = 20;

}  // namespace

// ---- creation and the channel sign-in ---------------------------------------------

VeltoZRUserListener* UILoginMain::getUserListener() {
  static auto* listener = new VeltoZRUserListener(nullptr);  // lives for the process
  return listener;
}

namespace {
// Tests put this state back between two tests (engine/base/ProcessReset.h):
// no login screen is open.
const engine::ProcessReset::Registrar kResetLoginListener("UILoginMain listener",
                                                          engine::ProcessReset::Stage::Windows, [] {
                                                            UILoginMain::getUserListener()->setLoginScreen(
                                                                nullptr);
                                                          });
}  // namespace

UILoginMain* UILoginMain::create() { return engine::finishCreate(new UILoginMain(), &UILoginMain::init); }

UILoginMain::~UILoginMain() {
  VeltoZRUserListener* listener = getUserListener();
  if (listener->getLoginScreen() == this) listener->setLoginScreen(nullptr);
}

void UILoginMain::onExit() {
  engine::ui::Widget::onExit();
  callbacks_.revoke();
  VeltoZRUserListener* listener = getUserListener();
  if (listener->getLoginScreen() == this) listener->setLoginScreen(nullptr);
  // The updater goes with its screen, which cancels a download.
  if (engine::Node* update = getChildByName("UIUpdate")) update->removeFromParent();
}

bool UILoginMain::init() {
  if (!engine::ui::Widget::init()) return false;
  setName(kOwner);
  setAnchorPoint(engine::Vec2(0, 0));  // a full-screen window from the origin
  background_ = widgetkit::load("landing_bg.json");
  if (background_ == nullptr) return false;
  addChild(background_);
  setContentSize(background_->getContentSize());
  serverPanel_ = widgetkit::find(background_, "click_server_pin_panel", kOwner);
  widgetkit::setText(widgetkit::find(background_, "version_label", kOwner), GlobalFunc::getGameVersion());
  ShowKQOther();
  registerExitGame();
  return true;
}

void UILoginMain::ShowKQOther() {
  userName_ = UserLS::getInstance()->getUserName();
  Log::autoLog("android strName:%s", userName_.c_str());
  setUserKQListener();
  GameProxy::getInstance()->Login(kLoginParams);

  engine::ui::Widget* buttons = widgetkit::load("landing_button.json");
  if (buttons == nullptr) return;
  background_->addChild(buttons);
  channelLabel_ = widgetkit::find(buttons, "Label_2", kOwner);
  backButton_ = widgetkit::find(buttons, "Button_back", kOwner);
  if (channelLabel_ != nullptr) channelLabel_->setVisible(false);
  if (backButton_ == nullptr) return;
  backButton_->setVisible(false);
  widgetkit::onTouchEnded(backButton_, [this] {
    if (signingOut_) return;
    signingOut_ = true;  // the SDK answers with a fresh login scene
    SoundManager::getInstance()->playClickMusic();
    GameProxy::getInstance()->Logout(kLogoutParams);
  });
}

void UILoginMain::setUserKQListener() {
  VeltoZRUserListener* listener = getUserListener();
  listener->setLoginScreen(this);
  GameProxy::getInstance()->SetUserListener(listener);
}

void UILoginMain::KQLoginSuccess() {
  Log::autoLog("UILoginMain::KQLoginSuccess");
  // The player who just signed in: their last server and, after the game
  // login, their settings (the saved name may be another player's).
  const std::string& sdkUser = KQPool::getInstance()->sdkUserId;
  if (!sdkUser.empty()) userName_ = sdkUser;
  UserPool::getInstance()->user_name = userName_;
  serverListRetries_ = 0;  // a new sign-in starts the tries afresh
  requestServerList();
  if (backButton_ != nullptr) backButton_->setVisible(true);
  if (channelLabel_ != nullptr) {
    widgetkit::setText(channelLabel_, GameProxy::getInstance()->GetChannelLabel());
    channelLabel_->setVisible(true);
  }
}

void UILoginMain::registerExitGame() { VeltoExitCallBack::registerExitKeys(this); }

// ---- the server list ----------------------------------------------------------------

void UILoginMain::requestServerList() {
  if (serverListPending_) return;  // one list request at a time
  serverListPending_ = true;
  std::weak_ptr<const void> guard = callbacks_.guard();
  NetHttpManager::getInstance()->doGetServerList([this, guard](int httpStatus, const std::string& body) {
    if (guard.expired()) {
      Log::autoLog("UILoginMain: the server list came after the login screen closed; dropped");
      return;
    }
    onFinishGetServerList(httpStatus, body);
  });
}

void UILoginMain::retryServerList(const char* lastTip) {
  // Both kinds of failure count against the one budget of repeats.
  if (serverListRetries_ < kMaxServerListRetries) {
    ++serverListRetries_;
    requestServerList();
  } else {
    MsgTips::getInstance()->showMsgTips(lastTip);
  }
}

void UILoginMain::onFinishGetServerList(int httpStatus, const std::string& body) {
  Log::autoLog("onFinishGetServerList");
  serverListPending_ = false;
  if (httpStatus != 200) {
    Log::autoLog("刷新服务器列表失败, 状态码:%d", httpStatus);
    retryServerList(kNetworkErrorTip);
    return;
  }
  rapidjson::Document reply;
  reply.Parse<rapidjson::kParseIterativeFlag>(body.c_str(), body.size());
  const int status = reply.HasParseError() ? -1 : ReplyMembers::intMember(reply, "status");
  if (status != 0) {
    Log::autoLog("刷新服务器列表失败,重新连接次数:%d", serverListRetries_);
    retryServerList(kServerListErrorTip);
    return;
  }
  Log::autoLog("onFinishGetServerList success");
  // The new list replaces the old one whole: a server that left the list
  // must not stay selectable.
  ServerListPool::getInstance()->clear();
  const int stored = JsonHelper::getInstance()->parseServerList(reply);
  Log::autoLog("UILoginMain: %d game server(s) listed", stored);
  showEnterGameUI();
}

// ---- the enter screen and the chooser --------------------------------------------

bool UILoginMain::loadServerPanel() {
  if (clickServer_ != nullptr) return true;
  if (serverPanel_ == nullptr) return false;
  clickServer_ = widgetkit::load("click_server.json");
  if (clickServer_ == nullptr) return false;
  serverPanel_->addChild(clickServer_);
  serverNameLabel_ = widgetkit::find(clickServer_, "server_name_label", kOwner);
  widgetkit::onTouchEnded(widgetkit::find(clickServer_, "Button_13", kOwner),
                          [this] { onTouchServerListBtn(); });
  widgetkit::onTouchEnded(widgetkit::find(clickServer_, "go_game_button", kOwner),
                          [this] { onTouchEnterGameBtn(); });
  return true;
}

void UILoginMain::showEnterGameUI() {
  if (!loadServerPanel()) {
    Log::autoLog("UILoginMain: no server panel; the player cannot enter");
    return;
  }
  serverPanel_->setVisible(true);
  widgetkit::setText(serverNameLabel_, "");
  chosenServerKey_ = -1;
  const ServerListPool* servers = ServerListPool::getInstance();
  int key = ServerLS::getLastLoginServerID(userName_);
  if (key == -1 || servers->getServer(key) == nullptr) key = servers->getLatestServerID();
  setLoginServerInfo(key);
}

void UILoginMain::setLoginServerInfo(int serverKey) {
  if (serverKey == -1) return;
  const ServerListModel* server = ServerListPool::getInstance()->getServer(serverKey);
  if (server == nullptr) {
    Log::autoLog("UILoginMain: no listed server %d; the choice stays", serverKey);
    return;
  }
  char name[256];
  std::snprintf(name, sizeof name, "%d %s", serverKey, server->server_name.c_str());
  widgetkit::setText(serverNameLabel_, name);
  chosenServerKey_ = serverKey;
  NetManager::getInstance()->setServerPort(server->server_port);
  NetManager::getInstance()->setServerHost(server->server_address);
}

void UILoginMain::onTouchServerListBtn() {
  if (entering_) return;
  SoundManager::getInstance()->playClickMusic();
  if (getChildByName("UIServerList") != nullptr) return;  // open already
  UIServerList* chooser = UIServerList::create(this);
  if (chooser == nullptr) {
    Log::autoLog("UILoginMain: the server chooser could not be opened");
    return;
  }
  addChild(chooser, kChooserZ);
}

void UILoginMain::onTouchEnterGameBtn() {
  if (entering_) return;
  SoundManager::getInstance()->playClickMusic();
  if (chosenServerKey_ == -1) {
    MsgTips::getInstance()->showMsgTips(kChooseServerTip);
    return;
  }
  showLoadingUI();
}

// ---- the update and the game login ------------------------------------------------

void UILoginMain::showLoadingUI() {
  entering_ = true;
  if (serverPanel_ != nullptr) serverPanel_->setVisible(false);
  UIUpdate* update = UIUpdate::create();
  if (update == nullptr) {
    // The update is content on top of what is packaged: without its screen
    // the packaged content is played.
    Log::autoLog("UILoginMain: no update screen; logging in with the content at hand");
    doSocketLogin();
    return;
  }
  update->setDelegate(this);
  addChild(update, kUpdateZ);
}

void UILoginMain::doSocketLogin() {
  if (loginPending_) return;
  const KQPool* kq = KQPool::getInstance();
  if (kq->sdkUserId.empty()) {
    Log::autoLog("UILoginMain::doSocketLogin: nobody is signed in to the channel");
    onSocketLoginRefused(ReplyStatus::kBadCredentials);
    return;
  }
  loginPending_ = true;
  userName_ = kq->sdkUserId;
  UserLS::getInstance()->saveUserName(userName_);
  // Account settings from here on are this player's.
  LS::getInstance()->prefix = userName_;
  UserPool::getInstance()->user_name = userName_;
  NetTarvinCheckLogin login;
  login.addCallFunc([this] { onFinishSocketLogin(); }, callbacks_.guard());
  login.addFailedCallFunc(
      [this](int status, const std::string&) {
        onSocketLoginRefused(status);
        return false;  // the standard tip (and, for a dead session, the login scene)
      },
      callbacks_.guard());
  login.doTarvinCheckLogin(kq->sdkUserId, kq->channelId, kq->token, kq->productCode);
}

void UILoginMain::onSocketLoginRefused(int status) {
  Log::autoLog("UILoginMain: the game server refused the login (status %d)", status);
  loginPending_ = false;
  entering_ = false;
  if (engine::Node* update = getChildByName("UIUpdate")) {
    // It may be the caller (doSocketLogin from its frame): it goes at the
    // end of the frame.
    update->retain();
    update->autorelease();
    update->removeFromParent();
  }
  if (serverPanel_ != nullptr && clickServer_ != nullptr) serverPanel_->setVisible(true);
}

void UILoginMain::onFinishSocketLogin() {
  engine::RefPtr<UILoginMain> self(this);  // the city replaces this screen's scene
  Log::autoLog("UILoginMain::onFinishSocketLogin server %d", chosenServerKey_);
  ServerLS::saveLoginServerID(userName_, chosenServerKey_);
  getNewbeeHero();
  KQSDK::getInstance()->setKQSeverUserInfo("enterServer");
  TimeDefault::getInstance()->initTime();
  goMainScene();
}

void UILoginMain::getNewbeeHero() {
  if (UINewBee::getInstance()->getNewbeeStage() != 1) return;
  NetUserGuide guide;
  // Done before (a login at stage 1 again): nothing for the player to see.
  guide.addFailedCallFunc([](int status, const std::string&) {
    if (status != ReplyStatus::kGuideDone) return false;
    Log::autoLog("UILoginMain: the guide's first stage was completed before");
    return true;
  });
  guide.doFinishGuide();
}

void UILoginMain::goMainScene() { SceneManager::getInstance()->goMainScene(); }

// ---- the account form ---------------------------------------------------------------

void UILoginMain::readDefaultNameAndPwd() {
  userName_ = UserLS::getInstance()->getUserName();
  password_ = UserLS::getInstance()->getUserPassword();
  GlobalFunc::trimString(userName_, 0);
  GlobalFunc::trimString(password_, 0);
  Log::autoLog("UILoginMain::readDefaultNameAndPwd name:%s", userName_.c_str());
}

void UILoginMain::showLoginMain() {
  readDefaultNameAndPwd();
  // FIXME: the account form (name and password entry, registration) has no
  // layout yet; the login flow signs in through the channel SDK instead.
  Log::autoLog("UILoginMain: no account form in this client; the channel sign-in is used");
}

void UILoginMain::doHttpLogin(const std::string& name, const std::string&) {
  // FIXME: the account form's password login (NetHttpManager::doLogin, the
  // sign kept in UserPool) waits for that form.
  Log::autoLog("UILoginMain::doHttpLogin %s: no account form in this client", name.c_str());
}
