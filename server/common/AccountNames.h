// The account rules both reference servers apply to what a player types:
// user names of 3 to 20 characters of storable text (valid UTF-8 without
// control characters) without ':', which separates the account namespaces
// (channel accounts are "channel:<channel>:<user id>"), so a registration
// can never take the name of a channel account; passwords of 6 to 64
// bytes. Pure functions; any thread.
#pragma once

#include <string>

namespace vserver {

bool isValidUserName(const std::string& name);
bool isValidPassword(const std::string& password);

}  // namespace vserver
