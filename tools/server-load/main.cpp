// velto-server-load: starts a reference game server in this process on a
// loopback port and drives it with simulated players, each looping play
// actions over real connections for a bounded time, optionally beside a
// flood of clients looping wrong-password logins. Prints actions per
// second and the p50/p99 latency of play, and the cost of the diamond
// ranking over a given number of stored players.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <json/value.h>
#include <json/writer.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "App/CommandLine.h"
#include "App/Log.h"
#include "Net/NetSocket/Frame.h"
#include "core/GameServer.h"
#include "core/GameService.h"
#include "engine/base/Console.h"
#include "engine/base/JsonText.h"

namespace {

using Clock = std::chrono::steady_clock;

// The empty indentation setting makes the writer put the whole value on one line, with no added
// whitespace.
std::string text(const Json::Value& v) {
  Json::StreamWriterBuilder b;
  b["indentation"] = "";
  return Json::writeString(b, v);
}

// One exchange over a new loopback connection; the reply text or "".
std::string exchange(int port, const std::string& request) {
  std::vector<uint8_t> frame;
  Frame::buildRequest(request, Frame::kDefaultRequestKey, Frame::kDefaultCheckMask, &frame);
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return "";
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The limit applies to each recv, not to the whole reply: a wait of more than ten seconds
  // returns -1 and ends the read loop below.
  timeval tv{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  std::vector<uint8_t> in;
  // A send that takes only part of the frame counts as a failure, so nothing is read back.
  // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it SIGPIPE
  // would end the whole process, server included.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(frame.size())) {
    uint8_t buf[16384];
    // The loop ends when the peer closes the connection (0) or on an error or timeout (-1). The
    // reply's end is therefore found by the close, not by a length in the header.
    ssize_t n;
    while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) in.insert(in.end(), buf, buf + n);
  }
  ::close(fd);
  Frame::ReplyHeader header;
  std::string reply;
  // The size is checked first because the parser gets only a pointer, and because the subtraction
  // below would wrap around on a shorter buffer.
  if (in.size() >= Frame::kReplyHeaderSize &&
      Frame::parseReplyHeader(in.data(), Frame::kDefaultMaxBytes, &header) == Frame::Error::None) {
    Frame::decodeReplyBlock(in.data() + Frame::kReplyHeaderSize, in.size() - Frame::kReplyHeaderSize,
                            header.textLength, &reply);
  }
  return reply;
}

// Callers add further fields, such as username, to the returned object before turning it into
// text. The session stays empty for actions sent before a login.
Json::Value request(const std::string& action, const std::string& session = std::string()) {
  Json::Value r(Json::objectValue);
  r["id"] = 0;
  r["action"] = action;
  r["sessionid"] = session;
  r["version"] = "1.2729";
  return r;
}

// Gives -1 for a reply that does not parse, is not an object or has no integer status, so callers
// can treat anything but 0 as failed. The isObject test must come before the lookup, since jsoncpp
// rejects a lookup by name on other kinds of value such as arrays.
int status(const std::string& reply) {
  Json::Value v;
  return engine::json::parse(reply, &v, nullptr) && v.isObject() && v["status"].isInt() ? v["status"].asInt()
                                                                                        : -1;
}

// p50 and p99 are in milliseconds; failures counts play actions only, not logins of the flood.
struct Figures {
  double actionsPerSecond = 0, p50 = 0, p99 = 0;
  long failures = 0;
  double floodLoginsPerSecond = 0;
};

