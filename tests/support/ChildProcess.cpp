/*
 * Runs programs for the tests by fork and exec, in two forms. ChildProcess keeps a child beside
 * the test: start() puts its standard output on a pipe, readLine() cuts lines from that pipe and
 * keeps the surplus in pending_, and wait() or stop() reaps the child and resets pid_.
 * runProgram() takes a child to its end in one call, with both outputs on one pipe and one
 * deadline for reading and reaping. The other functions prepare arguments and environment, pick
 * lines out of output and turn README code lines into argument lists.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/TestEnv.h"

// POSIX leaves the declaration of environ to the program that uses it.
extern char** environ;

namespace testenv {

// The child is stopped before the pipe is closed, so it still has a reader while it shuts down.
ChildProcess::~ChildProcess() {
  if (running()) stop();
  if (out_ >= 0) ::close(out_);
}

// True means only that the fork worked. A program that cannot be executed shows up later, as exit
// code 127 from wait().
bool ChildProcess::start(const std::string& program, const std::vector<std::string>& args,
                         const std::string& stderrPath) {
  int pipeFd[2];
  if (::pipe(pipeFd) != 0) return false;
  std::vector<std::string> all = {program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of `all`, which must stay unchanged until the child has called
  // exec.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(pipeFd[1], STDOUT_FILENO);
    ::close(pipeFd[0]);
    ::close(pipeFd[1]);
    if (!stderrPath.empty()) {
      // Opened in the child, so the parent has no descriptor to close. If it fails, standard error
      // stays as inherited.
      const int err = ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (err >= 0) ::dup2(err, STDERR_FILENO);
    }
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(pipeFd[1]);
  if (pid_ < 0) {
    ::close(pipeFd[0]);
    return false;
  }
  out_ = pipeFd[0];
  return true;
}

// Buffered text is searched before the clock is checked, so a line already received is returned
// even with a time-out of 0. A read of "a\nb" returns "a" and leaves "b" in pending_ until its
// newline arrives.
bool ChildProcess::readLine(std::string* line, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const size_t newline = pending_.find('\n');
    if (newline != std::string::npos) {
      *line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      return true;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (out_ < 0 || left.count() <= 0) return false;
    // Waits only for the time left, so output arriving in small pieces cannot stretch the total.
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[512];
    const ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<size_t>(n));
  }
}

// Checks every 5 ms without blocking. The exit code can be fetched once: reaping sets pid_ to -1,
// and later calls return -1. A child ended by SIGTERM (15) gives 143.
int ChildProcess::wait(int timeoutMs) {
  if (pid_ <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      pid_ = -1;
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
      return -1;
    }
    if (done < 0 || std::chrono::steady_clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The time-out applies to each of the two signals, so the call can take up to twice timeoutMs.
int ChildProcess::stop(int timeoutMs) {
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  const int code = wait(timeoutMs);
  if (code >= 0) return code;
  ::kill(pid_, SIGKILL);
  return wait(timeoutMs);
}

std::string builtProgram(const std::string& relativePath) {
  return std::string(VELTO_BINARY_DIR) + "/" + relativePath;
}

int listeningPort(const std::string& line) {
  if (line.find("listening on ") == std::string::npos) return 0;
  // The last colon is taken because an address may contain colons itself: "listening on
  // [::1]:8080" gives 8080.
  const size_t colon = line.rfind(':');
  if (colon == std::string::npos) return 0;
  return std::atoi(line.c_str() + colon + 1);
}

namespace {

// Inherited entries are dropped by whole name, then the set ones are appended, so a variable named
// in both lists ends up set.
std::vector<std::string> childEnvironment(const ProgramOptions& options) {
  std::vector<std::string> env;
  auto overridden = [&](const std::string& entry) {
    std::string name = entry.substr(0, entry.find('='));
    for (const auto& kv : options.setEnv) {
      if (kv.first == name) return true;
    }
    for (const auto& gone : options.unsetEnv) {
      if (gone == name) return true;
    }
    return false;
  };
  for (char** e = environ; e && *e; ++e) {
    if (!overridden(*e)) env.emplace_back(*e);
  }
  for (const auto& kv : options.setEnv) env.push_back(kv.first + "=" + kv.second);
  return env;
}

// `program` itself when it names a path, else the first executable of that
// name in $PATH (unchanged when there is none: the run then reports it).
std::string resolved(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // An empty entry in PATH stands for the current folder.
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return program;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

// When no child could be made, exitCode stays -1 and output holds the reason. The child itself
// exits with 127 if the working folder or the program fails, and with 126 if the user or the size
// limit cannot be set.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProgramOptions& options) {
  ProgramResult result;
  // Everything the child needs is built before fork: after it, only
  // async-signal-safe calls.
  const std::string path = resolved(program);
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = childEnvironment(options);
  std::vector<char*> argvPointers = pointers(argv);
  std::vector<char*> envPointers = pointers(env);
  const std::string failure = "runProgram: cannot run " + program + "\n";

  int fds[2];
  // Close-on-exec leaves the program only the copies made by dup2. Otherwise another child started
  // meanwhile could hold the write end open and delay the end of output.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    result.output = "runProgram: pipe: " + std::string(std::strerror(errno));
    return result;
  }
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    result.output = "runProgram: fork: " + std::string(std::strerror(errno));
    return result;
  }
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::dup2(fds[1], STDERR_FILENO);
    // A program that reads its input sees the end of file at once instead of waiting for a
    // terminal.
    int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
    if (!options.workingDir.empty() && ::chdir(options.workingDir.c_str()) != 0) ::_exit(127);
    // The group goes first: once the user is no longer root, changing it would be refused.
    if (options.asNobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
    if (options.fileSizeLimit >= 0) {
      // A write past the limit then fails with EFBIG instead of a signal.
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                         static_cast<rlim_t>(options.fileSizeLimit)};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
    }
    ::execve(path.c_str(), argvPointers.data(), envPointers.data());
    ssize_t ignored = ::write(STDERR_FILENO, failure.data(), failure.size());
    (void)ignored;
    ::_exit(127);
  }
  ::close(fds[1]);

  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long long>(options.timeoutSeconds * 1000));
  char buffer[4096];
  for (;;) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      ::kill(pid, SIGKILL);
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;  // time-out is checked at the top
    ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // every writer closed: the program ended
    result.output.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  // A program may close its output and go on: the deadline still holds.
  int status = 0;
  for (;;) {
    // After SIGKILL the wait may block, since the child cannot ignore that signal. Before it, the
    // check must return at once so the deadline keeps being tested.
    pid_t done = ::waitpid(pid, &status, result.timedOut ? 0 : WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) break;
    if (done == 0 && std::chrono::steady_clock::now() >= deadline) {
      result.timedOut = true;
      ::kill(pid, SIGKILL);
    } else if (done == 0) {
      ::usleep(2000);
    }
  }
  // Death by a signal also gives -1 here, with timedOut false, unlike the 128 + signal of
  // ChildProcess::wait().
  result.exitCode = (!result.timedOut && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
  if (result.timedOut) {
    result.output +=
        "\nrunProgram: " + program + " killed after " + std::to_string(options.timeoutSeconds) + " s";
  }
  return result;
}

std::vector<std::string> linesStarting(const std::string& output, const std::string& prefix) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < output.size()) {
    // Without a final newline find() returns npos, and min() turns that into the end of the text,
    // so the last line still counts.
    const size_t end = std::min(output.find('\n', at), output.size());
    if (output.compare(at, prefix.size(), prefix) == 0) lines.push_back(output.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

ProgramResult runProgramLine(const std::string& program, const std::string& argLine,
                             const ProgramOptions& options) {
  std::vector<std::string> args;
  std::istringstream in(argLine);
  for (std::string word; in >> word;) args.push_back(word);
  return runProgram(program, args, options);
}

std::vector<std::vector<std::string>> readmeExamples(const std::string& program) {
  std::vector<std::vector<std::string>> examples;
  std::ifstream in(std::string(VELTO_SOURCE_DIR) + "/README.md");
  std::string line, command;
  while (std::getline(in, line)) {
    // A non-empty command means the previous line ended in "\", so its continuation is taken
    // whatever its indent.
    if (command.empty() && line.rfind("    ", 0) != 0) continue;  // not a code line
    command += line;
    if (!command.empty() && command.back() == '\\') {
      command.pop_back();
      command += ' ';
      continue;
    }
    std::istringstream words(command);
    command.clear();
    std::string first;
    words >> first;
    // The slash is part of the comparison: for "tool", "build/tool" matches and "mytool" does not.
    const bool runsIt = first == program || (first.size() > program.size() + 1 &&
                                             first.compare(first.size() - program.size() - 1,
                                                           std::string::npos, "/" + program) == 0);
    if (!runsIt) continue;
    std::vector<std::string> args;
    for (std::string word; words >> word;) {
      if (word[0] == '#') break;  // a comment follows the command
      args.push_back(word);
    }
    examples.push_back(args);
  }
  return examples;
}

std::string readmeRoot() {
  const std::string root = makeTempSubdir("readme");
  std::error_code ec;
  std::filesystem::create_directories(root + "build", ec);
  // Links rather than copies, so whatever an example writes below these folders lands in the real
  // ones. Errors in ec are not reported here.
  std::filesystem::create_directory_symlink(VELTO_BINARY_DIR, root + "build/release", ec);
  for (const char* folder : {"Classes", "content"}) {
    std::filesystem::create_directory_symlink(std::string(VELTO_SOURCE_DIR) + "/" + folder, root + folder,
                                              ec);
  }
  return root;
}

}  // namespace testenv
