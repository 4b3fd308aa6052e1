// Runs a program of this build as a child process and collects what it
// prints (standard output and error together) and its exit code, on a bounded
// wall clock. Used by the tests of the programs (host, battle simulator,
// checker); any thread.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testenv {

struct ProgramResult {
  int exitCode = -1;  // -1 when the program was killed or could not start
  bool timedOut = false;
  std::string output;  // standard output and standard error, interleaved
};

struct ProgramOptions {
  // Variables set (or replaced) in the child's environment, then variables
  // removed from it; the rest is inherited.
  std::vector<std::pair<std::string, std::string>> setEnv;
  std::vector<std::string> unsetEnv;
  std::string workingDir;  // empty: the test's own
  // Runs the program as the unprivileged user "nobody" when the test runs as
  // root (who could write anywhere), for tests of refused writes.
  bool asNobody = false;
  double timeoutSeconds = 120;  // then the child is killed
};

// Runs `program` with `args` (no shell: every argument reaches it as is).
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProgramOptions& options = {});
// The same with the arguments given as one line split at white space (no
// quoting), for short command lines in tests.
ProgramResult runProgramLine(const std::string& program, const std::string& argLine,
                             const ProgramOptions& options = {});

// The example command lines of the README that run `program`: indented code
// lines starting with its name (or ending a path in /<program>), lines
// ending in "\" joined with the next. Each comes back as its arguments, the
// program itself left out. The README's examples are what users copy, so
// tests run them.
std::vector<std::vector<std::string>> readmeExamples(const std::string& program);
// A fresh folder laid out like the repository root after scripts/run.sh, for
// running those examples as written: build/release is this build, and the
// source folders (Classes/, content/) are the sources'.
std::string readmeRoot();

// Path of a program built by this build, from its place under the build
// folder ("host/velto-host", "tools/battle-sim/battle-sim").
std::string builtProgram(const std::string& relativePath);

}  // namespace testenv
