/*
 * Runs the HTTP client against a real server on the loopback interface, so no outside network
 * takes part. A fixture joins a server with scripted routes, a queue that takes the place of the
 * main thread, and a client with two workers. An asynchronous request goes from send to a worker,
 * and the client's dispatcher posts the delivery into the queue; the callback runs when the test
 * drains that queue on its own thread. Tests of streaming, size caps, cancelling and downloads use
 * the blocking calls and need no draining. The last test leaves the dispatcher unset and pumps the
 * director's frames by hand.
 */
#include "engine/network/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace {

using engine::network::HttpClient;
using engine::network::HttpDownload;
using engine::network::HttpMethod;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

// A loopback HTTP server on an ephemeral port, stopped by the destructor.
class LocalServer {
 public:
  LocalServer() {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello 你好", "text/plain; charset=utf-8");
    });
    // Sends a body along with the 500, so a test can tell a failed transfer from a completed one
    // that carries an error status.
    server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("{\"status\":7}", "application/json");
    });
    server_.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_param_value("name"), "text/plain");
    });
    // Joins the header and the body in one reply, so a single comparison proves that both arrived.
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("X-Kind") + ":" + req.body, "text/plain");
    });
    server_.Get("/gone", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("<html>Not Found</html>", "text/html");
    });
    // set_content knows the size beforehand, so the reply announces its 102400 bytes, unlike the
    // chunked routes below.
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(bigBody(), "application/octet-stream");
    });
    // 100 KiB chunks without an end, until the client goes away.
    server_.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
        static const std::string block(100 * 1024, 'e');
        // The provider is called again after each block, and false ends the reply: either the
        // destructor has released the handlers or the client has gone and the write failed.
        return !released() && sink.write(block.data(), block.size());
      });
    });
    // One byte every 100 ms for 2.5 s: slow overall, never below 1 byte/s.
    server_.Get("/drip", [](const httplib::Request&, httplib::Response& res) {
      // Not a text type: the server would compress it, holding the bytes back.
      res.set_chunked_content_provider("application/octet-stream",
                                       [](size_t offset, httplib::DataSink& sink) {
                                         // The offset counts the bytes sent so far, one per call,
                                         // so the body ends after 25 of them.
                                         if (offset >= 25) {
                                           sink.done();
                                           return true;
                                         }
                                         std::this_thread::sleep_for(std::chrono::milliseconds(100));
                                         return sink.write("d", 1);
                                       });
    });
    // Sends nothing, not even a status line, until the destructor releases it or 10 s pass. Tests
    // that expect the client to give up use time bounds below those 10 s.
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(mutex_);
      // The predicate also covers a release that came before the wait began, when the notification
      // would be missed.
      released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
      res.set_content("late", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The port is bound before this thread starts, so url() is valid from then on. The loop after
    // it holds the constructor back until the server runs, so no test can send to it or stop it
    // too early.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The order matters: handlers waiting in /slow are released first, because the listening thread
  // finishes only after its handlers return. Stopping and joining without the release could take
  // up to 10 s.
  ~LocalServer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Builds 102400 letters that repeat every 26 places (index 25 is 'z', index 26 is 'a' again), so
  // a lost or misplaced piece tends to show in a comparison. The string is built once and shared
  // by the handler threads and the tests.
  static const std::string& bigBody() {
    static const std::string body = [] {
      std::string b;
      for (int i = 0; i < 100 * 1024; ++i) b.push_back(static_cast<char>('a' + i % 26));
      return b;
    }();
    return body;
  }
  // Takes the lock because handler threads poll the flag while the destructor writes it.
  bool released() {
    std::lock_guard<std::mutex> lock(mutex_);
    return release_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  // Guarded by mutex_; it changes once, from false to true, in the destructor.
  bool release_ = false;
};

// Stands in for the main thread: workers post deliveries here and the test
// runs them on its own thread.
class MainQueue {
 public:
  // Only stores the function, so a worker never runs a callback itself.
  void post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(fn));
    ready_.notify_all();
  }
  // Runs deliveries on the calling thread until `count` have run or the
  // deadline passes; returns how many ran.
  int runUntil(int count, std::chrono::seconds limit = std::chrono::seconds(15)) {
    // One deadline covers the whole call, not each delivery.
    auto deadline = std::chrono::steady_clock::now() + limit;
    int ran = 0;
    while (ran < count) {
      std::function<void()> fn;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        // With a predicate, the wait still returns true after the deadline if something is queued,
        // so deliveries that have already arrived are run and only an empty queue ends the loop
        // early.
        if (!ready_.wait_until(lock, deadline, [this] { return !queue_.empty(); })) break;
        fn = std::move(queue_.front());
        queue_.erase(queue_.begin());
      }
      // Runs outside the lock, so a delivery may post again without a deadlock and workers are not
      // held up by a long callback.
      fn();
      ++ran;
    }
    return ran;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<std::function<void()>> queue_;
};

