// The account rules both reference servers apply to what a player types:
// user names of 3 to 20 characters (UTF-8 code points) without control
// characters, passwords of 6 to 64 bytes. Pure functions; any thread.
#pragma once

#include <string>

namespace vserver {

bool isValidUserName(const std::string& name);
bool isValidPassword(const std::string& password);

}  // namespace vserver
