/*
 * Plays the part of a channel SDK with one worker thread and a task queue. The public calls read
 * settings and credentials on the main thread, copy what they need into a task and return; the
 * worker runs the tasks one by one, so answers come in the order of the calls. A sign-in task
 * talks to the account service and ends in one entry-point call, or in none when cancelled. The
 * queue and the stop flag are shared under mutex_, while cancelled_ is atomic so that a running
 * request can see it without the lock.
 */
#include "Platform/DesktopGameProxy.h"

#include <json/value.h>

#include <utility>

#include "App/CredentialStore.h"
#include "App/Hex.h"
#include "App/Log.h"
#include "Net/Http/AccountProtocol.h"
#include "Net/Http/NetHttpManager.h"
#include "Platform/ChannelEntry.h"
#include "engine/base/JsonText.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/UserDefault.h"

using engine::network::HttpClient;
using engine::network::HttpMethod;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

namespace {

// Separates a missing answer from the statuses of the service, so that signIn() can word the two
// failures differently.
constexpr int kNoAnswer = -1;

// One call to the account service: its "status", or kNoAnswer (logged) when
// nothing readable came back.
int callService(const HttpRequest& request, const char* what, Json::Value* reply) {
  const HttpResponse response = HttpClient::getInstance()->sendImmediate(request);
  std::string error;
  // The checks run in this order because each relies on the one before: the body must parse before
  // its type is known, and must be an object before "status" is looked up.
  if (response.body.empty() || !engine::json::parse(response.body, reply, &error) || !reply->isObject() ||
      !(*reply)["status"].isInt()) {
    Log::autoLog("DesktopGameProxy: %s: no readable answer (HTTP %ld%s%s)", what, response.responseCode,
                 error.empty() ? "" : ", ", error.c_str());
    return kNoAnswer;
  }
  return (*reply)["status"].asInt();
}

// A missing key, a value of another type and a non-object parent all give an empty string, so the
// caller needs only one emptiness test.
std::string text(const Json::Value& object, const char* key) {
  if (!object.isObject()) return std::string();
  const Json::Value& v = object[key];
  return v.isString() ? v.asString() : std::string();
}

}  // namespace

// The thread starts running at once, which is sound because worker_ is the last member declared:
// the mutex, the queue and the flags are already constructed.
DesktopGameProxy::DesktopGameProxy() : worker_([this] { run(); }) {}

DesktopGameProxy::~DesktopGameProxy() {
  // Set before the join so that a request in progress can stop early, which shortens the wait
  // below.
  cancelled_.store(true);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Changed under the lock, or the worker could test its condition, miss the change and then
    // sleep through the notification.
    stopping_ = true;
  }
  wake_.notify_all();
  // The tasks use members of this object, so the thread must have ended before these are
  // destroyed.
  worker_.join();
}

void DesktopGameProxy::post(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  // Notified after the lock is released, so the woken worker does not at once block on the mutex.
  wake_.notify_one();
}

void DesktopGameProxy::run() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      // Tested before the queue is read, so tasks still waiting at shutdown are dropped, not run.
      if (stopping_) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Runs without the lock; otherwise a slow HTTP call would block the main thread in post().
    task();
  }
}

// Gathers everything the sign-in needs into a SignIn value here, so the worker never touches the
// settings or the credential store.
void DesktopGameProxy::Login(const char* customParams) {
  const std::string params = customParams ? customParams : "";
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  SignIn request;
  request.baseUrl = NetHttpManager::getInstance()->getBaseUrl();
  request.deviceId = NetHttpManager::getInstance()->getDeviceId();
  request.userName = settings->getStringForKey(kUserNameSetting);
  request.guest = settings->getBoolForKey(kGuestSetting, false);
  if (request.userName.empty()) {
    // First sign-in on this device: a guest account of our own.
    request.userName = "guest" + Hex::random(6);
    request.password = Hex::random(16);
    request.guest = true;
    // The name is "guest" with 5 letters plus two hex digits for each of 6 random bytes, 5 + 12 =
    // 17; any other length means the random part is not complete. The password is stored before
    // the name: if saving fails, the name setting stays empty and the next Login() starts again
    // with a new account.
    if (request.userName.size() != 17 || request.password.empty() ||
        !CredentialStore::getInstance()->save(kPasswordKey, request.password)) {
      Log::autoLog("DesktopGameProxy: cannot make a guest account");
      // Posted, not called directly, so that this failure also arrives from the worker thread and
      // after Login() has returned.
      post([params] { ChannelEntry::onLoginFailed("no guest account could be made", params); });
      return;
    }
    settings->setStringForKey(kUserNameSetting, request.userName);
    settings->setBoolForKey(kGuestSetting, true);
    settings->flush();
    Log::autoLog("DesktopGameProxy: new guest account %s", request.userName.c_str());
  } else {
    request.password = CredentialStore::getInstance()->load(kPasswordKey);
  }
  // Capturing this is needed for cancelled_ and is valid because the destructor joins the worker
  // before the members go.
  post([this, request, params] { signIn(request, params, &cancelled_); });
}

