/*
 * Two stateless checks: names are measured by storableLength and searched for ':', passwords by
 * their byte count alone.
 */
#include "common/AccountNames.h"

#include "engine/base/Utf8.h"

namespace vserver {

bool isValidUserName(const std::string& name) {
  const long chars = engine::utf8::storableLength(name);
  return chars >= 3 && chars <= 20 && name.find(':') == std::string::npos;
}

bool isValidPassword(const std::string& password) { return password.size() >= 6 && password.size() <= 64; }

}  // namespace vserver