// Sorts the caller's vector in place and picks the element at p times the size, rounded down. With
// 10 samples, 0.50 gives index 5 and 0.99 gives index 9; the min keeps p = 1 inside the vector.
double percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// `players` clients loop play actions for `seconds` while `flood` clients
// loop wrong-password logins.
Figures drive(int port, const std::vector<std::string>& sessions, double seconds, int flood) {
  static const char* const kActions[] = {"user.refresh_energy", "shop.refresh_skill_point",
                                         "server.get_datetime", "email.list", "temp.get_all_items"};
  std::atomic<bool> stop{false};
  std::atomic<long> failures{0}, floodLogins{0};
  // Each player thread appends only to its own inner vector, so no lock is needed. The outer
  // vector has its full size before the first thread starts and must not grow while they run.
  std::vector<std::vector<double>> latencies(sessions.size());
  std::vector<std::thread> threads;
  // One deadline is shared by the player threads. It is tested only between exchanges, so one
  // begun just before it still finishes and is counted.
  const Clock::time_point end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (size_t i = 0; i < sessions.size(); ++i) {
    // The index is copied because the loop variable changes while the thread runs. The rest is
    // captured by reference, which holds because both groups are joined before the function
    // returns.
    threads.emplace_back([&, i] {
      for (size_t k = 0; Clock::now() < end; ++k) {
        // Adding the player's index staggers the actions: player 3 sends entries 3, 4, 0, 1 and so
        // on. The text is built before the clock starts, so the latency covers framing,
        // connecting, sending, receiving and decoding.
        const std::string req = text(request(kActions[(i + k) % 5], sessions[i]));
        const Clock::time_point t0 = Clock::now();
        const std::string reply = exchange(port, req);
        latencies[i].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (status(reply) != 0) ++failures;
      }
    });
  }
  for (int f = 0; f < flood; ++f) {
    threads.emplace_back([&, f] {
      Json::Value r = request("user.login");
      // The names repeat those main registers, so the wrong passwords are aimed at existing
      // accounts: with 16 sessions, client 17 uses player1. The max avoids a division by zero when
      // there are no sessions.
      r["username"] = "player" + std::to_string(f % std::max<size_t>(1, sessions.size()));
      r["password"] = "not-the-password";
      const std::string req = text(r);
      while (!stop) {
        exchange(port, req);
        ++floodLogins;
      }
    });
  }
  // Players occupy the first slots of the thread list and end by the deadline. Flood clients watch
  // only the stop flag, so it must be set between the two joins: earlier would end the flood
  // during play, and later would leave the second join waiting forever.
  for (size_t i = 0; i < sessions.size(); ++i) threads[i].join();
  stop = true;
  for (size_t i = sessions.size(); i < threads.size(); ++i) threads[i].join();
  std::vector<double> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  Figures out;
  out.actionsPerSecond = static_cast<double>(all.size()) / seconds;
  out.p50 = percentile(all, 0.50);
  out.p99 = percentile(all, 0.99);
  out.failures = failures.load();
  out.floodLoginsPerSecond = static_cast<double>(floodLogins.load()) / seconds;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Drives a reference game server on loopback with simulated players.", "velto-server-load"};
  int players = 16, threads = 4, flood = 16, rankingPlayers = 10000;
  double seconds = 5;
  std::string configDb = std::string(VELTO_LOAD_PACKAGE_DIR) + "/velto/common/velto";
  std::string dataDir = "/tmp/velto-server-load";
  app.add_option("--players", players, "simulated players looping play actions")->check(CLI::Range(1, 1000));
  app.add_option("--threads", threads, "server I/O threads")->check(CLI::Range(1, 256));
  app.add_option("--flood", flood, "clients looping wrong-password logins (0: none)")
      ->check(CLI::Range(0, 1000));
  app.add_option("--seconds", seconds, "seconds each measured run lasts")->check(CLI::Range(0.5, 600.0));
  app.add_option("--ranking-players", rankingPlayers, "players stored for the ranking cost (0: skip)")
      ->check(CLI::Range(0, 1000000));
  app.add_option("--config-db", configDb, "the game's configuration database")->capture_default_str();
  app.add_option("--data-dir", dataDir, "scratch directory (emptied first)")->capture_default_str();
  if (int status = cmdline::parse(app, argc, argv); status != cmdline::kContinue) return status;

  std::error_code removed;
  // With an error code passed in, a failed removal does not throw, and a directory that does not
  // exist is not an error.
  std::filesystem::remove_all(dataDir, removed);  // no shell: the path is data
  engine::LogCapture quiet;                       // the server's log stays out of the figures
  vserver::ServerConfig config;
  // Port 0 lets the system choose a free port, so clients must ask server.port() for the real one.
  config.port = 0;
  config.dataDir = dataDir;
  config.configDb = configDb;
  config.insecureDevKey = true;
  config.threads = threads;
  vserver::GameService service(config);
  if (!service.start()) {
    std::fprintf(stderr, "velto-server-load: the server did not start\n");
    return EXIT_FAILURE;
  }
  vserver::GameServer server(service);
  if (!server.start()) return EXIT_FAILURE;

  std::vector<std::string> sessions;
  for (int i = 0; i < players; ++i) {
    // The same object serves for both calls, with only the action swapped, so the login carries
    // the credentials just registered. Sessions end up in player order.
    Json::Value r = request("user.register");
    r["username"] = "player" + std::to_string(i);
    r["password"] = "secret-" + std::to_string(i);
    exchange(server.port(), text(r));
    r["action"] = "user.login";
    Json::Value reply;
    engine::json::parse(exchange(server.port(), text(r)), &reply, nullptr);
    sessions.push_back(reply["result"]["sessionid"].asString());
  }
  std::printf("velto-server-load: %d players, %d server threads, %.1f s per run, %u cores\n", players,
              threads, seconds, std::thread::hardware_concurrency());
  // The run without a flood comes first because its p99 is the divisor of the ratio printed for
  // the second run.
  const Figures calm = drive(server.port(), sessions, seconds, 0);
  std::printf("play alone:        %8.0f actions/s  p50 %6.2f ms  p99 %7.2f ms  (%ld failed)\n",
              calm.actionsPerSecond, calm.p50, calm.p99, calm.failures);
  if (flood > 0) {
    const Figures flooded = drive(server.port(), sessions, seconds, flood);
    std::printf(
        "play beside %3d login flooders: %8.0f actions/s  p50 %6.2f ms  p99 %7.2f ms  (%ld failed)"
        "  %.0f logins/s  p99 ratio %.2f\n",
        flood, flooded.actionsPerSecond, flooded.p50, flooded.p99, flooded.failures,
        flooded.floodLoginsPerSecond, calm.p99 > 0 ? flooded.p99 / calm.p99 : 0);
  }
  if (rankingPlayers > 0) {
    // Stored players with diamonds, written straight into the store.
    vserver::PlayerStore& store = service.store();
    // One state object is reused for all stored players; only the diamond field changes between
    // saves.
    Json::Value state = service.newPlayerState();
    store.beginWrite();
    for (int i = 0; i < rankingPlayers; ++i) {
      const int64_t id = store.createAccount("ranked" + std::to_string(i), nullptr, 0);
      state["diamond"] = (i * 7919) % 100000;
      store.saveState(id, state);
    }
    store.commit();
    // Index 0 exists because --players accepts no less than 1. The calls below go straight to the
    // service, so their time holds no socket or framing cost.
    const std::string req = text(request("rank.get_diamond_ranking", sessions[0]));
    constexpr int kCalls = 200;
    const Clock::time_point t0 = Clock::now();
    int failed = 0;
    for (int i = 0; i < kCalls; ++i) failed += status(service.handle(req)) != 0;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kCalls;
    std::printf("diamond ranking over %d players: %.3f ms per request (%d failed)\n",
                rankingPlayers + players, ms, failed);
  }
  server.stop();
  return EXIT_SUCCESS;
}
