/*
 * Builds the account service's GET requests from the stored settings and passes the reply bodies
 * to the caller's callback. Login and registration share sendForBody, which renders one parameter
 * list twice: once for the wire and once, masked, for the log. The server list call sends its own
 * request, because its callback also wants the response code and runs even for an empty body. Each
 * reply goes through readJsonValue, which masks the body before logging it and returns it
 * unmasked.
 */
#include "Net/Http/NetHttpManager.h"

#include <cstring>
#include <utility>

#include "App/Log.h"
#include "Net/Http/AccountProtocol.h"
#include "Net/NetSocket/NetUi.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/UserDefault.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

namespace {

// Matched exactly, case included, against a member name as it is written in the reply. A new
// secret reply member needs an entry here, or its value is logged; request parameters are masked
// by QueryParam::secret instead.
constexpr const char* kSecretMembers[] = {"sign", "token", "password"};

bool isSecretMember(const std::string& name) {
  for (const char* secret : kSecretMembers) {
    if (name == secret) return true;
  }
  return false;
}

// End of the JSON-style string starting at `open` (a quote): the index of
// its closing quote, or text.size() when it is never closed.
size_t stringEnd(const std::string& text, size_t open) {
  for (size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      // Steps over the escaped character, so the \" inside "a\"b" does not end the string.
      ++i;
    } else if (text[i] == '"') {
      return i;
    }
  }
  return text.size();
}

size_t skipSpace(const std::string& text, size_t i) {
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  return i;
}

}  // namespace

NetHttpManager* NetHttpManager::getInstance() {
  // Created at the first call and not deleted, so reply callbacks can call getInstance() at any
  // time.
  static NetHttpManager* instance = new NetHttpManager();  // lives for the process
  return instance;
}

std::string NetHttpManager::getBaseUrl() const {
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  const bool https = settings->getBoolForKey(kHttpsSetting, false);
  const std::string host = settings->getStringForKey(kHostSetting, kDefaultHost);
  const int port = settings->getIntegerForKey(kPortSetting, AccountProtocol::kDefaultPort);
  return std::string(https ? "https://" : "http://") + host + ":" + std::to_string(port);
}

int NetHttpManager::getDeviceId() const {
  return engine::UserDefault::getInstance()->getIntegerForKey(kDeviceIdSetting,
                                                              AccountProtocol::kDefaultDeviceId);
}

std::string NetHttpManager::buildQuery(const std::vector<QueryParam>& params, QueryUse use) {
  std::string out;
  for (const QueryParam& p : params) {
    if (!out.empty()) out += '&';
    out += p.name;
    out += '=';
    // Escaping keeps a value from breaking the query apart: "a&b" is sent as "a%26b".
    out += (use == QueryUse::Log && p.secret) ? std::string("***") : HttpClient::escape(p.value);
  }
  return out;
}

// A single pass that copies the text and remembers whether the last string was a secret key. For
// {"sign":"ab"} the string "sign" is followed by a colon, which sets the flag; the colon itself
// leaves it set, and the next string comes out as "***". No JSON parser is involved, so malformed
// or cut-off text also passes through.
std::string NetHttpManager::redactSecrets(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool redactNextString = false;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '"') {
      // Anything but a string between a secret key and its value ends the
      // chance of a string value (a number, an object).
      if (text[i] != ':' && text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r') {
        redactNextString = false;
      }
      out += text[i++];
      continue;
    }
    // For an unclosed string this is text.size(): a secret value is then masked to the end of the
    // text, and other text is copied as far as it goes, since append stops at the end.
    const size_t close = stringEnd(text, i);
    if (redactNextString) {
      out += "\"***\"";
      redactNextString = false;
    } else {
      out.append(text, i, close - i + 1);
      const size_t next = skipSpace(text, close + 1);
      // Only a string followed by a colon is a key, so a value that happens to read "token" does
      // not mask the string after it.
      if (next < text.size() && text[next] == ':' && close < text.size()) {
        redactNextString = isSecretMember(text.substr(i + 1, close - i - 1));
      }
    }
    i = close + 1;
  }
  return out;
}

