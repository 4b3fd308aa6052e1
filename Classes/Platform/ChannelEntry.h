// The native entry points the channel SDK calls, on whatever thread it
// likes. Each one logs what it received (under the tag "JniSDK", never the
// token) and posts the call to the engine's main loop, where it reaches the
// listener or exit callback installed on GameProxy at that moment; an answer
// with nobody left to receive it is logged and dropped. Any thread.
#pragma once

#include <string>

#include "Platform/GameProxy.h"

namespace ChannelEntry {

// Remembers the SDK's environment (the Java environment on a device) for
// later bridge calls.
void prepared(void* environment);
void* environment();

void onLoginSuccess(const ZRUser& user, const std::string& customParams);
void onLoginFailed(const std::string& reason, const std::string& customParams);
void onLogout(const std::string& customParams);
// The exit answers.
void onExitGame();
void onNoExitDialog();

}  // namespace ChannelEntry
