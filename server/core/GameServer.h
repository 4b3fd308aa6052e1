// The reference server's TCP listener: one exchange per connection (read one
// request frame, answer one reply frame, close), many connections at once on
// a few I/O threads, which also apply play actions; logins go to their own
// workers and bounded queue. What a hostile peer can make it hold is
// bounded: request bytes are buffered only as they arrive, against one
// budget shared by all connections; connections beyond the cap are closed
// at once; a frame whose length, key or check word is wrong, and a
// connection idle longer than the time-out, are closed without a reply.
// Out of file descriptors, it backs off and sheds new connections through a
// descriptor kept in reserve instead of spinning.
#pragma once

#include <cstddef>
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

  // Request bytes held right now across all connections.
  size_t bufferedBytes() const;
  // Connections open right now.
  int openConnections() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vserver
