// velto-content: the reference content server. Serves a content folder
// (the packages, "velto/part_version.txt" and the notice text) over plain
// HTTP until SIGINT or SIGTERM; --fail makes chosen paths fail for manual
// tests of the client.
#include <CLI/CLI.hpp>

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "App/CommandLine.h"
#include "App/Log.h"
#include "Update/PackageFormat.h"
#include "content/ContentServer.h"

int main(int argc, char** argv) {
  vserver::ContentServerConfig config;
  config.port = PackageFormat::kDefaultContentPort;
  std::vector<std::string> failures;
  CLI::App app{"velto reference content server", "velto-content"};
  app.add_option("--root", config.root,
                 "the content folder (velto/part_version.txt, velto/<v>_velto.zip, ...)")
      ->required()
      ->check(CLI::ExistingDirectory);
  app.add_option("--address", config.address, "listen address")->capture_default_str();
  app.add_option("--port", config.port, "listen port (0: any free port)")->capture_default_str();
  app.add_option("--fail", failures, "PATH=MODE: answer PATH with 404, 500, stall, cut, endless or nolength");
  // Anything but kContinue is the exit status to return, before a signal is blocked or a port
  // opened.
  if (int status = cmdline::parse(app, argc, argv); status != cmdline::kContinue) return status;

  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  // Must come before server.start(): the threads made there inherit the mask, and an unblocked one
  // would let the signal end the process before the orderly stop below.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);

  vserver::ContentServer server(config);
  // Set before start(), so the first request already meets them.
  for (const std::string& f : failures) {
    // Split at the last '=', so a path may contain one: "/a=b=404" gives path "/a=b" and mode
    // "404".
    size_t eq = f.rfind('=');
    vserver::ContentFailure failure;
    if (eq == std::string::npos || eq == 0 ||
        !vserver::ContentServer::parseFailure(f.substr(eq + 1), &failure)) {
      std::fprintf(stderr, "velto-content: --fail wants PATH=404|500|stall|cut|endless|nolength, got %s\n",
                   f.c_str());
      return 2;
    }
    server.setFailure(f.substr(0, eq), failure);
  }
  if (!server.start()) return EXIT_FAILURE;
  // The port comes from the server, since config.port stays 0 when any free port was asked for.
  std::printf("velto-content listening on %s:%d serving %s\n", config.address.c_str(), server.port(),
              config.root.c_str());
  // Stdout to a pipe is buffered, and main now blocks in sigwait; without the flush a program
  // waiting for this line would not see it.
  std::fflush(stdout);

  int signal = 0;
  sigwait(&set, &signal);
  Log::autoLog("velto-content: signal %d, stopping", signal);
  server.stop();
  return EXIT_SUCCESS;
}
