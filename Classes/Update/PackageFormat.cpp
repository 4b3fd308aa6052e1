/*
 * Decides whether a zip entry name may be unpacked, by checks on the whole name and then on each
 * "/"-separated component, and builds package file names; the first rule broken gives the returned
 * reason.
 */
#include "Update/PackageFormat.h"

namespace PackageFormat {

std::string checkEntryName(const std::string& name) {
  if (name.empty()) return "empty name";
  if (name.size() >= kMaxNameBytes) return "name of " + std::to_string(name.size()) + " bytes";
  // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for negative values below 0x20.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) return "control character in the name";
  }
  if (name[0] == '/') return "absolute name";
  const unsigned char first = static_cast<unsigned char>(name[0]);
  const bool letter = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
  if (name.size() >= 2 && letter && name[1] == ':') return "drive letter";
  if (name.find('\\') != std::string::npos) return "backslash in the name";
  size_t start = 0;
  bool firstPart = true;
  while (start < name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part.empty()) return "empty path component";
    if (part == "..") return "\"..\" component";
    if (part == ".") return "\".\" component";
    if (firstPart && part != kRootFolder) return std::string("outside ") + kRootFolder + "/";
    firstPart = false;
    // For "velto/a/" this reaches 8, the name's size, and the loop ends, so one trailing "/" makes
    // no empty component, while "velto//a" does.
    start = end + 1;
  }
  return std::string();
}

std::string packageFileName(const std::string& version) { return version + kPackageSuffix; }

}  // namespace PackageFormat
