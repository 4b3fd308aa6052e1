// The reference server's TCP listener: one exchange per connection (read one
// request frame, answer one reply frame, close), any number of connections
// at once on a few I/O threads. A frame whose length or check word is wrong
// closes the connection without reaching the service; a connection idle
// longer than the time-out is closed.
#pragma once

#include <memory>

#include "core/GameService.h"

namespace vserver {

class GameServer {
 public:
  explicit GameServer(GameService& service);
  ~GameServer();  // stops
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds and listens on the configured address and port, then serves on
  // background threads. False (logged) when the address cannot be bound.
  bool start();
  // The bound port (the ephemeral one when the configured port is 0).
  int port() const;
  // Stops accepting, closes open connections and joins the threads.
  void stop();
  // Blocks until stop() is called from elsewhere (or a signal stops it).
  void wait();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vserver
