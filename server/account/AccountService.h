// The reference account service: "/server/info", "/user/register",
// "/user/login" and the desktop channel's "/channel/login" over plain HTTP
// (cpp-httplib) on one address and port, with accounts in an AccountStore.
// Registration checks the sign and stores salted slow password hashes;
// logins issue keyed tokens (ChannelToken) that the game server verifies
// with the same key. Requests are logged by method and path only: query
// strings and bodies carry credentials and never reach the log. start/stop
// from one thread; requests are served on the service's own threads.
#pragma once

#include <httplib.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "account/AccountConfig.h"
#include "account/AccountStore.h"

namespace vserver {

class AccountService {
 public:
  explicit AccountService(AccountConfig config);
  ~AccountService();
  AccountService(const AccountService&) = delete;
  AccountService& operator=(const AccountService&) = delete;

  // Opens the store and starts listening. False, logged, when the store
  // cannot be opened, no channel key is set or the address cannot be bound.
  bool start();
  // Stops listening and waits for the request threads. Idempotent.
  void stop();
  // The bound port (the ephemeral one when configured 0); 0 before start.
  int port() const { return port_; }

  // Requests that arrived for `path` ("/server/info"), whatever the answer.
  int requestCount(const std::string& path) const;

  AccountStore& store() { return store_; }
  const AccountConfig& config() const { return config_; }

 private:
  // Counts the request, then answers on purpose wrongly while the failure
  // mode lasts (for its path); true when it answered.
  bool misbehave(const httplib::Request& req, httplib::Response& res);
  void serverInfo(httplib::Response& res);
  void registerUser(const httplib::Request& req, httplib::Response& res);
  void loginUser(const httplib::Request& req, httplib::Response& res);
  void channelLogin(const httplib::Request& req, httplib::Response& res);
  // The account of the request's name and password; false when there is
  // none (the refusal is answered).
  bool authenticate(const httplib::Request& req, httplib::Response& res, AccountRecord* account);

  AccountConfig config_;
  AccountStore store_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  PasswordHash decoy_;  // checked against when a user name is unknown
  std::atomic<int> failuresLeft_{0};
  mutable std::mutex countsMutex_;  // guards counts_
  std::map<std::string, int> counts_;
};

}  // namespace vserver
