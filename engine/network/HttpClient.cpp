/*
 * Runs HTTP transfers through libcurl, either on worker threads fed by a queue or directly on the
 * caller's thread; both ways end in the same blocking perform step. Libcurl's callbacks share a
 * per-transfer record in which they note why they stopped a transfer, and perform turns that note
 * into the response's error text. Queued requests then pass through a delivery step that hands the
 * callback to the dispatcher or the main-thread scheduler. One mutex guards the queue, the worker
 * list, the busy count, the time-outs and the dispatcher, and it is released before any transfer
 * or delivery starts.
 */
#include "engine/network/HttpClient.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/base/Console.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace engine {
namespace network {
namespace {

// Has to run before other libcurl use. The once flag lets several clients, and the static escape,
// call it from different threads while the setup happens a single time.
void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State shared between perform and its libcurl callbacks. It lives on perform's stack and borrows
// its pointers, so it is valid only for that one transfer. The flags record the reason for an
// abort, which libcurl itself would report only as a failed write or an aborted callback.
struct Transfer {
  const HttpRequest* request;
  HttpResponse* response;
  const std::atomic<bool>* stopping;
  CURL* curl;
  int64_t received = 0;
  long refusedStatus = 0;  // a non-2xx status that ended a transfer requiring 2xx
  bool tooLarge = false;
  bool cancelled = false;
};

bool isSuccessStatus(long status) { return status >= 200 && status <= 299; }

// Either the client shutting down or the request's own flag cancels. Both pointers may be null.
bool cancelRequested(Transfer* t) {
  if ((t->stopping && t->stopping->load()) || (t->request->cancel && t->request->cancel->load())) {
    t->cancelled = true;
    return true;
  }
  return false;
}

// Returning anything but n makes libcurl abort the transfer, so each refusal returns 0 after
// noting its reason.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (cancelRequested(t)) return 0;
  if (t->request->requireSuccessStatus) {
    long status = 0;
    curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &status);
    if (!isSuccessStatus(status)) {
      t->refusedStatus = status;
      return 0;  // aborts: an error page never reaches the caller
    }
  }
  const int64_t limit = t->request->maxBodyBytes;
  // Checked before the chunk is kept: with a limit of 100 and 90 bytes received, a chunk of 10
  // passes, while one of 20 aborts and none of it is stored.
  if (limit > 0 && t->received + static_cast<int64_t>(n) > limit) {
    t->tooLarge = true;
    return 0;
  }
  t->received += static_cast<int64_t>(n);
  if (t->request->onData) {
    return t->request->onData(data, n) ? n : 0;
  }
  t->response->body.append(data, n);
  return n;
}

// Called once per header line. The status line is kept as the first entry of its block, and the
// blank line that closes the block is dropped. The return value is the untrimmed length, since a
// smaller one would abort the transfer.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  std::string line(data, n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  // A redirect or a "100 Continue" starts a new header block.
  if (line.rfind("HTTP/", 0) == 0) t->response->headers.clear();
  if (!line.empty()) t->response->headers.push_back(std::move(line));
  return n;
}

int onProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  if (cancelRequested(t)) return 1;  // aborts the transfer
  const int64_t limit = t->request->maxBodyBytes;
  // dlTotal is 0 while the length is unknown; such a body is limited by the running count in
  // onBody instead.
  if (limit > 0 && dlTotal > limit) {
    t->tooLarge = true;
    return 1;
  }
  if (t->request->onProgress) t->request->onProgress(dlNow, dlTotal);
  return 0;
}

// Query strings may carry credentials: logs show scheme, host and path only.
std::string urlForLog(const std::string& url) {
  // For example, "/a?k=1" is logged as "/a?...", and a fragment is cut in the same way.
  size_t q = url.find_first_of("?#");
  return q == std::string::npos ? url : url.substr(0, q) + "?...";
}

}  // namespace

HttpClient* HttpClient::getInstance() {
  static HttpClient* instance = new HttpClient();  // lives for the process
  return instance;
}

HttpClient::HttpClient(int workerCount)
    : workerCount_(workerCount < 1 ? 1 : static_cast<size_t>(workerCount)) {
  globalInit();
}

