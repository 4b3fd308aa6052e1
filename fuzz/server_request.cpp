// Feeds arbitrary request texts to the reference server's request handling
// (routing, session check, every registered rule, the store) as a decoded
// frame would deliver them. Must never crash, whatever the text; refused
// requests leave the store untouched.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/GameService.h"
#include "engine/base/Console.h"

namespace {
vserver::GameService* g_service = nullptr;
std::string g_session;
std::string g_dataDir;

void removeDataDir() {
  std::error_code ignored;
  std::filesystem::remove_all(g_dataDir, ignored);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setSystemLogMuted(true);
  char dir[] = "/tmp/velto-fuzz-server-XXXXXX";
  if (::mkdtemp(dir) == nullptr) std::abort();
  g_dataDir = dir;
  std::atexit(removeDataDir);
  vserver::ServerConfig config;
  config.dataDir = dir;
  config.configDb = std::string(VELTO_FUZZ_PACKAGE_DIR) + "/velto/common/velto";
  config.passwordIterations = 1;
  config.insecureDevKey = true;  // local, throw-away data
  g_service = new vserver::GameService(config);
  if (!g_service->start()) std::abort();
  g_service->handle(R"({"action":"user.register","username":"fuzzer","password":"secret1"})");
  const std::string login =
      g_service->handle(R"({"action":"user.login","username":"fuzzer","password":"secret1"})");
  const size_t at = login.find("\"sessionid\":\"");
  if (at != std::string::npos) g_session = login.substr(at + 13, 32);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // "@S" stands for the live session, so rules behind the session check run.
  for (size_t at = text.find("@S"); at != std::string::npos; at = text.find("@S", at + g_session.size())) {
    text.replace(at, 2, g_session);
  }
  g_service->handle(text);
  return 0;
}