// Members are destroyed in reverse order, so the client goes first, while the queue its dispatcher
// posts to and the server it talks to still exist. Moving client above main would break that.
struct Fixture {
  LocalServer server;
  MainQueue main;
  HttpClient client{2};
  Fixture() {
    client.setDispatcher([this](std::function<void()> fn) { main.post(std::move(fn)); });
  }
};

// Sends one request and waits for its delivery; checks it ran on this thread.
HttpResponse fetch(Fixture& f, HttpRequest request) {
  HttpResponse got;
  std::thread::id deliveredOn;
  f.client.send(std::move(request), [&](const HttpResponse& r) {
    got = r;
    deliveredOn = std::this_thread::get_id();
  });
  // If nothing arrives, the wait ends at its deadline and a default response is returned, so the
  // test fails instead of hanging.
  EXPECT_EQ(f.main.runUntil(1), 1);
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  return got;
}

// Lets the kernel pick a free port by binding to port 0, reads the choice back with getsockname
// and closes the socket. Since listen is never called, a connection to that port is refused at
// once instead of running into a timeout.
int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  socklen_t len = sizeof(addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);  // nothing listens there any more
  // The socket address holds the port in network byte order, while a URL needs the host's number.
  return ntohs(addr.sin_port);
}

TEST(HttpClient, DeliversASuccessfulGetOnTheMainThread) {
  Fixture f;
  HttpRequest req;
  req.url = f.server.url("/ok");
  req.tag = "server-list";
  HttpResponse r = fetch(f, req);
  EXPECT_TRUE(r.succeed);
  EXPECT_EQ(r.responseCode, 200);
  EXPECT_EQ(r.body, "hello 你好");
  EXPECT_EQ(r.tag, "server-list");
  EXPECT_TRUE(r.errorBuffer.empty());
  EXPECT_EQ(f.client.pendingCount(), 0u);
}

TEST(HttpClient, PassesTheBodyOfAServerErrorWithItsStatus) {
  Fixture f;
  HttpRequest req;
  req.url = f.server.url("/broken");
  HttpResponse r = fetch(f, req);
  // Success means that a complete reply arrived, whatever its status; requireSuccessStatus, tested
  // further down, makes the status count too.
  EXPECT_TRUE(r.succeed);
  EXPECT_EQ(r.responseCode, 500);
  EXPECT_EQ(r.body, "{\"status\":7}");
}

TEST(HttpClient, ReportsARefusedConnectionWithAnErrorAndNoBody) {
  Fixture f;
  engine::LogCapture capture;
  HttpRequest req;
  req.url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/user/login?username=a&password=secret";
  HttpResponse r = fetch(f, req);
  EXPECT_FALSE(r.succeed);
  EXPECT_EQ(r.responseCode, 0);
  EXPECT_TRUE(r.body.empty());
  EXPECT_FALSE(r.errorBuffer.empty());
  // The log keeps the path for diagnosis but shows "..." in place of everything after the question
  // mark.
  EXPECT_TRUE(capture.contains("/user/login?..."));
  EXPECT_FALSE(capture.contains("secret")) << "query strings may hold credentials";
}

TEST(HttpClient, GivesUpOnASlowServerAtTheTimeOut) {
  Fixture f;
  engine::LogCapture capture;
  HttpRequest req;
  req.url = f.server.url("/slow");
  req.timeoutSeconds = 1;
  auto start = std::chrono::steady_clock::now();
  HttpResponse r = fetch(f, req);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(r.succeed);
  EXPECT_TRUE(r.body.empty());
  // Leaving out the first letter accepts both "Timed out" and "timed out".
  EXPECT_NE(r.errorBuffer.find("imed out"), std::string::npos) << r.errorBuffer;
  // The bound lies between the 1 s limit and the 10 s for which /slow holds its reply, so passing
  // it shows that the client gave up by itself.
  EXPECT_LT(took, std::chrono::seconds(8));
}

