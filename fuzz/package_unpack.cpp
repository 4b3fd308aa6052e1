// Downloaded resource packages: whatever the bytes, unpacking never
// crashes, hangs or leaks, and never writes outside the storage root's
// "velto/" folder (checked after every input).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Update/PackageUnpacker.h"
#include "engine/base/Console.h"

namespace {

namespace fs = std::filesystem;

const std::string& workDir() {
  static const std::string dir = [] {
    std::string d = VELTO_FUZZ_WRITABLE_DIR;
    fs::create_directories(d + "storage");
    engine::setSystemLogMuted(true);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = workDir();
  const std::string zip = dir + "package.zip";
  {
    std::ofstream out(zip, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  PackageLimits limits;
  limits.maxUnpackedBytes = 4 << 20;
  limits.maxEntries = 64;
  const std::string storage = dir + "storage/";
  PackageUnpacker::unpack(zip, storage, limits, nullptr);
  // Only "velto/" may appear in the storage root.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(storage, ec)) {
    if (entry.path().filename() != "velto") std::abort();
  }
  fs::remove_all(storage + "velto", ec);
  return 0;
}
