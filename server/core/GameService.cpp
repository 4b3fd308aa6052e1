#include "core/GameService.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>

#include "App/Log.h"
#include "Data/DB/DBUtils.h"
#include "Net/NetSocket/Frame.h"
#include "core/RuleSets.h"
#include "engine/base/JsonText.h"

namespace vserver {

int ActionContext::intParam(const char* key, int def) const {
  const Json::Value& v = request[key];
  return v.isInt() ? v.asInt() : def;
}

std::string ActionContext::stringParam(const char* key, const std::string& def) const {
  const Json::Value& v = request[key];
  return v.isString() ? v.asString() : def;
}

std::string formatDateTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32];
  std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

GameService::GameService(ServerConfig config) : config_(std::move(config)) {}

bool GameService::start() {
  if (!store_.open(config_.dataDir)) return false;
  if (!config_.configDb.empty() && !Utils::DBUtils::openDatabase(config_.configDb)) {
    Log::autoLog("GameService: cannot open the configuration database %s", config_.configDb.c_str());
    return false;
  }
  registerCoreActions();
  registerAllRules(*this);
  return true;
}

void GameService::addAction(const std::string& name, ActionFunc rule, Access access) {
  rules_[name] = Rule{std::move(rule), access};
}

bool GameService::hasAction(const std::string& name) const { return rules_.count(name) != 0; }

namespace {

std::string replyText(const std::string& action, const ActionReply& reply) {
  Json::Value out(Json::objectValue);
  out["action"] = action;
  out["status"] = reply.status;
  out["message"] = reply.message;
  out["result"] = reply.result;
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, out);
}

constexpr int kMaxRequestDepth = 64;

// Requests nest only a few levels; anything deeper is refused unread.
bool parseRequest(const std::string& text, Json::Value* out) {
  engine::json::ParseOptions options;
  options.maxDepth = kMaxRequestDepth;
  return engine::json::parse(text, out, nullptr, options) && out->isObject();
}

}  // namespace

std::string GameService::handle(const std::string& requestText) {
  Json::Value request;
  if (!parseRequest(requestText, &request)) {
    Log::autoLog("GameService: request is not a JSON object; refused");
    ActionReply bad;
    bad.status = kError;
    bad.message = "malformed request";
    return replyText("", bad);
  }
  const std::string action = request["action"].isString() ? request["action"].asString() : std::string();
  ActionReply reply;
  std::lock_guard<std::mutex> lock(mutex_);
  auto rule = rules_.find(action);
  if (rule == rules_.end()) {
    Log::autoLog("GameService: unknown action \"%s\"", action.c_str());
    reply.status = kError;
    reply.message = "unknown action";
    return replyText(action, reply);
  }
  if (!store_.begin()) {
    reply.status = kError;
    reply.message = "storage unavailable";
    return replyText(action, reply);
  }
  ActionContext context{*this, store_, config_, request, now()};
  if (rule->second.access == Access::Session) {
    const std::string session =
        request["sessionid"].isString() ? request["sessionid"].asString() : std::string();
    context.accountId = store_.sessionAccount(session, context.now, kSessionIdleSeconds);
    if (context.accountId < 0 || !store_.loadState(context.accountId, &context.state)) {
      store_.rollback();
      reply.status = kBadSession;
      reply.message = "session expired";
      return replyText(action, reply);
    }
  }
  rule->second.fn(context, reply);
  bool committed = false;
  if (reply.status == kOk) {
    const bool saved = context.accountId < 0 || !context.state.isObject() ||
                       store_.saveState(context.accountId, context.state);
    committed = saved && store_.commit();
  }
  if (!committed) {
    store_.rollback();
    if (reply.status == kOk) {
      reply = ActionReply();
      reply.status = kError;
      reply.message = "storage failure";
    }
  }
  return replyText(action, reply);
}

Json::Value GameService::loginSnapshot(const Json::Value& state, const std::string& session) {
  Json::Value result = state;
  result.removeMember("private");  // the rules' own bookkeeping stays on the server
  result["sessionid"] = session;
  return result;
}

}  // namespace vserver
