// Files the engine reads from outside: the settings file, bitmap-font
// ".fnt" files and picture headers. The first byte picks the reader; the
// rest is the file. None may crash, hang or leak, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Console.h"
#include "engine/core/BMFont.h"
#include "engine/core/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

const std::string& workDir() {
  static const std::string dir = [] {
    std::string d = VELTO_FUZZ_WRITABLE_DIR;
    engine::FileUtils::createDirectories(d);
    engine::setSystemLogMuted(true);
    return d;
  }();
  return dir;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string& dir = workDir();
  const uint8_t* body = data + 1;
  size_t length = size - 1;
  switch (data[0] % 3) {
    case 0: {
      std::string path = dir + "UserDefault.json";
      writeFile(path, body, length);
      auto* settings = engine::UserDefault::getInstance();
      settings->setFilePath(path);  // reads it now; a broken file is moved aside
      settings->getIntegerForKey("a");
      settings->getStringForKey("b");
      settings->getDataForKey("c");
      settings->getDoubleForKey("d");
      settings->getBoolForKey("e");
      // Quarantined copies would pile up; only the current file matters.
      std::error_code ec;
      for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().filename().string().rfind("UserDefault.json.corrupt-", 0) == 0) {
          std::filesystem::remove(entry.path(), ec);
        }
      }
      break;
    }
    case 1: {
      auto font = engine::BMFont::parse(std::string(reinterpret_cast<const char*>(body), length), "fuzz.fnt");
      if (font && !(font->lineHeight > 0.f)) __builtin_trap();  // a font always has a line height
      break;
    }
    case 2: {
      std::string path = dir + "picture";
      writeFile(path, body, length);
      engine::Size s;
      if (engine::Sprite::readImageSize(path, &s) && (s.width <= 0.f || s.height <= 0.f)) __builtin_trap();
      break;
    }
  }
  return 0;
}
