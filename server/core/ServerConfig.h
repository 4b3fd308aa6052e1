// Settings of the reference game server. Every secret and constant it
// shares with the client is a setting whose default is the client's default.
#pragma once

#include <cstdint>
#include <string>

#include "Net/NetSocket/ChannelToken.h"
#include "Net/NetSocket/Frame.h"

namespace vserver {

struct ServerConfig {
  std::string address = "127.0.0.1";  // listen address (loopback by default)
  int port = 43257;                   // 0 picks an ephemeral port
  std::string dataDir;                // holds "velto-server.db" (player state)
  std::string configDb;               // the game's configuration database
  Frame::Keys frame;                  // scrambler key, check mask, length bound
  std::string channelKey = ChannelToken::kDefaultKey;
  int64_t tokenMaxAgeSeconds = ChannelToken::kDefaultMaxAgeSeconds;
  int passwordIterations = 100000;  // PBKDF2-HMAC-SHA256 rounds for new passwords
  int threads = 2;                  // I/O threads
  int ioTimeoutSeconds = 10;        // a connection idle this long is closed
};

}  // namespace vserver
