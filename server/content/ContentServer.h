// The reference content server: serves one content folder over plain HTTP
// on one address ("velto/part_version.txt", "velto/<version>_velto.zip",
// "veltoNotice/Notice.txt" and any other file below the folder, as raw
// bytes), counts the requests per path, and answers chosen paths with a
// failure for tests (404, 500, a stall, a cut-off body, an endless body).
// Owned by the program velto-content and by tests; start/stop from one
// thread, requests are served on cpp-httplib's worker threads, the counters
// and failure settings may be read and changed from any thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace vserver {

struct ContentServerConfig {
  std::string address = "127.0.0.1";
  int port = 0;      // 0: any free port
  std::string root;  // the content folder
};

enum class ContentFailure {
  None,
  NotFound,     // 404 with an error page
  ServerError,  // 500 with an error page
  Stall,        // the headers and half the body, then nothing until the client gives up
  CutOff,       // announces the whole file, sends half of it and closes the connection
  Endless,      // a chunked body that never ends
  NoLength,     // not a failure: the file, chunked, without announcing its length
};

class ContentServer {
 public:
  explicit ContentServer(ContentServerConfig config);
  ~ContentServer();  // stops
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Binds and serves on a thread of its own. False (logged) when the folder
  // does not exist or the address cannot be bound.
  bool start();
  // Ends stalled and endless replies, then stops listening.
  void stop();
  int port() const { return port_; }
  // "http://<address>:<port>".
  std::string baseUrl() const;
  const std::string& root() const { return config_.root; }

  // How `path` (as requested, decoded, e.g. "/velto/part_version.txt") is
  // answered from now on. ContentFailure::None serves the file again.
  void setFailure(const std::string& path, ContentFailure failure);
  void clearFailures();
  // Requests that arrived for `path`, whatever the answer.
  int requestCount(const std::string& path) const;
  int totalRequests() const;
  // Called with the path of every request as it arrives, before the answer
  // (on a worker thread). Tests publish the next version here.
  void setRequestHook(std::function<void(const std::string& path)> hook);

  // "404", "500", "stall", "cut", "endless", "nolength", "none".
  static bool parseFailure(const std::string& text, ContentFailure* failure);

 private:
  void serve(const httplib::Request& request, httplib::Response& response);
  ContentFailure failureFor(const std::string& path) const;
  // Waits until the server stops or `alive` says the client is gone.
  void waitWhileServing(const std::function<bool()>& alive);

  ContentServerConfig config_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::map<std::string, ContentFailure> failures_;
  std::map<std::string, int> counts_;
  int total_ = 0;
  std::function<void(const std::string&)> hook_;
};

}  // namespace vserver
