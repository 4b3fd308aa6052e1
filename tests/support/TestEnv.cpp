/*
 * Gives the test process one temporary root, made on first use and deleted at exit, with numbered
 * sub-directories below it. The file helpers read and write whole files as raw bytes, and the
 * frame loop drives the director on the calling thread.
 */
#include "support/TestEnv.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/core/Director.h"

namespace testenv {
namespace {

struct TempRoot {
  std::string path;
  TempRoot() {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp replaces the six X's in place, so the buffer must be writable and holds the real
    // name afterwards. If it fails, `path` stays empty and the destructor removes nothing.
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/velto-test-XXXXXX";
    std::string buf = tmpl;
    if (::mkdtemp(buf.data()) != nullptr) path = buf + "/";
  }
  ~TempRoot() {
    // Setting VELTO_KEEP_TEST_DIRS to any value, even an empty one, keeps the files for
    // inspection.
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

std::pair<std::string, std::string> windowLeakEnv() {
  const char* inherited = std::getenv("LSAN_OPTIONS");
  // Sanitizer options are separated by colons, so the inherited ones stay in force and the
  // suppressions are added after them.
  std::string options = inherited && *inherited ? std::string(inherited) + ":" : std::string();
  return {"LSAN_OPTIONS", options + "suppressions=" + VELTO_SOURCE_DIR + "/tests/support/lsan-window.supp"};
}

std::string makeTempSubdir(const std::string& prefix) {
  // One counter serves all prefixes: "zip" and then "db" give zip-0/ and db-1/.
  static std::atomic<int> counter{0};
  std::string dir = tempDir() + prefix + "-" + std::to_string(counter++) + "/";
  std::filesystem::create_directories(dir);
  return dir;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool runFramesUntil(const std::function<bool()>& done, int timeoutMs) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The condition is tested before the clock, so one that already holds succeeds even with a
  // time-out of 0.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    engine::Director::getInstance()->mainLoop();
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  return true;
}

}  // namespace testenv
