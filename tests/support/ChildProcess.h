// Programs run as child processes by tests, on a bounded wall clock.
// ChildProcess: a program that runs beside the test (the reference
// servers); its standard output is read line by line, its standard error
// goes to a file the test may read (the program's log, testenv::readFile),
// and the destructor stops it (SIGTERM, then SIGKILL). runProgram: a program
// run to its end (the host, the tools), what it prints and its exit code.
// No shell in between: every argument reaches the program as is. Any
// thread.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace testenv {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts `program` with `args`; an empty `stderrPath` leaves standard
  // error as it is.
  bool start(const std::string& program, const std::vector<std::string>& args,
             const std::string& stderrPath = std::string());
  // The next line of standard output, without its newline; false at the
  // end of the output or after `timeoutMs`.
  bool readLine(std::string* line, int timeoutMs = 10000);
  // Waits up to `timeoutMs` for the program to end by itself; its exit
  // code, 128 + signal when killed by one, or -1 while it still runs.
  int wait(int timeoutMs);
  // SIGTERM, then the exit code as wait() gives it (SIGKILL after
  // `timeoutMs`).
  int stop(int timeoutMs = 10000);
  bool running() const { return pid_ > 0; }
  // -1 once it has ended.
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
};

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
  // The largest file the program may write, in bytes (-1: no limit): writes
  // beyond it fail as on a full disk.
  long long fileSizeLimit = -1;
  double timeoutSeconds = 120;  // then the child is killed
};

// Runs `program` (a path, or a name looked up in $PATH) with `args` to its
// end, killing it after the time-out.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProgramOptions& options = {});
// The same with the arguments given as one line split at white space (no
// quoting), for short command lines in tests.
ProgramResult runProgramLine(const std::string& program, const std::string& argLine,
                             const ProgramOptions& options = {});

// The lines of a program's `output` that start with `prefix`, in order.
std::vector<std::string> linesStarting(const std::string& output, const std::string& prefix);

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

// A program built into this build tree ("server/velto-server").
std::string builtProgram(const std::string& relativePath);
// The port of a "... listening on ADDRESS:PORT" line; 0 when there is none.
int listeningPort(const std::string& line);

}  // namespace testenv