HttpClient::~HttpClient() {
  std::deque<Job> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex so that a worker cannot check the flag, miss the change and then sleep
    // through the notification below.
    stopping_.store(true);
    dropped.swap(queue_);
  }
  wake_.notify_all();
  // Joined without holding the mutex, which the workers need in order to finish. Running transfers
  // notice stopping_ in their callbacks, and their responses are delivered before the join
  // returns.
  for (auto& w : workers_) w.join();
  // The dropped jobs are answered after the lock is released, because deliver takes the same
  // mutex.
  for (auto& job : dropped) {
    HttpResponse r;
    r.tag = job.request.tag;
    r.errorBuffer = "cancelled";
    deliver(std::move(job.callback), std::move(r));
  }
}

void HttpClient::send(HttpRequest request, HttpCallback callback) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!stopping_.load()) {
      queue_.push_back(Job{std::move(request), std::move(callback)});
      // Workers start on demand, up to the pool size.
      if (workers_.size() < workerCount_ && busy_ + queue_.size() > workers_.size()) {
        workers_.emplace_back([this] { workerLoop(); });
      }
      wake_.notify_one();
      return;
    }
  }
  // Reached only when the client is stopping. The request has not been moved from here, so its tag
  // is still readable.
  HttpResponse r;
  r.tag = request.tag;
  r.errorBuffer = "cancelled";
  deliver(std::move(callback), std::move(r));
}

// Bypasses the queue, the dispatcher and pendingCount, but shares the default time-outs and is
// also aborted when the client stops.
HttpResponse HttpClient::sendImmediate(const HttpRequest& request) { return perform(request); }

HttpDownload HttpClient::downloadToFile(HttpRequest request, const std::string& path) {
  HttpDownload result;
  result.response.tag = request.tag;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    result.status = HttpDownload::Status::CannotCreateFile;
    result.response.errorBuffer = "cannot create " + path + ": " + std::strerror(errno);
    log("HttpClient: %s", result.response.errorBuffer.c_str());
    return result;
  }
  std::string writeError;
  request.requireSuccessStatus = true;
  // Capturing locals by reference works because perform returns only after the transfer is over.
  // Returning false on a short write aborts the download at once.
  request.onData = [&](const char* data, size_t size) {
    if (std::fwrite(data, 1, size, file) != size) {
      writeError = "cannot write " + path + ": " + std::strerror(errno);
      return false;
    }
    result.bytes += static_cast<int64_t>(size);
    return true;
  };
  result.response = perform(request);
  // The bytes are on storage before the caller records the download as done.
  if (writeError.empty() && (std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0)) {
    writeError = "cannot write " + path + ": " + std::strerror(errno);
  }
  // The file is closed in every case to release the handle, but a failure here counts only if no
  // earlier error was recorded.
  if (std::fclose(file) != 0 && writeError.empty()) {
    writeError = "cannot write " + path + ": " + std::strerror(errno);
  }
  // Tested before the transfer result, because a failed write also makes the transfer fail and
  // would otherwise be reported as TransferFailed.
  if (!writeError.empty()) {
    result.status = HttpDownload::Status::WriteFailed;
    result.response.succeed = false;
    result.response.errorBuffer = writeError;
    log("HttpClient: %s", writeError.c_str());
  } else if (result.response.succeed) {
    result.status = HttpDownload::Status::Ok;
  } else {
    result.status = HttpDownload::Status::TransferFailed;
  }
  if (!result.ok()) std::remove(path.c_str());
  return result;
}

void HttpClient::workerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_.load() || !queue_.empty(); });
      if (stopping_.load()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      // Raised in the same locked section that removes the job, so pendingCount never misses a
      // request between queue and worker.
      ++busy_;
    }
    HttpResponse response = perform(job.request);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --busy_;
    }
    deliver(std::move(job.callback), std::move(response));
  }
}

void HttpClient::deliver(HttpCallback callback, HttpResponse response) {
  if (!callback) return;
  HttpDispatcher dispatcher;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Copied so that the dispatcher is called without the mutex. One that runs the callback
    // immediately may lead straight back into send, which locks it again.
    dispatcher = dispatcher_;
  }
  // The delivered function owns everything it touches: it may run after
  // this client is gone.
  auto run = [cb = std::move(callback), r = std::move(response)]() { cb(r); };
  if (dispatcher) {
    dispatcher(std::move(run));
  } else {
    Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(run));
  }
}

