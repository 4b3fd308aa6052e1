// The credential file as found on storage, whatever its bytes: reading a
// key, storing one (the damaged file is replaced) and removing one. Must
// never crash, leak or give back a value it was not given.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "App/CredentialStore.h"
#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"

namespace {

const std::string& filePath() {
  static const std::string path = [] {
    std::string dir = VELTO_FUZZ_WRITABLE_DIR;
    engine::FileUtils::createDirectories(dir);
    engine::setSystemLogMuted(true);
    return dir + "credentials";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(filePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  FileCredentialStore store(filePath());
  store.load("password");
  store.load("");
  if (!store.save("password", "fuzz-secret")) return 0;
  if (store.load("password") != "fuzz-secret") __builtin_trap();  // a saved value reads back
  store.remove("password");
  if (!store.load("password").empty()) __builtin_trap();
  return 0;
}
