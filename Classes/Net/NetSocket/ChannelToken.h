// The channel sign-in token: a keyed signature (HMAC-SHA256) over the user
// id, channel, product code and issue time, issued by the desktop channel
// stand-in and verified by the game server. Both sides share the key (a
// setting, "channel_token_key"). Pure functions, any thread.
//
// Token text: "v1.<issued unix seconds>.<64 lower-case hex digits>".
#pragma once

#include <cstdint>
#include <string>

namespace ChannelToken {

constexpr const char* kDefaultKey = "velto-desktop-channel-key";
constexpr int64_t kDefaultMaxAgeSeconds = 7 * 24 * 3600;

std::string issue(const std::string& key, const std::string& userId, const std::string& channel,
                  const std::string& productCode, int64_t issuedAt);

enum class Check { Valid, Malformed, BadSignature, Expired };
const char* checkName(Check check);

// `maxAgeSeconds` <= 0 accepts any age. A token issued in the future (beyond
// a minute of clock skew) is expired too.
Check verify(const std::string& key, const std::string& token, const std::string& userId,
             const std::string& channel, const std::string& productCode, int64_t now, int64_t maxAgeSeconds);

}  // namespace ChannelToken
