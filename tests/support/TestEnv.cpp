#include "support/TestEnv.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testenv {
namespace {

struct TempRoot {
  std::string path;
  TempRoot() {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/velto-test-XXXXXX";
    std::string buf = tmpl;
    if (::mkdtemp(buf.data()) != nullptr) path = buf + "/";
  }
  ~TempRoot() {
    if (!path.empty() && std::getenv("VELTO_KEEP_TEST_DIRS") == nullptr) {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  }
};

TempRoot& root() {
  static TempRoot r;
  return r;
}

}  // namespace

const std::string& tempDir() { return root().path; }

std::string packageDir() { return VELTO_TEST_PACKAGE_DIR; }

std::string sourceDir() { return VELTO_SOURCE_DIR; }

std::string makeTempSubdir(const std::string& prefix) {
  static std::atomic<int> counter{0};
  std::string dir = tempDir() + prefix + "-" + std::to_string(counter++) + "/";
  std::filesystem::create_directories(dir);
  return dir;
}

ProgramResult runProgram(const std::string& commandLine) {
  ProgramResult r;
  FILE* p = ::popen((commandLine + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) r.output.append(buffer, n);
  int status = ::pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace testenv