TEST(HttpClient, PostsABodyWithHeaders) {
  Fixture f;
  HttpRequest req;
  req.method = HttpMethod::Post;
  req.url = f.server.url("/echo");
  // Each header is one string in the form "Name: value", not a separate pair.
  req.headers = {"X-Kind: report", "Content-Type: application/json"};
  req.body = "{\"a\":1}";
  HttpResponse r = fetch(f, req);
  EXPECT_EQ(r.responseCode, 200);
  EXPECT_EQ(r.body, "report:{\"a\":1}");
}

TEST(HttpClient, EscapesQueryValuesSoTheServerSeesThemIntact) {
  Fixture f;
  // The ampersand and the equals sign would split the query if sent raw, and the space and the
  // Chinese characters are not allowed in a URL unescaped.
  const std::string name = "玩家 a&b=c/d?";
  HttpRequest req;
  req.url = f.server.url("/query?name=" + HttpClient::escape(name));
  EXPECT_EQ(fetch(f, req).body, name);
  // Letters, hyphen, underscore, dot and tilde are unreserved in URLs and must stay as they are.
  EXPECT_EQ(HttpClient::escape("a-b_c.d~e"), "a-b_c.d~e");
  // A space becomes %20 and a plus becomes %2B, since a raw plus in a query is commonly read as a
  // space.
  EXPECT_EQ(HttpClient::escape("a b+"), "a%20b%2B");
}

TEST(HttpClient, KeepsSeveralRequestsOutstandingAtOnce) {
  // Declared before the fixture and so destroyed after it, which lets it catch what the client
  // logs while shutting down.
  engine::LogCapture capture;  // the slow one is cancelled at the end
  Fixture f;
  // The slow request holds one worker; the fast ones must not wait for it.
  HttpRequest slow;
  slow.url = f.server.url("/slow");
  slow.tag = "slow";
  // Longer than the 10 s hold of /slow, so this request cannot time out and deliver in between the
  // fast ones.
  slow.timeoutSeconds = 20;
  std::vector<std::string> order;
  f.client.send(slow, [&](const HttpResponse& r) { order.push_back(r.tag); });
  for (int i = 0; i < 3; ++i) {
    HttpRequest fast;
    fast.url = f.server.url("/ok");
    fast.tag = "fast" + std::to_string(i);
    f.client.send(fast, [&](const HttpResponse& r) {
      EXPECT_EQ(r.body, "hello 你好");
      order.push_back(r.tag);
    });
  }
  // Three is the number of fast requests, all served by the second worker. Asking for a fourth
  // delivery would wait for the slow one.
  EXPECT_EQ(f.main.runUntil(3), 3);
  ASSERT_EQ(order.size(), 3u);
  for (const auto& tag : order) EXPECT_NE(tag, "slow");
  EXPECT_EQ(f.client.pendingCount(), 1u);
}

// With onData set, the bytes go to that callback and the response's own body stays empty. The
// blocking call returns after the transfer, so the streamed text is complete when it is checked.
TEST(HttpClient, StreamsTheBodyAndReportsProgress) {
  Fixture f;
  HttpRequest req;
  req.url = f.server.url("/ok");
  std::string streamed;
  std::atomic<int> progressCalls{0};
  req.onData = [&](const char* data, size_t n) {
    streamed.append(data, n);
    return true;
  };
  req.onProgress = [&](int64_t, int64_t) { ++progressCalls; };
  HttpResponse r = f.client.sendImmediate(req);
  EXPECT_TRUE(r.succeed);
  EXPECT_TRUE(r.body.empty());
  EXPECT_EQ(streamed, "hello 你好");
  EXPECT_GT(progressCalls.load(), 0);
}

TEST(HttpClient, RefusesRepliesOutside2xxWhenAskedTo) {
  Fixture f;
  engine::LogCapture capture;
  struct Case {
    const char* path;
    long status;
  };
  for (const Case& c : {Case{"/gone", 404}, Case{"/broken", 500}}) {
    HttpRequest req;
    req.url = f.server.url(c.path);
    req.requireSuccessStatus = true;
    bool streamed = false;
    // Both routes send a body with their error status, so a flag that stays false shows that the
    // status is judged before any data is handed over.
    req.onData = [&](const char*, size_t) {
      streamed = true;
      return true;
    };
    HttpResponse r = f.client.sendImmediate(req);
    EXPECT_FALSE(r.succeed) << c.path;
    EXPECT_EQ(r.errorBuffer, "HTTP status " + std::to_string(c.status)) << c.path;
    EXPECT_TRUE(r.body.empty()) << c.path;
    EXPECT_FALSE(streamed) << c.path << ": an error page must not reach the caller";
  }
}

