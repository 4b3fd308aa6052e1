// checkdb: validates a configuration database file (schema, value types,
// references between tables, rows the game names; with --sources, the rows
// the code names by literal number or key). Prints one line per problem.
// Exit status: 0 when the database is sound, 1 when it has problems (or is
// not a sound SQLite file), 2 on bad arguments (unknown options, a database
// or source folder that does not exist or is of the wrong kind).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "App/CommandLine.h"
#include "checkdb/DBChecker.h"

int main(int argc, char** argv) {
  CLI::App app{"Validates a configuration database (the packaged \"common/velto\").", "checkdb"};
  std::string path;
  bool quiet = false;
  std::string sources;
  app.add_option("database", path, "SQLite file to check")->required();
  app.add_option("--sources", sources,
                 "also check that the prompts, functions and game_config keys named in the C++ sources under "
                 "this folder exist (tests/, hidden folders and build trees are skipped)");
  app.add_flag("-q,--quiet", quiet, "print nothing when the database is sound");
  if (int status = cmdline::parse(app, argc, argv); status != cmdline::kContinue) return status;

  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return cmdline::usageError(app, "no database file " + path);
  if (std::filesystem::is_directory(path, ec)) {
    return cmdline::usageError(
        app, path + " is a folder; give the database file (e.g. <package>/velto/common/velto)");
  }
  if (!sources.empty() && !std::filesystem::is_directory(sources, ec)) {
    return cmdline::usageError(app, "--sources: no source folder " + sources);
  }

  auto problems = Utils::DBChecker::checkFile(path);
  if (!sources.empty()) {
    for (auto& p : Utils::DBChecker::checkSources(path, sources)) problems.push_back(std::move(p));
  }
  for (const auto& p : problems) std::printf("%s\n", p.c_str());
  if (problems.empty()) {
    if (!quiet) std::printf("%s: ok\n", path.c_str());
    return 0;
  }
  std::printf("%s: %zu problem(s)\n", path.c_str(), problems.size());
  return 1;
}