// Static, so it can reach no members: its whole input is the copied request and the cancel flag.
void DesktopGameProxy::signIn(const SignIn& request, const std::string& customParams,
                              const std::atomic<bool>* cancelled) {
  const std::string device = std::to_string(request.deviceId);
  HttpRequest login;
  login.cancel = cancelled;
  login.method = HttpMethod::Post;
  login.url = request.baseUrl + AccountProtocol::kChannelLoginPath;
  login.headers.push_back("Content-Type: application/x-www-form-urlencoded");
  login.maxBodyBytes = NetHttpManager::kMaxReplyBytes;
  login.body = NetHttpManager::buildQuery({{AccountProtocol::kUserName, request.userName, false},
                                           {AccountProtocol::kPassword, request.password, true},
                                           {AccountProtocol::kDeviceId, device, false}},
                                          NetHttpManager::QueryUse::Request);
  Json::Value reply;
  int status = callService(login, "sign-in", &reply);
  // Only guest accounts are registered on this status; for a named user a wrong password is simply
  // reported as a refusal.
  if (status == AccountProtocol::kWrongPassword && request.guest) {
    // A guest account the service does not know (a new service, or the
    // first registration never arrived): register it, then sign in again.
    HttpRequest registration;
    registration.cancel = cancelled;
    registration.maxBodyBytes = NetHttpManager::kMaxReplyBytes;
    registration.url =
        request.baseUrl + AccountProtocol::kRegisterPath + "?" +
        NetHttpManager::buildQuery(
            {{AccountProtocol::kUserName, request.userName, false},
             {AccountProtocol::kPassword, request.password, true},
             {AccountProtocol::kDeviceId, device, false},
             {AccountProtocol::kSign, AccountProtocol::sign(request.userName, request.password), true}},
            NetHttpManager::QueryUse::Request);
    Json::Value registered;
    const int registerStatus = callService(registration, "guest registration", &registered);
    Log::autoLog("DesktopGameProxy: guest registration of %s: status %d", request.userName.c_str(),
                 registerStatus);
    // Repeats the same login request and overwrites reply. If the registration fails, status keeps
    // the wrong-password value of the first attempt, and that is the number the player's failure
    // reason carries.
    if (registerStatus == AccountProtocol::kOk) status = callService(login, "sign-in", &reply);
  }
  // Comes before the failure branch, because a cancelled request may look like a missing answer
  // and would otherwise be reported as a failed login.
  if (cancelled->load()) {
    Log::autoLog("DesktopGameProxy: the sign-in was cancelled");
    return;
  }
  if (status != AccountProtocol::kOk) {
    const std::string reason = status == kNoAnswer ? "the account service did not answer"
                                                   : "the account service refused the sign-in (status " +
                                                         std::to_string(status) + ")";
    ChannelEntry::onLoginFailed(reason, customParams);
    return;
  }
  // Without a "result" member this is a null value, for which text() returns empty strings, so the
  // check below catches it.
  const Json::Value& result = reply["result"];
  ZRUser user;
  user.userId = text(result, AccountProtocol::kChannelUserId);
  user.userName = text(result, AccountProtocol::kChannelUserName);
  user.token = text(result, AccountProtocol::kChannelToken);
  user.channelId = text(result, AccountProtocol::kChannelId);
  user.productCode = text(result, AccountProtocol::kChannelProductCode);
  user.channelUserId = text(result, AccountProtocol::kChannelChannelUserId);
  user.channelLabel = text(result, AccountProtocol::kChannelLabel);
  // These three are required; the name, product code, channel user id and label may be empty.
  if (user.userId.empty() || user.token.empty() || user.channelId.empty()) {
    Log::autoLog("DesktopGameProxy: the sign-in reply lacks the user id, token or channel");
    ChannelEntry::onLoginFailed("the account service's reply is incomplete", customParams);
    return;
  }
  ChannelEntry::onLoginSuccess(user, customParams);
}

// Makes no service call. With a single worker, the answer waits until a sign-in queued earlier has
// finished.
void DesktopGameProxy::Logout(const char* customParams) {
  const std::string params = customParams ? customParams : "";
  post([params] { ChannelEntry::onLogout(params); });
}

void DesktopGameProxy::startExit() {
  // Read here on the main thread; the task carries only the resulting bool.
  const bool sdkDialog = engine::UserDefault::getInstance()->getBoolForKey(kExitDialogSetting, false);
  post([sdkDialog] {
    if (sdkDialog) {
      ChannelEntry::onExitGame();
    } else {
      ChannelEntry::onNoExitDialog();
    }
  });
}

void DesktopGameProxy::SetExtRoleData(const char* json) {
  // Needs no lock, since the worker does not use this list. A null report is kept as an empty
  // string, so it still counts as one entry.
  roleReports_.push_back(json ? json : "");
  Log::autoLog("DesktopGameProxy: role report of %zu bytes", roleReports_.back().size());
}

// Comes from the local settings and is independent of the channelLabel in the sign-in reply, so
// the two can differ.
std::string DesktopGameProxy::GetChannelLabel() {
  return engine::UserDefault::getInstance()->getStringForKey(kChannelLabelSetting, "desktop");
}
