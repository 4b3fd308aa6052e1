// A program of this build run as a child process by a test (the reference
// servers): its standard output is read line by line on a bounded wall
// clock, its standard error goes to a file the test may read (the
// program's log, testenv::readFile). The destructor stops it (SIGTERM,
// then SIGKILL). Programs that run to their end: testenv::runCommand.
#pragma once

#include <sys/types.h>

#include <string>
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

// A program built into this build tree ("server/velto-server").
std::string builtProgram(const std::string& relativePath);
// The port of a "... listening on ADDRESS:PORT" line; 0 when there is none.
int listeningPort(const std::string& line);

}  // namespace testenv
