/*
 * Turns reply texts from worker threads into handler calls on the main thread. A worker parses and
 * checks its text in activeHanlder and leaves the document in pending_, the state both threads
 * touch. Once per frame update empties pending_, ends the request's overlay and in-flight mark,
 * runs the handler or the error path for each reply, and then lets the transport start its next
 * request. The uses of handlers_ take no lock, so they belong on the main thread.
 */
#include "Net/NetSocket/NetHandlerManager.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "App/Log.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/NetSocket/NetMask.h"
#include "Net/NetSocket/NetUi.h"
#include "Net/NetSocket/RegisterHandler.h"
#include "Net/NetSocket/ReplyStatus.h"
#include "Net/NetSocket/SessionManager.h"
#include "engine/base/ProcessReset.h"
#include "engine/base/Utf8.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

// Guards pending_ alone. It is held just long enough to add, swap, clear or count, so parsing on a
// worker and handler code on the main thread run outside it.
std::mutex g_netHandlerLock;

// A reply parsed once on the worker: routing and applying read the same
// document (the text is never parsed a second time).
struct NetHandlerManager::PendingReply {
  rapidjson::Document document;
  // With a null allocator the document creates its own, so its values and strings live as long as
  // this object. The capacity is a starting size: the parse stack grows when a reply needs more.
  PendingReply() : document(nullptr, kParseStackCapacity) {}
};

NetHandlerManager* NetHandlerManager::getInstance() {
  // Keeps its first reference for the process: never released.
  static NetHandlerManager* instance = [] {
    // These steps use m directly: a call to getInstance from inside this initializer would
    // re-enter a static that is not finished yet.
    auto* m = new NetHandlerManager();
    m->init();
    m->scheduleOnEngine();
    return m;
  }();
  return instance;
}

NetHandlerManager::NetHandlerManager() = default;

void NetHandlerManager::scheduleOnEngine() {
  engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false);
}

void NetHandlerManager::reset() {
  {
    std::lock_guard<std::mutex> lock(g_netHandlerLock);
    pending_.clear();
  }
  // Deletes the handlers, so pointers obtained earlier from getHandler must not be used after
  // this.
  handlers_.clear();
  scheduleOnEngine();
}

void NetHandlerManager::registerHandler() {
  RegisterHandler::registerNetHandler(this);
  // Handlers without the per-frame dispatch would never be called: a
  // director that was reset since (tests, a restart) has lost the schedule.
  scheduleOnEngine();
}

void NetHandlerManager::addHandler(NetHandler* handler) {
  // Ownership is taken before the checks, so the early return for an empty name deletes the
  // handler too. Replacing an entry below deletes the previous handler and with it the callbacks
  // it still held.
  std::unique_ptr<NetHandler> owned(handler);
  if (!owned) return;
  std::string name = owned->getName();
  if (name.empty()) {
    Log::autoLog("NetHandlerManager: a handler without a name is not registered");
    return;
  }
  handlers_[name] = std::move(owned);
}

NetHandler* NetHandlerManager::getHandler(const std::string& name) const {
  auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : it->second.get();
}

namespace {

// The reader checks the text's bytes, not what a "\\u" escape decodes to:
// a lone low surrogate ("\\udc00") decodes to bytes that are no UTF-8
// (0xED 0xB0..0xBF ...). Walks the tree without recursion (any depth).
bool stringsAreUtf8(const rapidjson::Value& root) {
  // Raw bytes were already validated by the parser, so only a decoded escape can be bad.
  // Surrogates U+D800 to U+DFFF encode with lead byte 0xED, which makes memchr a cheap filter: a
  // string without that byte passes at once. Valid characters can start with it as well (U+D55C is
  // ED 95 9C), so a hit leads to the full check instead of a refusal.
  auto valid = [](const rapidjson::Value& v) {
    const char* s = v.GetString();
    const size_t n = v.GetStringLength();
    return std::memchr(s, 0xED, n) == nullptr || engine::utf8::isValid(std::string_view(s, n));
  };
  std::vector<const rapidjson::Value*> open{&root};
  while (!open.empty()) {
    const rapidjson::Value* v = open.back();
    open.pop_back();
    if (v->IsString() && !valid(*v)) return false;
    if (v->IsArray()) {
      for (const auto& item : v->GetArray()) open.push_back(&item);
    } else if (v->IsObject()) {
      for (const auto& member : v->GetObject()) {
        // Member names can hold the same escapes as values, and they are not pushed on the stack,
        // so they are checked here.
        if (!valid(member.name)) return false;
        open.push_back(&member.value);
      }
    }
  }
  return true;
}

}  // namespace

