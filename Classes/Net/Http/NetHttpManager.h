// The account service client: the server list, registration and password
// login, each one GET on the engine's HTTP client to the host, port and
// scheme of the settings below. It only builds the requests and hands the
// reply bodies back; the login screens parse them. Replies arrive on the
// main thread (the HTTP client's delivery), so callbacks may touch screens
// and pools. Passwords, signs and tokens never reach the log. Process-wide
// singleton without state of its own; main thread only, except the static
// helpers (any thread).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace network {
struct HttpResponse;
}
}  // namespace engine

class NetHttpManager {
 public:
  // Settings store keys and their defaults.
  static constexpr const char* kHostSetting = "account_host";  // default "127.0.0.1"
  static constexpr const char* kPortSetting = "account_port";  // default 43256
  // true: https (the certificate is verified); default plain http.
  static constexpr const char* kHttpsSetting = "account_https";
  static constexpr const char* kDeviceIdSetting = "device_id";  // default 1100100
  static constexpr const char* kDefaultHost = "127.0.0.1";

  // A longer reply is cut off as a failed transfer (an empty body).
  static constexpr int64_t kMaxReplyBytes = 1 << 20;

  // Shown when login or registration got no reply body at all.
  static constexpr const char* kNetworkTip = "请检查网络连接";

  using ServerListCallback = std::function<void(int httpStatus, const std::string& body)>;
  using BodyCallback = std::function<void(const std::string& body)>;

  static NetHttpManager* getInstance();

  // GET "/server/info". The callback always runs, with the HTTP response
  // code (0 when no reply arrived) and the body (possibly empty).
  void doGetServerList(ServerListCallback callback);
  // GET "/user/login". A non-empty body goes to the callback whatever the
  // response code; an empty one shows kNetworkTip and the callback is not
  // called.
  void doLogin(const std::string& username, const std::string& password, BodyCallback callback);
  // GET "/user/register" with the sign; replies as doLogin.
  void doRegister(const std::string& username, const std::string& password, BodyCallback callback);

  // Writes the 32-character sign and a NUL into `out`. False (logged) when
  // `out` is null or `outSize` is below 33: nothing is written then.
  bool getMD5Result(const std::string& username, const std::string& password, char* out, size_t outSize);

  // The reply body. Logs the response code, the length and the body with
  // the values of secret members ("sign", "token", "password") left out.
  std::string readJsonValue(const engine::network::HttpResponse& response);

  // "http://host:port" ("https://" when the setting says so).
  std::string getBaseUrl() const;
  int getDeviceId() const;

  struct QueryParam {
    const char* name;
    std::string value;
    bool secret;  // left out of the logged form
  };
  enum class QueryUse { Request, Log };
  // "name=value&..." with every value percent-encoded (libcurl's escaping);
  // for the log, secret values are shown as "***".
  static std::string buildQuery(const std::vector<QueryParam>& params, QueryUse use);
  // `text` with the string values of the members "sign", "token" and
  // "password" replaced by "***", wherever they stand. Works on any text.
  static std::string redactSecrets(const std::string& text);

  NetHttpManager(const NetHttpManager&) = delete;
  NetHttpManager& operator=(const NetHttpManager&) = delete;

 private:
  NetHttpManager() = default;
  // The login and register reply rule; the URL is logged after `logPrefix`
  // (secrets left out), `what` names the call in the log.
  void sendForBody(const std::string& path, const std::vector<QueryParam>& params, const char* logPrefix,
                   const char* what, BodyCallback callback);
};
