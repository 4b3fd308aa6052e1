/*
 * Turns a URL from the command line into client settings. Both entry points go through parse,
 * which has libcurl split the text and refuses what the client could not use, and then write their
 * keys to the shared UserDefault store. They must run after the writable folder is set, since the
 * settings belong to it.
 */
#include "ServerAddresses.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>

#include "Net/Http/NetHttpManager.h"
#include "Update/UpdateSettings.h"
#include "engine/platform/UserDefault.h"

namespace ServerAddresses {
namespace {

struct Url {
  std::string scheme;
  std::string host;
  int port = 0;
  std::string path;  // without a trailing "/"
};

// One part of the URL; empty when it has none.
std::string part(CURLU* url, CURLUPart which, unsigned int flags = 0) {
  char* text = nullptr;
  // A part that is absent comes back as an error code, so absence and failure both read as empty.
  if (curl_url_get(url, which, &text, flags) != CURLUE_OK || text == nullptr) return std::string();
  std::string out = text;
  // libcurl allocated the text, so it is copied first and released with curl_free.
  curl_free(text);
  return out;
}

// libcurl's URL parser: an http or https URL of a host, a port and maybe a
// path, nothing else.
bool parse(const std::string& text, const char* what, Url* out, std::string* error) {
  // The unique_ptr frees the handle on every return below.
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
  if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    *error = std::string(what) + " \"" + text + "\" is not a URL like http://127.0.0.1:43256";
    return false;
  }
  out->scheme = part(url.get(), CURLUPART_SCHEME);
  if (out->scheme != "http" && out->scheme != "https") {
    *error = std::string(what) + " \"" + text + "\" must start with http:// or https://";
    return false;
  }
  if (!part(url.get(), CURLUPART_USER).empty() || !part(url.get(), CURLUPART_QUERY).empty() ||
      !part(url.get(), CURLUPART_FRAGMENT).empty()) {
    *error = std::string(what) + " \"" + text + "\" may not hold a user, a query or a fragment";
    return false;
  }
  out->host = part(url.get(), CURLUPART_HOST);
  // CURLU_DEFAULT_PORT fills in the scheme's port when the URL names none: 80 for http, 443 for
  // https.
  const std::string port = part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  out->port = port.empty() ? 0 : std::atoi(port.c_str());
  // libcurl reports "/" for a URL without a path; stripping makes that empty, and "/game/" becomes
  // "/game".
  out->path = part(url.get(), CURLUPART_PATH);
  while (!out->path.empty() && out->path.back() == '/') out->path.pop_back();
  if (out->host.empty() || out->port < 1 || out->port > 65535) {
    *error = std::string(what) + " \"" + text + "\" names no host and port";
    return false;
  }
  return true;
}

}  // namespace

bool useAccountService(const std::string& text, std::string* error) {
  Url url;
  if (!parse(text, "--account-service", &url, error)) return false;
  // A lone trailing slash passes, as parse has already stripped it.
  if (!url.path.empty()) {
    *error = "--account-service \"" + text + "\" may not hold a path: the calls are at the root";
    return false;
  }
  // Reached only after every check, so a refused URL leaves the stored settings as they were.
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  settings->setStringForKey(NetHttpManager::kHostSetting, url.host);
  settings->setIntegerForKey(NetHttpManager::kPortSetting, url.port);
  settings->setBoolForKey(NetHttpManager::kHttpsSetting, url.scheme == "https");
  return true;
}

bool useContentServer(const std::string& text, std::string* error) {
  Url url;
  if (!parse(text, "--content-server", &url, error)) return false;
  // The port is always written out and the path has no trailing slash, so the suffixes below join
  // cleanly: an https URL with path "/game/" and no port gives host:443/game, then
  // host:443/game/velto/.
  const std::string root = url.scheme + "://" + url.host + ":" + std::to_string(url.port) + url.path;
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  settings->setStringForKey(UpdateSettings::kPackageUrlKey, root + "/velto/");
  settings->setStringForKey(UpdateSettings::kNoticeUrlKey, root + "/veltoNotice/Notice.txt");
  return true;
}

}  // namespace ServerAddresses