HttpResponse HttpClient::perform(const HttpRequest& request) {
  HttpResponse response;
  response.tag = request.tag;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.errorBuffer = "cannot create a transfer handle";
    log("HttpClient: %s for %s", response.errorBuffer.c_str(), urlForLog(request.url).c_str());
    return response;
  }
  int connectTimeout, readTimeout;
  {
    // The defaults can be changed from other threads, so they are read once under the lock; a
    // later change does not affect this transfer.
    std::lock_guard<std::mutex> lock(mutex_);
    connectTimeout = request.connectTimeoutSeconds > 0 ? request.connectTimeoutSeconds : connectTimeout_;
    readTimeout = request.timeoutSeconds > 0 ? request.timeoutSeconds : readTimeout_;
  }
  const bool lowSpeedLimited = request.lowSpeedBytes > 0 && request.lowSpeedSeconds > 0;
  // Zero means no overall limit to libcurl. A request with kNoOverallTimeout but no complete
  // low-speed pair keeps the client's default chosen above.
  if (request.timeoutSeconds == HttpRequest::kNoOverallTimeout && lowSpeedLimited) readTimeout = 0;
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  Transfer transfer{&request, &response, &stopping_, curl};
  curl_slist* headers = nullptr;
  for (const auto& h : request.headers) headers = curl_slist_append(headers, h.c_str());

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  // Keeps libcurl from using signals for time-outs, which is unsuitable with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(readTimeout));
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 8L);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  // Progress reporting is off by default in libcurl. Without this line onProgress would not run,
  // and a stalled transfer could not be cancelled.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  if (lowSpeedLimited) {
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, request.lowSpeedBytes);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, request.lowSpeedSeconds);
  }
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (request.method == HttpMethod::Post) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // Libcurl does not copy this data, so the request must stay unchanged until the transfer ends.
    // The explicit size lets the body contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }

  CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // onBody checks the status only when body bytes arrive, so a 404 with an empty body ends as
  // CURLE_OK and has to be caught here.
  if (code == CURLE_OK && request.requireSuccessStatus && !isSuccessStatus(status)) {
    transfer.refusedStatus = status;  // an error reply without a body
  }
  if (code == CURLE_OK && transfer.refusedStatus == 0) {
    response.succeed = true;
    response.responseCode = status;
  } else {
    // The recorded reasons come before libcurl's own text, which would describe only the abort and
    // not its cause.
    if (transfer.refusedStatus != 0) {
      response.errorBuffer = "HTTP status " + std::to_string(transfer.refusedStatus);
    } else if (transfer.tooLarge) {
      response.errorBuffer = "reply larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else if (transfer.cancelled) {
      response.errorBuffer = "cancelled";
    } else {
      response.errorBuffer = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    }
    // Drops whatever part of the body arrived before the failure. The status is still reported, so
    // a refused 404 gives responseCode 404 with succeed false.
    response.body.clear();
    response.responseCode = status;  // 0 unless a status line arrived
    log("HttpClient: %s failed: %s", urlForLog(request.url).c_str(), response.errorBuffer.c_str());
  }
  // The header list is not copied by libcurl and may be freed only once the transfer is over.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

void HttpClient::setTimeoutForConnect(int seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  connectTimeout_ = seconds;
}

void HttpClient::setTimeoutForRead(int seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  readTimeout_ = seconds;
}

int HttpClient::getTimeoutForConnect() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return connectTimeout_;
}

int HttpClient::getTimeoutForRead() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return readTimeout_;
}

// Affects deliveries that have not yet copied the dispatcher; one already under way continues with
// the previous one.
void HttpClient::setDispatcher(HttpDispatcher dispatcher) {
  std::lock_guard<std::mutex> lock(mutex_);
  dispatcher_ = std::move(dispatcher);
}

size_t HttpClient::pendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size() + busy_;
}

// For example, "a b" becomes "a%20b". The buffer belongs to libcurl and must be released with
// curl_free. An empty string is returned if the encoding fails.
std::string HttpClient::escape(const std::string& text) {
  globalInit();
  char* out = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (!out) return std::string();
  std::string result(out);
  curl_free(out);
  return result;
}

// Tests put this state back between two tests (engine/base/ProcessReset.h):
// calls still out would deliver into the next test. They end within their
// time-outs.
namespace {
const ProcessReset::Registrar kResetHttpClient("HttpClient", ProcessReset::Stage::Transport, [] {
  // Polls the shared client up to 1000 times at 10 ms, about ten seconds, and returns at once when
  // nothing is pending. It only waits and cancels nothing; private clients are not covered.
  for (int i = 0; i < 1000 && HttpClient::getInstance()->pendingCount() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
});
}  // namespace

}  // namespace network
}  // namespace engine
