/*
 * Answers GET requests from a folder, or with a failure set for the path. start() binds and runs
 * the listener on its own thread; each request then passes through serve(), which counts it, calls
 * the hook, looks up the failure and picks a reply. One mutex guards the counters, failures, hook
 * and stopping flag, and it is not held while the hook runs or body bytes are written. Stalled and
 * endless replies watch the stopping flag, so stop() raises it before it joins the thread.
 */
#include "content/ContentServer.h"

#include <httplib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <utility>

#include "App/Log.h"

namespace vserver {
namespace {

// Paths the server never resolves: anything that could leave the folder.
bool isSafePath(const std::string& path) {
  if (path.size() < 2 || path[0] != '/') return false;
  if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
  size_t start = 1;
  // The <= lets a trailing slash yield an empty last part: for "/a/" start reaches 3, the size,
  // and substr gives "", which is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool readRegularFile(const std::string& full, std::string* bytes) {
  struct stat st;
  // Directories and pipes are turned away before the open; reading a pipe could block the worker.
  if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::ifstream in(full, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file sets the fail bit of `ss`, not of `in`, so it still counts as read, with no
  // bytes.
  if (in.bad()) return false;
  *bytes = ss.str();
  return true;
}

const char* contentTypeFor(const std::string& path) {
  auto endsWith = [&](const char* tail) {
    std::string t(tail);
    return path.size() >= t.size() && path.compare(path.size() - t.size(), t.size(), t) == 0;
  };
  if (endsWith(".txt")) return "text/plain; charset=utf-8";
  if (endsWith(".zip")) return "application/zip";
  return "application/octet-stream";
}

void errorPage(httplib::Response& response, int status, const char* title) {
  response.status = status;
  std::string page =
      std::string("<html><body><h1>") + std::to_string(status) + " " + title + "</h1></body></html>";
  response.set_content(page, "text/html");
}

}  // namespace

ContentServer::ContentServer(ContentServerConfig config) : config_(std::move(config)) {}

ContentServer::~ContentServer() { stop(); }

bool ContentServer::start() {
  struct stat st;
  if (::stat(config_.root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    Log::autoLog("velto-content: content folder %s does not exist", config_.root.c_str());
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Cleared again so that a server stopped earlier can be started once more.
    stopping_ = false;
  }
  server_ = std::make_unique<httplib::Server>();
  // Any path, line breaks included (a version may end in one).
  server_->Get(R"(/[\s\S]*)", [this](const httplib::Request& request, httplib::Response& response) {
    serve(request, response);
  });
  // Both ways of binding leave a value of 0 or below on failure, so one test covers them.
  if (config_.port == 0) {
    port_ = server_->bind_to_any_port(config_.address.c_str());
  } else {
    port_ = server_->bind_to_port(config_.address.c_str(), config_.port) ? config_.port : -1;
  }
  if (port_ <= 0) {
    Log::autoLog("velto-content: cannot listen on %s:%d", config_.address.c_str(), config_.port);
    server_.reset();
    port_ = 0;
    return false;
  }
  // The listener has a thread of its own, and the loop below holds start() back until it is
  // running, so a caller can connect as soon as start() returns.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void ContentServer::stop() {
  // Also the way out when start() never succeeded, or when the destructor follows an explicit
  // stop().
  if (!server_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Raised and announced before the listener is stopped: a worker held in a stalled or endless
    // reply has to return before the join below can finish.
    stopping_ = true;
  }
  stopped_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

std::string ContentServer::baseUrl() const {
  return "http://" + config_.address + ":" + std::to_string(port_);
}

void ContentServer::setFailure(const std::string& path, ContentFailure failure) {
  std::lock_guard<std::mutex> lock(mutex_);
  // None is stored as the absence of an entry, which failureFor reads back as None.
  if (failure == ContentFailure::None) {
    failures_.erase(path);
  } else {
    failures_[path] = failure;
  }
}

void ContentServer::clearFailures() {
  std::lock_guard<std::mutex> lock(mutex_);
  failures_.clear();
}

int ContentServer::requestCount(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Looked up with find, so asking about a path that was never requested gives 0 without adding it
  // to the map.
  auto it = counts_.find(path);
  return it == counts_.end() ? 0 : it->second;
}

int ContentServer::totalRequests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return total_;
}

void ContentServer::setRequestHook(std::function<void(const std::string& path)> hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  hook_ = std::move(hook);
}

bool ContentServer::parseFailure(const std::string& text, ContentFailure* failure) {
  static const std::map<std::string, ContentFailure> names = {
      {"none", ContentFailure::None},        {"404", ContentFailure::NotFound},
      {"500", ContentFailure::ServerError},  {"stall", ContentFailure::Stall},
      {"cut", ContentFailure::CutOff},       {"endless", ContentFailure::Endless},
      {"nolength", ContentFailure::NoLength}};
  auto it = names.find(text);
  // An unknown word leaves *failure untouched, so callers must test the result before using it.
  if (it == names.end()) return false;
  *failure = it->second;
  return true;
}

ContentFailure ContentServer::failureFor(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = failures_.find(path);
  return it == failures_.end() ? ContentFailure::None : it->second;
}

void ContentServer::waitWhileServing(const std::function<bool()>& alive) {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    // Wakes at once when stop() notifies, otherwise after 100 ms to ask whether the client is
    // still there.
    stopped_.wait_for(lock, std::chrono::milliseconds(100));
    if (stopping_) break;
    // The probe runs without the mutex, so other requests, the counters and stop() are not held up
    // by it.
    lock.unlock();
    bool clientThere = alive();
    lock.lock();
    if (!clientThere) break;
  }
}

void ContentServer::serve(const httplib::Request& request, httplib::Response& response) {
  const std::string& path = request.path;
  std::function<void(const std::string&)> hook;
  {
    // Counted before the hook runs, so a hook that calls requestCount sees this request included.
    // The hook is copied and called after the lock is released, because it may call setFailure or
    // another method that takes this same non-recursive mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    ++counts_[path];
    ++total_;
    hook = hook_;
  }
  if (hook) hook(path);

  // Read after the hook, so a failure the hook sets already applies to this request; a file it
  // publishes is likewise picked up by the read below.
  const ContentFailure failure = failureFor(path);
  if (failure == ContentFailure::NotFound) {
    Log::autoLog("velto-content: GET %s -> 404 (failure mode)", path.c_str());
    return errorPage(response, 404, "Not Found");
  }
  if (failure == ContentFailure::ServerError) {
    Log::autoLog("velto-content: GET %s -> 500 (failure mode)", path.c_str());
    return errorPage(response, 500, "Internal Server Error");
  }

  std::string bytes;
  // A missing file is not answered here yet: the endless and stall modes work without one, while
  // the cut-off and chunked modes come after the 404 check.
  const bool found = isSafePath(path) && readRegularFile(config_.root + path, &bytes);
  if (failure == ContentFailure::Endless) {
    Log::autoLog("velto-content: GET %s -> endless body (failure mode)", path.c_str());
    response.set_chunked_content_provider("application/octet-stream",
                                          [this](size_t, httplib::DataSink& sink) {
                                            static const std::string block(64 * 1024, 'x');
                                            {
                                              // Checked before each 64 KiB block, which is how
                                              // stop() ends a body that has no end of its own.
                                              std::lock_guard<std::mutex> lock(mutex_);
                                              if (stopping_) return false;
                                            }
                                            return sink.write(block.data(), block.size());
                                          });
    return;
  }
  if (failure == ContentFailure::Stall) {
    Log::autoLog("velto-content: GET %s -> stall (failure mode)", path.c_str());
    // A missing or empty file is replaced by 1024 filler bytes, so there is a first half to send.
    // The body is shared with the provider because httplib calls it after serve() has returned.
    auto body = std::make_shared<std::string>(found && !bytes.empty() ? bytes : std::string(1024, 'x'));
    const size_t half = body->size() / 2;
    response.set_content_provider(body->size(), contentTypeFor(path),
                                  [this, body, half](size_t offset, size_t, httplib::DataSink& sink) {
                                    // For a 1000-byte body half is 500: offset 0 sends bytes 0 to
                                    // 499, and the wait then starts with 500 announced bytes still
                                    // owed.
                                    if (offset < half && !sink.write(body->data() + offset, half - offset)) {
                                      return false;
                                    }
                                    waitWhileServing(sink.is_writable);
                                    return false;  // closes the connection
                                  });
    return;
  }
  if (!found) {
    Log::autoLog("velto-content: GET %s -> 404", path.c_str());
    return errorPage(response, 404, "Not Found");
  }
  if (failure == ContentFailure::CutOff) {
    Log::autoLog("velto-content: GET %s -> cut-off body (failure mode)", path.c_str());
    auto body = std::make_shared<std::string>(std::move(bytes));
    const size_t half = body->size() / 2;
    // The full size is announced although the provider stops at half, so the client sees a body
    // shorter than its Content-Length.
    response.set_content_provider(body->size(), contentTypeFor(path),
                                  [body, half](size_t offset, size_t, httplib::DataSink& sink) {
                                    if (offset < half && !sink.write(body->data() + offset, half - offset)) {
                                      return false;
                                    }
                                    return false;  // closes the connection before the rest
                                  });
    return;
  }
  if (failure == ContentFailure::NoLength) {
    Log::autoLog("velto-content: GET %s -> 200, chunked (%zu bytes)", path.c_str(), bytes.size());
    auto body = std::make_shared<std::string>(std::move(bytes));
    response.set_chunked_content_provider(
        "application/octet-stream", [body](size_t offset, httplib::DataSink& sink) {
          // A 40000-byte file goes out as 16384, 16384 and 7232 bytes; the call at offset 40000
          // then ends the chunked body with done().
          if (offset >= body->size()) {
            sink.done();
            return true;
          }
          const size_t n = std::min<size_t>(body->size() - offset, 16 * 1024);
          return sink.write(body->data() + offset, n);
        });
    return;
  }
  Log::autoLog("velto-content: GET %s -> 200 (%zu bytes)", path.c_str(), bytes.size());
  response.set_content(bytes, contentTypeFor(path));
}

}  // namespace vserver
