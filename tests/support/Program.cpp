/*
 * Runs a program in a forked child whose output and error share one pipe, and reads that pipe in
 * the parent until it closes or the deadline passes. The child is then reaped under the same
 * deadline, so a finished run leaves no zombie. The remaining functions supply what callers run:
 * command lines taken from the README, a folder tree in which those lines work as written, and
 * paths of built programs.
 */
#include "support/Program.h"

#include "support/TestEnv.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testenv {
namespace {

std::vector<std::string> childEnvironment(const ProgramOptions& options) {
  std::vector<std::string> env;
  // Compares whole names, the part before the first '=', so overriding PATH leaves PATH_INFO
  // alone. Replaced variables are dropped here and appended once afterwards, which avoids
  // duplicate entries.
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

// The result points into `strings`, which must outlive it and stay unchanged. The closing null is
// how execve finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProgramOptions& options) {
  ProgramResult result;
  // Everything the child needs is built before fork: after it, only
  // async-signal-safe calls.
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = childEnvironment(options);
  std::vector<char*> argvPointers = pointers(argv);
  std::vector<char*> envPointers = pointers(env);
  const std::string failure = "runProgram: cannot run " + program + "\n";

  int fds[2];
  // Close-on-exec applies to the two original descriptors but not to the copies made by dup2. The
  // program therefore holds the pipe only as its output and error, and the parent sees end of file
  // once those are closed.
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
    int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
    // Exit code 127 stands for a folder that cannot be entered as well as for a program that
    // cannot be started; 126 means that changing the user failed.
    if (!options.workingDir.empty() && ::chdir(options.workingDir.c_str()) != 0) ::_exit(127);
    // The group goes first: once the user is no longer root, the process may not change its group.
    if (options.asNobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
    ::execve(program.c_str(), argvPointers.data(), envPointers.data());
    // Reached only when execve failed, since on success it does not return. The message travels
    // through the pipe into the caller's output.
    ssize_t ignored = ::write(STDERR_FILENO, failure.data(), failure.size());
    (void)ignored;
    ::_exit(127);
  }
  ::close(fds[1]);

  // Fractions of a second count: 0.5 gives 500 ms.
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long long>(options.timeoutSeconds * 1000));
  char buffer[4096];
  for (;;) {
    // Worked out anew on each round, so output arriving in small pieces cannot extend the total
    // time. The cast drops fractions, so less than one millisecond left counts as time up.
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
  // After a kill the wait may block, as the child is sure to end. Otherwise it polls every 2 ms,
  // so that the deadline can still strike a child that has closed its output but keeps running.
  for (;;) {
    pid_t done = ::waitpid(pid, &status, result.timedOut ? 0 : WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) break;
    if (done == 0 && std::chrono::steady_clock::now() >= deadline) {
      result.timedOut = true;
      ::kill(pid, SIGKILL);
    } else if (done == 0) {
      ::usleep(2000);
    }
  }
  // A child ended by a signal has no exit code of its own and also reports -1.
  result.exitCode = (!result.timedOut && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
  if (result.timedOut) {
    result.output +=
        "\nrunProgram: " + program + " killed after " + std::to_string(options.timeoutSeconds) + " s";
  }
  return result;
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
    // The indent is required only at the start of a command; while `command` holds text, the line
    // continues the one before and is taken whatever its indent.
    if (command.empty() && line.rfind("    ", 0) != 0) continue;  // not a code line
    command += line;
    if (!command.empty() && command.back() == '\\') {
      command.pop_back();
      command += ' ';
      continue;
    }
    // The words are copied into the stream first, so `command` can be cleared here for the next
    // line whether or not this one is kept.
    std::istringstream words(command);
    command.clear();
    std::string first;
    words >> first;
    // The size check leaves at least one character before the slash. For "velto-host", the word
    // "./host/velto-host" matches by its last 11 characters, "/velto-host", while "my-velto-host"
    // does not.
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

// The folders are symbolic links, so the examples see the live build and sources without a copy.
// `root` already ends in a slash.
std::string readmeRoot() {
  const std::string root = makeTempSubdir("readme");
  std::error_code ec;
  std::filesystem::create_directories(root + "build", ec);
  std::filesystem::create_directory_symlink(VELTO_BINARY_DIR, root + "build/release", ec);
  for (const char* folder : {"Classes", "content"}) {
    std::filesystem::create_directory_symlink(std::string(VELTO_SOURCE_DIR) + "/" + folder, root + folder,
                                              ec);
  }
  return root;
}

std::string builtProgram(const std::string& relativePath) {
  return std::string(VELTO_BINARY_DIR) + "/" + relativePath;
}

}  // namespace testenv
