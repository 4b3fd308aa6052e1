// Settings of the reference game server. Every secret and constant it
// shares with the client is a setting whose default is the client's default.
#pragma once

#include <cstddef>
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
  // The default channel key is public: a server keeps it only when started
  // for local play on purpose (tests, scripts/run.sh).
  bool insecureDevKey = false;
  int64_t tokenMaxAgeSeconds = ChannelToken::kDefaultMaxAgeSeconds;
  int passwordIterations = 100000;                // PBKDF2-HMAC-SHA256 rounds for new passwords
  int threads = 2;                                // I/O threads; play actions run on them
  int loginThreads = 2;                           // workers of the logins (password work)
  int loginQueue = 64;                            // logins waiting beyond these are refused at once
  int ioTimeoutSeconds = 10;                      // a connection idle this long is closed
  int maxConnections = 1024;                      // open connections; more are closed at once
  size_t maxBufferedBytes = 64u * 1024u * 1024u;  // request bytes held across all connections
  int chatHistory = 1000;                         // messages kept per chat channel
  // Arena rivals the server seeds once (accounts "bot:001"...), so that a
  // new server's arena has a ladder to climb; 0 seeds none.
  int arenaBots = 30;
  // 0: draws are random; otherwise each player's draws follow from this
  // seed, the player and the player's count of draws (tests, replays).
  uint64_t drawSeed = 0;
};

}  // namespace vserver