TEST(HttpClient, EndsABodyLongerThanItsCap) {
  Fixture f;
  engine::LogCapture capture;
  // Announced too long (Content-Length) and never ending (chunked).
  for (const char* path : {"/big", "/endless"}) {
    HttpRequest req;
    req.url = f.server.url(path);
    // 64 * 1024 is the 65536 named in the error text. The 102400 bytes of /big exceed it, and
    // /endless passes it within its first block of 102400.
    req.maxBodyBytes = 64 * 1024;
    auto start = std::chrono::steady_clock::now();
    HttpResponse r = f.client.sendImmediate(req);
    EXPECT_FALSE(r.succeed) << path;
    EXPECT_EQ(r.errorBuffer, "reply larger than 65536 bytes") << path;
    EXPECT_TRUE(r.body.empty()) << path;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << path;
  }
  HttpRequest fits;
  fits.url = f.server.url("/big");
  // The cap is inclusive: a body of 102400 bytes under a cap of 102400 must arrive whole.
  fits.maxBodyBytes = static_cast<int64_t>(LocalServer::bigBody().size());
  EXPECT_EQ(f.client.sendImmediate(fits).body, LocalServer::bigBody());
}

TEST(HttpClient, ACancelFlagEndsATransferThatReceivesNothing) {
  Fixture f;
  engine::LogCapture capture;
  std::atomic<bool> cancel{false};
  HttpRequest req;
  req.url = f.server.url("/slow");
  // Neither this limit nor the 10 s hold of /slow can end the transfer within the 5 s checked
  // below, so only the flag set after 200 ms can.
  req.timeoutSeconds = 20;
  req.cancel = &cancel;
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel.store(true);
  });
  auto start = std::chrono::steady_clock::now();
  HttpResponse r = f.client.sendImmediate(req);
  // The thread holds a reference to the flag, so it must finish before the flag goes out of scope.
  canceller.join();
  EXPECT_FALSE(r.succeed);
  EXPECT_EQ(r.errorBuffer, "cancelled");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(HttpClient, WithoutAnOverallLimitOnlyTheLowSpeedLimitEndsATransfer) {
  Fixture f;
  engine::LogCapture capture;
  // One second is less than the 2.5 s /drip needs, so the first transfer succeeds only if this
  // limit is really switched off for it.
  f.client.setTimeoutForRead(1);
  HttpRequest drip;
  drip.url = f.server.url("/drip");
  drip.timeoutSeconds = HttpRequest::kNoOverallTimeout;
  drip.lowSpeedBytes = 1;
  // About ten bytes arrive per second, well above the floor of one, so this limit leaves /drip
  // alone.
  drip.lowSpeedSeconds = 2;
  HttpResponse r = f.client.sendImmediate(drip);
  EXPECT_TRUE(r.succeed) << r.errorBuffer;
  EXPECT_EQ(r.body, std::string(25, 'd'));

  HttpRequest stalled = drip;
  // /slow sends nothing, so the rate stays at zero and the transfer ends after about 2 s, before
  // the server would answer at 10 s.
  stalled.url = f.server.url("/slow");
  auto start = std::chrono::steady_clock::now();
  r = f.client.sendImmediate(stalled);
  EXPECT_FALSE(r.succeed);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));

  HttpRequest unlimited = drip;  // no low-speed limit: the overall limit stays
  // Without a low-speed floor the request for no overall limit is not honoured: the 1 s read limit
  // applies again and cuts off the 2.5 s drip.
  unlimited.lowSpeedBytes = 0;
  r = f.client.sendImmediate(unlimited);
  EXPECT_FALSE(r.succeed) << "a transfer without any limit could hang";
}

