// One TCP exchange with the game server: an IPv4 stream socket with send and
// receive time-outs. Created and deleted by a transport worker thread; never
// shared between threads.
#pragma once

#include <netinet/in.h>

#include <cstddef>
#include <string>

class SocketRequest {
 public:
  SocketRequest();
  // Adopts a connected stream socket (a test's or fuzz target's fake peer);
  // closed with the request.
  explicit SocketRequest(int connectedFd) : fd_(connectedFd) {}
  ~SocketRequest();  // closes the socket if still open
  SocketRequest(const SocketRequest&) = delete;
  SocketRequest& operator=(const SocketRequest&) = delete;

  // Resolves `host` (name or dotted address) and connects to its first IPv4
  // address. Logs every address found.
  bool sr_connect_by_host(const std::string& host, int port);
  bool sr_connect(const std::string& ip, int port);
  bool sr_set_send_timeout(int seconds);
  bool sr_set_rec_timeout(int seconds);
  // Sends the whole buffer (looping over partial writes).
  bool sr_send(const void* data, size_t length);
  // One receive call; returns its count (negative on error, 0 when closed).
  long sr_recv(void* buffer, size_t size);
  // Receives until `size` bytes arrived or the peer closed / timed out;
  // returns the bytes received.
  size_t sr_recv_all(void* buffer, size_t size);
  void sr_close();
  bool isOpen() const { return fd_ >= 0; }

  // Error types: 1 unresolvable host, 2 socket, 3 connect, 4 send, 5 receive,
  // 6 close, 7 send time-out, 8 receive time-out.
  static void logErr(int type);

 private:
  int fd_ = -1;
  sockaddr_in address_{};
};
