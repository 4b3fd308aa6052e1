// velto-server: the reference game server. Serves the game protocol on one
// address and port, keeps player state in a data directory and reads the
// game's configuration database for its rules.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>

#include "App/CommandLine.h"
#include "App/Log.h"
#include "common/StopSignals.h"
#include "core/GameServer.h"
#include "core/GameService.h"

// Options write straight into config, so a field's initial value is its default, and
// capture_default_str shows it in the help. After parsing, the service starts first, then the
// server that uses it, and main waits for a stop signal.
int main(int argc, char** argv) {
  vserver::ServerConfig config;
  CLI::App app{"velto reference game server", "velto-server"};
  // The two paths are required; they are checked after parsing, so that an
  // unknown or malformed option is reported as itself first.
  app.add_option("--data-dir", config.dataDir, "directory of the player-state database (required)");
  app.add_option("--config-db", config.configDb,
                 "the game's configuration database, velto/common/velto (required)");
  app.add_option("--address", config.address, "listen address")->capture_default_str();
  app.add_option("--port", config.port, "listen port (0: any free port)")
      ->capture_default_str()
      ->check(CLI::Range(0, 65535));
  app.add_option("--frame-key", config.frame.requestKey, "request scrambler key (the client's setting)")
      ->capture_default_str();
  app.add_option("--frame-check-mask", config.frame.checkMask, "frame check mask")->capture_default_str();
  app.add_option("--max-frame-bytes", config.frame.maxBytes, "largest frame or text accepted")
      ->capture_default_str()
      ->check(CLI::Range(64u, 1024u * 1024u * 1024u));
  // The command line wins over the environment variable, which is read only when the option is
  // absent.
  app.add_option("--channel-key", config.channelKey, "key of the channel sign-in tokens")
      ->envname("VELTO_CHANNEL_KEY");
  app.add_flag("--insecure-dev-key", config.insecureDevKey,
               "accept the public default channel key (local play and tests only)");
  // The upper bound is 315,360,000 seconds, ten years of 365 days.
  app.add_option("--token-max-age", config.tokenMaxAgeSeconds,
                 "seconds a channel token stays valid (0: always)")
      ->capture_default_str()
      ->check(CLI::Range(int64_t{0}, int64_t{10} * 365 * 86400));
  app.add_option("--password-iterations", config.passwordIterations, "PBKDF2 rounds for new passwords")
      ->capture_default_str()
      ->check(CLI::Range(1, 100000000));
  app.add_option("--threads", config.threads, "I/O threads (they also apply play actions)")
      ->capture_default_str()
      ->check(CLI::Range(1, 256));
  app.add_option("--login-threads", config.loginThreads, "workers of the logins (password work)")
      ->capture_default_str()
      ->check(CLI::Range(1, 64));
  // The pool's capacity counts waiting jobs only: with 2 workers and a queue of 3, up to 5 logins
  // are in hand before trySubmit refuses one.
  app.add_option("--login-queue", config.loginQueue, "logins waiting at most; more are refused at once")
      ->capture_default_str()
      ->check(CLI::Range(1, 100000));
  app.add_option("--io-timeout", config.ioTimeoutSeconds, "seconds before an idle connection is closed")
      ->capture_default_str()
      ->check(CLI::Range(1, 3600));
  app.add_option("--max-connections", config.maxConnections,
                 "open connections at most; more are closed at once")
      ->capture_default_str()
      ->check(CLI::Range(1, 1000000));
  // From 4 KiB to 1 TiB; the shift needs size_t{1}, as a 32-bit int cannot be shifted by 40.
  app.add_option("--max-buffered-bytes", config.maxBufferedBytes, "request bytes held across all connections")
      ->capture_default_str()
      ->check(CLI::Range(size_t{4096}, size_t{1} << 40));
  app.add_option("--chat-history", config.chatHistory, "messages kept per chat channel")
      ->capture_default_str()
      ->check(CLI::Range(1, 10000000));
  // 0 seeds none. seedArenaBots skips a bot whose account exists, so a lower count later removes
  // none.
  app.add_option("--arena-bots", config.arenaBots, "arena rivals seeded once for a new server's ladder")
      ->capture_default_str()
      ->check(CLI::Range(0, 1000));
  app.add_option("--draw-seed", config.drawSeed,
                 "seed of the draws: the same seed repeats every player's draws (0: random)")
      ->capture_default_str();
  if (int status = cmdline::parse(app, argc, argv); status != cmdline::kContinue) return status;
  // The pairs hold pointers, so the loop sees the parsed values. An option given as an empty
  // string counts as missing, and with both missing only --data-dir is reported.
  for (const auto& [value, name] :
       {std::make_pair(&config.dataDir, "--data-dir"), std::make_pair(&config.configDb, "--config-db")}) {
    if (value->empty()) return cmdline::usageError(app, std::string(name) + " is required");
  }

  // Before any thread starts: they inherit the blocked stop signals.
  vserver::StopSignals stopSignals;

  vserver::GameService service(config);
  if (!service.start()) return EXIT_FAILURE;
  // Declared after the service it refers to, so it is destroyed before it, on the failure return
  // below too.
  vserver::GameServer server(service);
  if (!server.start()) return EXIT_FAILURE;
  // Prints server.port() because config.port may be 0, which names no real port.
  std::printf("velto-server listening on %s:%d\n", config.address.c_str(), server.port());
  // A piped stdout is block-buffered; without the flush, a program waiting for this line would not
  // see it while the server runs.
  std::fflush(stdout);

  const int signal = stopSignals.wait();
  Log::autoLog("velto-server: signal %d, stopping", signal);
  // Stops the server while the service and config still exist; a stop by signal then counts as
  // success.
  server.stop();
  return EXIT_SUCCESS;
}
