#include "common/AccountNames.h"

namespace vserver {

bool isValidUserName(const std::string& name) {
  size_t chars = 0;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return false;
    if ((c & 0xC0) != 0x80) ++chars;
  }
  return chars >= 3 && chars <= 20;
}

bool isValidPassword(const std::string& password) { return password.size() >= 6 && password.size() <= 64; }

}  // namespace vserver
