// velto-account: the reference account service. Lists the game servers,
// registers accounts and signs players in over HTTP on one address and
// port, keeping accounts in a data directory.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>

#include "App/CommandLine.h"
#include "App/Log.h"
#include "account/AccountService.h"
#include "common/StopSignals.h"

// Returns 2 for a bad failure mode or server list, EXIT_FAILURE when the service cannot start and
// EXIT_SUCCESS after a stop signal.
int main(int argc, char** argv) {
  // The options write straight into these fields, and capture_default_str copies the values they
  // hold at that moment into the help text, so the defaults must be in place before the options
  // are added.
  vserver::AccountConfig config;
  std::string serversFile;
  std::string failure = "none";
  CLI::App app{"velto reference account service", "velto-account"};
  app.add_option("--address", config.address, "listen address")->capture_default_str();
  app.add_option("--port", config.port, "listen port (0: any free port)")
      ->capture_default_str()
      ->check(CLI::Range(0, 65535));
  app.add_option("--data-dir", config.dataDir, "directory of the account database")->required();
  app.add_option("--servers", serversFile,
                 "JSON list of the game servers, [] for none (default: one at 127.0.0.1:43257)");
  // The environment variable is read only when the option is not on the command line. No default
  // is captured for the help text here.
  app.add_option("--channel-key", config.channelKey, "key of the channel tokens, shared with the game server")
      ->envname("VELTO_CHANNEL_KEY");
  app.add_flag("--insecure-dev-key", config.insecureDevKey,
               "accept (or, without a key, use) the public default channel key (local play and tests only)");
  app.add_option("--channel-id", config.channelId, "channel of the desktop sign-in")->capture_default_str();
  app.add_option("--product-code", config.productCode, "product code of the desktop sign-in")
      ->capture_default_str();
  app.add_option("--channel-label", config.channelLabel, "channel label of the desktop sign-in")
      ->capture_default_str();
  app.add_option("--password-iterations", config.passwordIterations, "PBKDF2 rounds for new passwords")
      ->capture_default_str()
      ->check(CLI::Range(1, 100000000));
  app.add_option("--threads", config.threads, "request threads")
      ->capture_default_str()
      ->check(CLI::Range(1, 256));
  app.add_option("--failure", failure, "test aid: none, 500, empty, not-json, delay or refuse")
      ->capture_default_str();
  app.add_option("--failure-path", config.failurePath,
                 "test aid: only this call fails (default: every call)");
  app.add_option("--failure-count", config.failureCount,
                 "requests that fail before the service behaves (0: all)")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  app.add_option("--failure-delay-ms", config.failureDelayMs, "delay of the delay failure mode")
      ->capture_default_str()
      ->check(CLI::Range(0, 600000));
  // Anything but kContinue ends the program with that value as its exit code.
  if (int status = cmdline::parse(app, argc, argv); status != cmdline::kContinue) return status;

  if (!vserver::parseFailureMode(failure, &config.failure)) {
    std::fprintf(stderr, "velto-account: unknown --failure \"%s\"\n", failure.c_str());
    return 2;
  }
  // Without the option the single default server stays in place; a file holding [] replaces it
  // with an empty list.
  if (!serversFile.empty()) {
    std::string error;
    if (!vserver::loadGameServers(serversFile, &config.servers, &error)) {
      std::fprintf(stderr, "velto-account: %s\n", error.c_str());
      return 2;
    }
  }

  // Before any thread starts: they inherit the blocked stop signals.
  vserver::StopSignals stopSignals;

  // The service works on its own copy of the settings, so a development key filled in by `start`
  // does not show up in `config`. Being declared after `stopSignals`, it is also destroyed before
  // it.
  vserver::AccountService service(config);
  if (!service.start()) return EXIT_FAILURE;
  // The port comes from the service because `config.port` may be 0, in which case only the service
  // knows the real one.
  std::printf("velto-account listening on %s:%d\n", config.address.c_str(), service.port());
  // Output to a pipe is buffered in blocks, so without the flush a program waiting for this line
  // might not see it while the service runs.
  std::fflush(stdout);

  // The main thread only waits here; requests are served on the service's own threads.
  const int signal = stopSignals.wait();
  Log::autoLog("velto-account: signal %d, stopping", signal);
  // Finishes the requests in progress before main returns; the destructor then finds nothing left
  // to stop.
  service.stop();
  return EXIT_SUCCESS;
}
