// What the client and the reference account service agree on: the paths and
// parameter names of the account calls, the reply status codes, the members
// of a channel sign-in reply and the sign of a registration. Shared by the
// client (NetHttpManager, the desktop channel stand-in) and the service.
// Pure functions and constants; any thread.
#pragma once

#include <string>

namespace AccountProtocol {

constexpr int kDefaultPort = 43256;
constexpr int kDefaultDeviceId = 1100100;

// GET, no parameters: {"status", "result": [server objects]}.
constexpr const char* kServerInfoPath = "/server/info";
// GET ?username=&password=&deviceid=&sign=: {"status"}.
constexpr const char* kRegisterPath = "/user/register";
// GET ?username=&password=&deviceid=: {"status", "result": {"sign"}}.
constexpr const char* kLoginPath = "/user/login";
// POST form username=&password=&deviceid=: {"status", "result": {the
// seven members of a channel user below}}. The desktop channel stand-in's
// sign-in; a form body keeps the password out of the request line.
constexpr const char* kChannelLoginPath = "/channel/login";

constexpr const char* kUserName = "username";
constexpr const char* kPassword = "password";
constexpr const char* kDeviceId = "deviceid";
constexpr const char* kSign = "sign";

// The "sign" of a login reply is a ChannelToken over the user name under
// the key the service shares with the game server, with this channel.
constexpr const char* kLoginSignChannel = "account";

// Members of a server object of "/server/info".
constexpr const char* kServerId = "id";
constexpr const char* kServerAddress = "server_address";
constexpr const char* kServerPort = "server_port";
constexpr const char* kServerName = "server_name";
constexpr const char* kServerStatus = "status";
constexpr const char* kServerMaxOnline = "max_online_count";

// Members of the "result" of a channel sign-in, in the order of a channel
// user: user id, user name, token, channel id, product code, channel user
// id, channel label.
constexpr const char* kChannelUserId = "user_id";
constexpr const char* kChannelUserName = "user_name";
constexpr const char* kChannelToken = "token";
constexpr const char* kChannelId = "channel_id";
constexpr const char* kChannelProductCode = "product_code";
constexpr const char* kChannelChannelUserId = "channel_user_id";
constexpr const char* kChannelLabel = "channel_label";

// The "status" of every reply. Screens treat anything but Ok (and a missing
// status) as a failure.
enum Status : int {
  kOk = 0,
  kBadRequest = 1,     // a parameter is missing or breaks the name/password rules
  kBadSign = 2,        // the registration sign does not match
  kNameTaken = 3,      // registration of a user name that exists
  kWrongPassword = 4,  // unknown user name or wrong password (not told apart)
  kServiceError = 5,   // the service could not store or read its data
};

// The registration sign: lower-case hexadecimal MD5 of user name + ":" +
// password + ":" + the user name reversed byte by byte (a multi-byte
// character is reversed byte by byte too). 32 characters; empty only when
// the digest cannot be computed.
std::string sign(const std::string& username, const std::string& password);

}  // namespace AccountProtocol
