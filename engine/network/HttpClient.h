// Asynchronous HTTP client on libcurl. Requests are queued from any thread
// and performed by a small pool of worker threads; each response is handed
// to the client's dispatcher, which by default runs the callback on the main
// thread at the start of the next frame (Scheduler::performFunctionInMainThread).
// A request never hangs: connection and overall time-outs always apply, and a
// failed transfer yields a response with an error text and an empty body.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace network {

enum class HttpMethod { Get, Post };

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;                  // POST data
  std::string tag;                   // copied into the response
  // Seconds; 0 keeps the client's defaults (setTimeoutForConnect/Read).
  int connectTimeoutSeconds = 0;
  int timeoutSeconds = 0;
  bool followRedirects = true;
  // Aborts a transfer slower than lowSpeedBytes per second for
  // lowSpeedSeconds (both > 0 to take effect).
  long lowSpeedBytes = 0;
  long lowSpeedSeconds = 0;
  // Optional streaming of the body (worker thread). When set, the body is
  // not collected in the response; returning false aborts the transfer.
  std::function<bool(const char* data, size_t size)> onData;
  // Optional download progress (worker thread): bytes so far, total (0 when
  // unknown).
  std::function<void(int64_t now, int64_t total)> onProgress;
};

struct HttpResponse {
  std::string tag;
  // HTTP status code; 0 when no HTTP reply arrived (refused, time-out, ...).
  long responseCode = 0;
  std::string body;
  std::vector<std::string> headers;  // response header lines, without CR LF
  // True when the transfer completed, whatever the status code.
  bool succeed = false;
  std::string errorBuffer;  // empty on success
};

using HttpCallback = std::function<void(const HttpResponse&)>;
// Runs a finished request's delivery; called on a worker thread.
using HttpDispatcher = std::function<void(std::function<void()>)>;

class HttpClient {
 public:
  // Process-wide client, created on first use and never destroyed.
  static HttpClient* getInstance();

  // A private client (tests, tools). The destructor aborts transfers in
  // progress, answers queued requests with the error "cancelled" and joins
  // its workers.
  explicit HttpClient(int workerCount = 4);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queues the request; `callback` (may be empty) receives the response
  // through the dispatcher. Safe from any thread.
  void send(HttpRequest request, HttpCallback callback);

  // Performs the request on the calling thread and returns its response.
  HttpResponse sendImmediate(const HttpRequest& request);

  void setTimeoutForConnect(int seconds);  // default 10
  void setTimeoutForRead(int seconds);     // overall limit, default 30
  int getTimeoutForConnect() const;
  int getTimeoutForRead() const;

  // Replaces the delivery path (tests; a host without a director). An empty
  // dispatcher restores the default.
  void setDispatcher(HttpDispatcher dispatcher);

  // Requests queued or in progress.
  size_t pendingCount() const;

  // Percent-encodes every byte outside the unreserved set (RFC 3986).
  static std::string escape(const std::string& text);

 private:
  struct Job {
    HttpRequest request;
    HttpCallback callback;
  };
  void workerLoop();
  void deliver(HttpCallback callback, HttpResponse response);
  HttpResponse perform(const HttpRequest& request);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  std::vector<std::thread> workers_;
  size_t workerCount_;
  size_t busy_ = 0;
  std::atomic<bool> stopping_{false};
  int connectTimeout_ = 10;
  int readTimeout_ = 30;
  HttpDispatcher dispatcher_;
};

}  // namespace network
}  // namespace engine
