#include "support/TestEnv.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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

std::string windowLeakOptions() {
  const char* inherited = std::getenv("LSAN_OPTIONS");
  std::string options = inherited && *inherited ? std::string(inherited) + ":" : std::string();
  return "LSAN_OPTIONS='" + options + "suppressions=" + VELTO_SOURCE_DIR + "/tests/support/lsan-window.supp'";
}

std::string makeTempSubdir(const std::string& prefix) {
  static std::atomic<int> counter{0};
  std::string dir = tempDir() + prefix + "-" + std::to_string(counter++) + "/";
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace testenv
