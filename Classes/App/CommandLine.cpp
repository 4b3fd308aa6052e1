/*
 * Turns the outcome of CLI11 parsing into exit statuses, and finds or checks the folders a program
 * needs at start. The folder checks return an empty string for success and a readable reason
 * otherwise, a form that `usageError` can print as it is.
 */
#include "App/CommandLine.h"

#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace cmdline {

namespace fs = std::filesystem;

int usageError(const CLI::App& app, const std::string& message) {
  std::fprintf(stderr, "%s: %s\nRun with --help for more information.\n", app.get_name().c_str(),
               message.c_str());
  return kUsageError;
}

// The two help handlers must stand before the `ParseError` one: CLI11 derives both help classes
// from it, so the other order would end --help as a usage error.
int parse(CLI::App& app, int argc, char** argv) {
  // CLI11 reports its findings as exceptions; they end here.
  try {
    app.parse(argc, argv);
    return kContinue;
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", app.help().c_str());
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    std::printf("%s", app.help("", CLI::AppFormatMode::All).c_str());
    return 0;
  } catch (const CLI::ParseError& e) {
    // Requirements are checked before leftovers: an argument nobody
    // understood is the mistake to name, whatever else it caused.
    const std::vector<std::string> unknown = app.remaining();
    if (!unknown.empty() && !app.get_allow_extras()) {
      std::string list;
      // Two leftovers "--a" and "b" are reported as "unknown arguments: --a b".
      for (const auto& arg : unknown) list += (list.empty() ? "" : " ") + arg;
      return usageError(app, (unknown.size() > 1 ? "unknown arguments: " : "unknown argument: ") + list);
    }
    return usageError(app, e.what());
  }
}

std::string defaultPackageDir() {
  const char* env = std::getenv("VELTO_PACKAGE_DIR");
  // A variable set to an empty text counts as unset; another value is returned without a check of
  // the folder.
  if (env && *env) return env;
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // The nearest match wins. For /opt/v/bin/game the search tries /opt/v/bin/package and
    // /opt/v/bin/share/velto/package, then the same two names under /opt/v and /opt, and stops
    // before the root.
    for (fs::path dir = self.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
      for (const fs::path& candidate : {dir / "package", dir / "share" / "velto" / "package"}) {
        if (fs::is_directory(candidate / "velto", ec)) return candidate.string();
      }
    }
  }
  return "./";
}

std::string checkPackageDir(const std::string& dir) {
  std::error_code ec;
  if (!fs::exists(dir, ec)) return "the package folder " + dir + " does not exist";
  if (!fs::is_directory(dir, ec)) return "the package folder " + dir + " is not a folder";
  if (!fs::is_directory(fs::path(dir) / "velto", ec))
    return "the package folder " + dir + " holds no velto/ folder";
  return std::string();
}

std::string prepareWritableDir(const std::string& dir) {
  std::error_code ec;
  if (dir.empty()) return "no writable folder given";
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir)) {
    return "the writable folder " + dir + " cannot be made" +
           (ec ? " (" + ec.message() + ")" : std::string());
  }
  // Creating a file in a folder takes both write and search permission, hence the two flags.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return "the writable folder " + dir + " is not writable";
  return std::string();
}

}  // namespace cmdline