bool NetHttpManager::getMD5Result(const std::string& username, const std::string& password, char* out,
                                  size_t outSize) {
  // 33 is the 32 hexadecimal characters plus the closing NUL.
  if (out == nullptr || outSize < 33) {
    Log::autoLog("NetHttpManager::getMD5Result: the buffer holds %zu bytes, 33 are needed",
                 out == nullptr ? static_cast<size_t>(0) : outSize);
    return false;
  }
  const std::string sign = AccountProtocol::sign(username, password);
  // sign() returns an empty string when the digest fails; checking the length here also guarantees
  // that the copy below stays within the string.
  if (sign.size() != 32) {
    Log::autoLog("NetHttpManager::getMD5Result: the digest could not be computed");
    return false;
  }
  // Byte 33 is the NUL that c_str() provides.
  std::memcpy(out, sign.c_str(), 33);
  return true;
}

std::string NetHttpManager::readJsonValue(const HttpResponse& response) {
  Log::autoLog("-------------Http status code:%ld, Http receive begin:", response.responseCode);
  Log::autoLog("len:%lu, %s", static_cast<unsigned long>(response.body.size()),
               redactSecrets(response.body).c_str());
  Log::autoLog("-------------http end");
  return response.body;
}

void NetHttpManager::doGetServerList(ServerListCallback callback) {
  HttpRequest request;
  request.url = getBaseUrl() + AccountProtocol::kServerInfoPath;
  request.maxBodyBytes = kMaxReplyBytes;
  Log::autoLog("getServerList:%s", request.url.c_str());
  // The lambda holds its own copy of the callback, because the reply arrives after this method has
  // returned.
  HttpClient::getInstance()->send(std::move(request), [callback](const HttpResponse& response) {
    const std::string body = NetHttpManager::getInstance()->readJsonValue(response);
    if (callback) callback(static_cast<int>(response.responseCode), body);
  });
}

void NetHttpManager::doLogin(const std::string& username, const std::string& password,
                             BodyCallback callback) {
  // The third member of each parameter marks it secret: the password goes out in the request but
  // appears as "***" in the logged URL.
  sendForBody(AccountProtocol::kLoginPath,
              {{AccountProtocol::kUserName, username, false},
               {AccountProtocol::kPassword, password, true},
               {AccountProtocol::kDeviceId, std::to_string(getDeviceId()), false}},
              "login url:", "login", std::move(callback));
}

void NetHttpManager::doRegister(const std::string& username, const std::string& password,
                                BodyCallback callback) {
  char sign[1024];
  if (!getMD5Result(username, password, sign, sizeof sign)) return;
  // The sign is a digest of the password: it stays out of the log as well.
  sendForBody(AccountProtocol::kRegisterPath,
              {{AccountProtocol::kUserName, username, false},
               {AccountProtocol::kPassword, password, true},
               {AccountProtocol::kDeviceId, std::to_string(getDeviceId()), false},
               {AccountProtocol::kSign, sign, true}},
              "doRegister url:", "register", std::move(callback));
}

void NetHttpManager::sendForBody(const std::string& path, const std::vector<QueryParam>& params,
                                 const char* logPrefix, const char* what, BodyCallback callback) {
  const std::string base = getBaseUrl() + path + "?";
  HttpRequest request;
  // This URL carries the real password and sign, so only the masked form built below may be
  // logged.
  request.url = base + buildQuery(params, QueryUse::Request);
  request.maxBodyBytes = kMaxReplyBytes;
  const std::string logged = base + buildQuery(params, QueryUse::Log);
  Log::autoLog("%s%s", logPrefix, logged.c_str());
  // Copied into a string so that the reply lambda does not depend on the caller's pointer still
  // being valid.
  const std::string call = what;
  HttpClient::getInstance()->send(std::move(request), [callback, call](const HttpResponse& response) {
    const std::string body = NetHttpManager::getInstance()->readJsonValue(response);
    // The body alone decides: an error response with a body still reaches the callback, while a
    // success code with an empty body ends in the network tip.
    if (!body.empty()) {
      if (callback) callback(body);
      return;
    }
    Log::autoLog("http %s statusCode:%d", call.c_str(), static_cast<int>(response.responseCode));
    if (NetUiDelegate* ui = NetUi::getDelegate()) {
      ui->showMsgTips(kNetworkTip);
    } else {
      Log::autoLog("NetHttpManager: tip \"%s\" (no window manager to show it)", kNetworkTip);
    }
  });
}
