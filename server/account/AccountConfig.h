// Settings of the reference account service and the game servers it lists.
// There is no built-in channel key: the service refuses to start without
// one unless told to use the public development key (--insecure-dev-key).
#pragma once

#include <string>
#include <vector>

#include "Net/Http/AccountProtocol.h"

namespace vserver {

// One entry of "/server/info"; ids are given from 0 in list order.
struct GameServerEntry {
  std::string address;
  int port = 0;
  std::string name;
  std::string status = "流畅";  // status text shown in the chooser
  int maxOnline = 5000;
};

// Test aids: how the service misbehaves on purpose.
enum class FailureMode {
  None,
  ServerError,  // HTTP 500 with a JSON body (status kServiceError)
  EmptyReply,   // HTTP 200 with an empty body
  NotJson,      // HTTP 200 with a body that is not JSON
  Delay,        // the normal answer, after `failureDelayMs`
  Refused,      // HTTP 200 with a JSON body whose status is kBadRequest
};

// The game server the list names when none is configured.
GameServerEntry defaultGameServer();

struct AccountConfig {
  std::string address = "127.0.0.1";         // listen address (loopback by default)
  int port = AccountProtocol::kDefaultPort;  // 0 picks an ephemeral port
  std::string dataDir;                       // holds "velto-account.db"
  // In the order of "/server/info"; empty: none is open.
  std::vector<GameServerEntry> servers = {defaultGameServer()};
  // Signs channel tokens and login signs; the game server holds the same.
  // Empty or the public development key: the service refuses to start,
  // unless `insecureDevKey` (then the development key is used).
  std::string channelKey;
  bool insecureDevKey = false;
  std::string channelId = "desktop";
  std::string productCode = "velto";
  std::string channelLabel = "desktop";
  int passwordIterations = 100000;  // PBKDF2-HMAC-SHA256 rounds for new passwords
  int threads = 4;                  // request threads
  FailureMode failure = FailureMode::None;
  std::string failurePath;  // the one call that misbehaves ("/server/info"); empty: every call
  int failureCount = 0;     // requests that fail before the service behaves; 0 = all
  int failureDelayMs = 0;
};

// Reads a list of game servers: a JSON array of objects with
// "server_address" (text) and "server_port" (1 to 65535), and optionally
// "server_name", "status" (texts) and "max_online_count" (integer). False,
// with one line in `error`, when the file cannot be read or an entry is
// malformed; nothing is half read.
bool loadGameServers(const std::string& path, std::vector<GameServerEntry>* out, std::string* error);

// "none", "500", "empty", "not-json", "delay", "refuse".
bool parseFailureMode(const std::string& text, FailureMode* out);

}  // namespace vserver