TEST(HttpClient, DownloadsABodyIntoAFileAndLeavesNoFileWhenItFails) {
  Fixture f;
  engine::LogCapture capture;
  const std::string dir = testenv::makeTempSubdir("download");
  const std::string path = dir + "package.zip";
  HttpRequest req;
  req.url = f.server.url("/big");
  int progressCalls = 0;
  req.onProgress = [&](int64_t, int64_t) { ++progressCalls; };
  HttpDownload d = f.client.downloadToFile(req, path);
  EXPECT_TRUE(d.ok()) << d.response.errorBuffer;
  EXPECT_EQ(d.bytes, static_cast<int64_t>(LocalServer::bigBody().size()));
  EXPECT_EQ(testenv::readFile(path), LocalServer::bigBody());
  EXPECT_TRUE(d.response.body.empty());
  EXPECT_GT(progressCalls, 0);

  struct Case {
    const char* path;
    int64_t cap;
    const char* error;
  };
  // The path still holds the good download from above, so these cases also show that a failure
  // removes an older file. The 404 fails although requireSuccessStatus is not set here. The cap of
  // 200 KiB equals two blocks of /endless, so data has already flowed when the third one breaks
  // it.
  for (const Case& c : {Case{"/gone", 0, "HTTP status 404"}, Case{"/endless", 200 * 1024, "reply larger"}}) {
    HttpRequest bad;
    bad.url = f.server.url(c.path);
    bad.maxBodyBytes = c.cap;
    d = f.client.downloadToFile(bad, path);
    EXPECT_EQ(d.status, HttpDownload::Status::TransferFailed) << c.path;
    // rfind with position 0 tests for a prefix: it gives 0 only if the text starts with the
    // expected error.
    EXPECT_EQ(d.response.errorBuffer.rfind(c.error, 0), 0u) << c.path << ": " << d.response.errorBuffer;
    EXPECT_FALSE(engine::FileUtils::exists(path)) << c.path << ": a failed download leaves no file";
  }

  // Missing parent folders are not created, and the status tells this apart from a transfer that
  // failed.
  d = f.client.downloadToFile(req, dir + "no/such/folder/package.zip");
  EXPECT_EQ(d.status, HttpDownload::Status::CannotCreateFile);
}

TEST(HttpClient, AnswersQueuedRequestsWithCancelledWhenDestroyed) {
  LocalServer server;
  MainQueue main;
  std::vector<HttpResponse> got;
  {
    // With a single worker, request 0 occupies it while 1 and 2 stay queued. The queue and the
    // result list are declared outside this block because they must outlive the client.
    HttpClient client(1);
    client.setDispatcher([&](std::function<void()> fn) { main.post(std::move(fn)); });
    engine::LogCapture capture;
    for (int i = 0; i < 3; ++i) {
      HttpRequest req;
      req.url = server.url("/slow");
      req.tag = std::to_string(i);
      client.send(req, [&](const HttpResponse& r) { got.push_back(r); });
    }
    // Gives the worker time to start the first transfer, so the destructor meets both a running
    // request and waiting ones.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }  // aborts the running transfer and joins promptly
  // The deliveries run after the client is gone, so they must not depend on it.
  EXPECT_EQ(main.runUntil(3), 3);
  ASSERT_EQ(got.size(), 3u);
  for (const auto& r : got) {
    EXPECT_FALSE(r.succeed) << r.tag;
    EXPECT_EQ(r.errorBuffer, "cancelled");
    EXPECT_TRUE(r.body.empty());
  }
}

}  // namespace

#include "engine/core/Director.h"

namespace {

// Without a dispatcher of its own the client hands responses to the
// director, which runs them at the start of a frame on the main thread.
TEST(HttpClient, DeliversThroughTheDirectorByDefault) {
  // The director is shared by the whole process; resetting it here and at the end keeps frames and
  // pending work from leaking between tests.
  engine::Director::getInstance()->reset();
  LocalServer server;
  HttpClient client(1);
  bool delivered = false;
  std::thread::id on;
  HttpRequest req;
  req.url = server.url("/ok");
  client.send(req, [&](const HttpResponse& r) {
    delivered = r.responseCode == 200;
    on = std::this_thread::get_id();
  });
  // Long enough for the loopback reply to reach the worker, so the check below tests that the
  // delivery waits for a frame.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(delivered) << "nothing runs between frames";
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!delivered && std::chrono::steady_clock::now() < deadline) {
    engine::Director::getInstance()->mainLoop();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(delivered);
  EXPECT_EQ(on, std::this_thread::get_id());
  engine::Director::getInstance()->reset();
}

}  // namespace