bool NetHandlerManager::parseReplyText(const char* text, rapidjson::Document* doc) {
  // Iterative parsing: nesting depth cannot exhaust the worker's stack;
  // strings must be valid UTF-8 (a reply is shown and stored as text). The
  // length bounds the read: validating a character cut short by the end of
  // the text would otherwise read past its terminating NUL.
  doc->Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text, std::strlen(text));
  if (doc->HasParseError()) {
    Log::autoLog("NetHandlerManager: the reply is not valid JSON (%s at offset %zu)",
                 rapidjson::GetParseError_En(doc->GetParseError()), doc->GetErrorOffset());
    return false;
  }
  if (!stringsAreUtf8(*doc)) {
    Log::autoLog(
        "NetHandlerManager: the reply is not valid JSON (a string escapes half of a surrogate pair)");
    return false;
  }
  return true;
}

void NetHandlerManager::activeHanlder(const char* text) {
  auto reply = std::make_unique<PendingReply>();
  rapidjson::Document& doc = reply->document;
  // FindMember needs an object, so a top-level array or number is refused here first. When usable
  // is false, the test below stops before it reads the unset iterator.
  const bool usable = text != nullptr && parseReplyText(text, &doc) && doc.IsObject();
  rapidjson::Value::ConstMemberIterator action;
  if (usable) action = doc.FindMember("action");
  if (!usable || action == doc.MemberEnd() || !action->value.IsString()) {
    Log::autoLog("receive data is null or action data is null!");
    return;
  }
  std::string name(action->value.GetString(), action->value.GetStringLength());
  std::lock_guard<std::mutex> lock(g_netHandlerLock);
  // One reply per action until the next frame: a later one is dropped.
  if (pending_.count(name) != 0) {
    Log::autoLog("NetHandlerManager: a reply for %s is already waiting; this one is dropped", name.c_str());
    return;
  }
  pending_.emplace(std::move(name), std::move(reply));
}

size_t NetHandlerManager::pendingReplyCount() const {
  std::lock_guard<std::mutex> lock(g_netHandlerLock);
  return pending_.size();
}

namespace {

int readStatus(const rapidjson::Value& doc, const std::string& action) {
  auto it = doc.FindMember("status");
  if (it == doc.MemberEnd() || it->value.IsNull()) return 0;
  // IsInt looks at the JSON type and the range: 5 is accepted, while "5", 5.0 and 5000000000 are
  // logged and read as 0. A missing or null status gives 0 without a log line.
  if (!it->value.IsInt()) {
    Log::autoLog("NetHandlerManager: reply %s has a \"status\" that is not an integer; read as 0",
                 action.c_str());
    return 0;
  }
  return it->value.GetInt();
}

std::string readString(const rapidjson::Value& object, const char* key) {
  if (!object.IsObject()) return std::string();
  auto it = object.FindMember(key);
  if (it == object.MemberEnd() || !it->value.IsString()) return std::string();
  return std::string(it->value.GetString(), it->value.GetStringLength());
}

}  // namespace

