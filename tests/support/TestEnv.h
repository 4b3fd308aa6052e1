// Process-wide test environment: every test process gets its own empty
// writable directory and sees the packaged content built by this build.
#pragma once

#include <string>

namespace testenv {

// Fresh directory owned by this test process (removed at exit).
const std::string& tempDir();
// Root of the packaged content ("<build>/package"); "velto/..." lies below.
std::string packageDir();
// Source tree root, for fixtures kept as files.
std::string sourceDir();
// A new, empty sub-directory of tempDir() with a unique name.
std::string makeTempSubdir(const std::string& prefix);

// Runs a shell command line to its end; its exit status (-1 when it did not
// exit normally) and everything it wrote to stdout and stderr.
struct ProgramResult {
  int exitCode = -1;
  std::string output;
};
ProgramResult runProgram(const std::string& commandLine);

}  // namespace testenv
