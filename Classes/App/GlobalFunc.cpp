/*
 * Picks the storage root, makes directories and turns picture names built from data into paths
 * that exist. The two formatting helpers take their format from a variable, so they first check
 * its conversions against the argument type, then measure, print and hand the text to
 * `getAutoIconPath`. Bad formats, failed printing and missing files thus end at the same
 * placeholder.
 */
#include "App/GlobalFunc.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "App/Log.h"
#include "Platform/HostBridge.h"
#include "engine/platform/FileUtils.h"

namespace {

// Finds the single printf conversion of `format` and checks its kind is one
// of `allowed`; "%%" is a literal. Only flags, width and precision may come
// between '%' and the conversion letter.
bool hasSingleConversion(const std::string& format, const char* allowed) {
  int conversions = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    ++i;
    // The second '%' is consumed here, so "100%%_%d" counts one conversion, not two.
    if (i < format.size() && format[i] == '%') continue;
    while (i < format.size() && std::strchr("-+ #0123456789.", format[i]) != nullptr) ++i;
    // A trailing '%', a '*' or a length letter is refused: "%ld" stops at 'l', and printing it
    // with an int would read the wrong argument type.
    if (i >= format.size() || std::strchr(allowed, format[i]) == nullptr) return false;
    ++conversions;
  }
  return conversions == 1;
}

}  // namespace

// The version is the project's (CMakeLists.txt), which the installed
// package carries too.
std::string GlobalFunc::getGameVersion() { return VELTO_VERSION; }

std::string GlobalFunc::getStoragePath() {
  if (HostBridge::isSDCardExist()) {
    std::string path = HostBridge::getSDCardPath();
    if (!path.empty()) return path;
  }
  return engine::FileUtils::getInstance()->getWritablePath();
}

bool GlobalFunc::createDirectory(const std::string& path) {
  // The umask belongs to the whole process, so it is put back right after `mkdir`.
  mode_t old = ::umask(0);
  int rc = ::mkdir(path.c_str(), 0777);
  // Saved before later calls can overwrite `errno`.
  int err = errno;
  ::umask(old);
  if (rc == 0) return true;
  // EEXIST also comes back for an ordinary file of that name, which does not count as success.
  if (err == EEXIST && engine::FileUtils::isDirectory(path)) return true;
  Log::autoLog("createDirectory %s failed: %s", path.c_str(), std::strerror(err));
  return false;
}

std::string& GlobalFunc::trimString(std::string& text, int pos) {
  (void)pos;
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t') out.push_back(c);
  }
  text.swap(out);
  return text;
}

std::string GlobalFunc::getFormatIconPath_String(const std::string& format, const std::string& text) {
  if (!hasSingleConversion(format, "s")) {
    Log::autoLog("getFormatIconPath_String: bad format \"%s\"", format.c_str());
    return kPlaceholderIcon;
  }
  int n = std::snprintf(nullptr, 0, format.c_str(), text.c_str());
  if (n < 0) return kPlaceholderIcon;
  std::string path(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(path.data(), path.size(), format.c_str(), text.c_str());
  path.resize(static_cast<size_t>(n));
  return getAutoIconPath(path);
}

std::string GlobalFunc::getFormatIconPath_Int(const std::string& format, int number) {
  if (!hasSingleConversion(format, "di")) {
    Log::autoLog("getFormatIconPath_Int: bad format \"%s\"", format.c_str());
    return kPlaceholderIcon;
  }
  // The first pass only measures: "hero_%03d.png" with 7 needs 12 characters, so the buffer gets
  // 13 for the terminator and is cut back to 12.
  int n = std::snprintf(nullptr, 0, format.c_str(), number);
  if (n < 0) return kPlaceholderIcon;
  std::string path(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(path.data(), path.size(), format.c_str(), number);
  path.resize(static_cast<size_t>(n));
  return getAutoIconPath(path);
}

std::string GlobalFunc::getAutoIconPath(const std::string& path) {
  if (!path.empty() && engine::FileUtils::getInstance()->isFileExist(path)) return path;
  return kPlaceholderIcon;
}

std::string GlobalFunc::to_string_platform(int value) { return std::to_string(value); }