void NetHandlerManager::update(float) {
  std::map<std::string, std::unique_ptr<PendingReply>> replies;
  {
    std::lock_guard<std::mutex> lock(g_netHandlerLock);
    // Swapping empties pending_ in one short step, so handlers run without the lock. A reply that
    // arrives while they run lands in the fresh map and waits for the next frame, even if its
    // action is in this batch.
    replies.swap(pending_);
  }
  static const rapidjson::Value kNull;
  for (auto& [action, reply] : replies) {
    const rapidjson::Document& doc = reply->document;
    const int status = readStatus(doc, action);
    auto resultIt = doc.FindMember("result");
    // Both branches are const lvalues, so the reference points into the document or at kNull
    // without a copy. It is valid during this iteration; a callback that needs the data later must
    // copy it.
    const rapidjson::Value& result =
        resultIt != doc.MemberEnd() && resultIt->value.IsObject() ? resultIt->value : kNull;
    const std::string message = readString(doc, "message");
    SessionManager::getInstance()->setSessionID(readString(result, "sessionid"));
    // Overlay and in-flight mark are ended before the handler runs, so an overlay that a callback
    // puts up for a new request is not taken down by the reply that triggered it.
    NetMask::getInstance()->removeMask();
    NetManager::getInstance()->onRequestFinish();

    // This pointer is used again after execute, so neither execute nor a callback may replace this
    // handler or call reset.
    NetHandler* handler = getHandler(action);
    if (handler == nullptr) {
      Log::autoLog("NetHandlerManager: no handler for %s; reply dropped", action.c_str());
      continue;
    }
    if (status != ReplyStatus::kOk) {
      // An installed failure callback that returns true suppresses the general tip. Otherwise
      // printErrLog shows it, and only for kBadSession does its true result clear the session and
      // lead to the login scene.
      if (!handler->execFailedCallFunc(status, message) && printErrLog(status)) {
        SessionManager::getInstance()->clear();
        if (NetUiDelegate* ui = NetUi::getDelegate()) ui->goLoginScene();
      }
      Log::autoLog("server error:%s", message.c_str());
      continue;
    }
    if (handler->execute(action, ReplyStatus::kOk, result, message)) {
      handler->execCallFunc(action, ReplyStatus::kOk, result, message);
    }
  }
  // Runs every frame, with or without replies, since this is also what starts the first request
  // put into an idle queue.
  NetManager::getInstance()->sendRequestOneByOne();
}

// Returns string literals, which the caller must not free. A status without a case of its own gets
// the default text.
const char* NetHandlerManager::errorTipText(int status) {
  switch (status) {
    case ReplyStatus::kRefused:
      return "主人我又调皮了～";
    case ReplyStatus::kBadName:
      return "用户名重复或字符长度错误";
    case ReplyStatus::kBadCredentials:
      return "用户名或密码错误";
    case ReplyStatus::kBadSession:
      return "程序异常，请重新登录";
    case ReplyStatus::kLocked:
      return "账号已锁定，请联系管理员";
    case ReplyStatus::kBadNickname:
      return "昵称非法或长度错误";
    case ReplyStatus::kGuideDone:
      return "新手引导已完成";
    case ReplyStatus::kNicknameTaken:
      return "昵称重复";
    default:
      return "未知错误";
  }
}

bool NetHandlerManager::printErrLog(int status) {
  const char* tip = errorTipText(status);
  if (NetUiDelegate* ui = NetUi::getDelegate()) {
    ui->showMsgTips(tip);
  } else {
    Log::autoLog("NetHandlerManager: tip \"%s\" (no window manager to show it)", tip);
  }
  return status == ReplyStatus::kBadSession;
}

// Handlers stay registered and waiting replies stay in pending_. Such a reply is still applied,
// but finds no callback; if its status is an error, it takes the general tip path.
void NetHandlerManager::clearAllCallbacks() {
  for (auto& entry : handlers_) entry.second->clearCallbacks();
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
// The lambda runs at a reset, not during static initialization, so the engine is not touched while
// globals are being built.
const engine::ProcessReset::Registrar kResetNetHandlerManager("NetHandlerManager",
                                                              engine::ProcessReset::Stage::Dispatch, [] {
                                                                NetHandlerManager::getInstance()->reset();
                                                              });
}  // namespace
