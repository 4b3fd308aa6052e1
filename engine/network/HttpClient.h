// Asynchronous HTTP client on libcurl. Requests are queued from any thread
// and performed by a small pool of worker threads; each response is handed
// to the client's dispatcher, which by default runs the callback on the main
// thread at the start of the next frame (Scheduler::performFunctionInMainThread).
// A request never hangs: connection and overall time-outs always apply (a
// long download may trade the overall limit for a low-speed limit), and a
// failed transfer yields a response with an error text and an empty body.
// downloadToFile streams a body into a file on the calling thread.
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
  // kNoOverallTimeout lifts the overall limit (downloads of unknown length);
  // it is honoured only together with a low-speed limit, so that a stalled
  // transfer still ends.
  static constexpr int kNoOverallTimeout = -1;
  int connectTimeoutSeconds = 0;
  int timeoutSeconds = 0;
  bool followRedirects = true;
  // Aborts a transfer slower than lowSpeedBytes per second for
  // lowSpeedSeconds (both > 0 to take effect).
  long lowSpeedBytes = 0;
  long lowSpeedSeconds = 0;
  // > 0: a body longer than this aborts the transfer (error "reply larger
  // than N bytes"); a larger announced length aborts it before the body.
  int64_t maxBodyBytes = 0;
  // A reply whose status is not 2xx fails (succeed false, error "HTTP
  // status N"); its body is neither streamed nor kept.
  bool requireSuccessStatus = false;
  // Optional, owned by the caller: set to true from any thread to abort the
  // transfer (error "cancelled"); looked at on every progress tick, which
  // libcurl makes at least once a second even while nothing arrives.
  const std::atomic<bool>* cancel = nullptr;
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
  // True when the transfer completed, whatever the status code (unless the
  // request required a 2xx status).
  bool succeed = false;
  std::string errorBuffer;  // empty on success
};

// Outcome of downloadToFile.
struct HttpDownload {
  enum class Status { Ok, CannotCreateFile, TransferFailed, WriteFailed };
  Status status = Status::TransferFailed;
  HttpResponse response;  // its body stays empty: the bytes went to the file
  int64_t bytes = 0;      // body bytes written
  bool ok() const { return status == Status::Ok; }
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

  // Performs the GET on the calling thread and writes the body into `path`,
  // created (or truncated) before the transfer starts. Only a 2xx body is
  // written (requireSuccessStatus is implied); the file is flushed and
  // closed on return. On any failure the file is removed, so a partial body
  // never looks like a finished one. The request's onData is not used.
  HttpDownload downloadToFile(HttpRequest request, const std::string& path);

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
