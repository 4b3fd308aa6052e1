// checkdb: validates a configuration database file (schema, value types,
// references between tables, rows the game names; with --sources, the rows
// the code names by literal number or key). Prints one line per
// problem; exit status 0 when the database is sound, 1 when it is not, 2 on
// bad arguments.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "checkdb/DBChecker.h"

int main(int argc, char** argv) {
  CLI::App app{"Validates a configuration database (the packaged \"common/velto\")."};
  std::string path;
  bool quiet = false;
  std::string sources;
  app.add_option("database", path, "SQLite file to check")->required();
  app.add_option("--sources", sources,
                 "also check that the prompts, functions and game_config keys named in the C++ sources under "
                 "this directory exist");
  app.add_flag("-q,--quiet", quiet, "print nothing when the database is sound");
  CLI11_PARSE(app, argc, argv);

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
