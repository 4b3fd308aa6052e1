// Command-line parsing and start-up checks shared by the programs (host,
// tools, servers) on top of CLI11: a mistake is reported as itself (an
// unknown argument before a missing required option), on standard error with
// the program's name, and every usage error exits with status 2. Called from
// main() only.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace cmdline {

constexpr int kContinue = -1;   // parse() succeeded: run the program
constexpr int kUsageError = 2;  // exit status of every usage error

// Parses the arguments into `app`. Returns kContinue, or the status main()
// returns at once: 0 after printing --help, kUsageError after reporting a
// mistake.
int parse(CLI::App& app, int argc, char** argv);

// Reports a usage error found after parsing ("<program>: <message>" and a
// hint to --help) and returns kUsageError.
int usageError(const CLI::App& app, const std::string& message);

// The package folder (the one holding "velto/") a program uses when none is
// given: $VELTO_PACKAGE_DIR, else the package of the build or installation
// the program belongs to ("<build>/package" above a built program,
// "<prefix>/share/velto/package" beside an installed one), else "./".
std::string defaultPackageDir();

// Empty when `dir` is a package folder, else why not ("... does not exist",
// "... holds no velto/ folder").
std::string checkPackageDir(const std::string& dir);
// Creates `dir` when it is missing (a first run). Empty when it is then a
// folder the program can write, else why not.
std::string prepareWritableDir(const std::string& dir);

}  // namespace cmdline
