// The desktop channel stand-in with its sign-in held, for game tests: Login
// and Logout are only recorded, so a test that shows the login screen
// without an account service neither talks to one nor ends the game on a
// failed sign-in; the test answers through ChannelEntry when it wants an
// answer. Every suite that links the game installs one before its first
// test and again after every test's reset (HeldSignInProxy.cpp); tests of
// the sign-in itself install a DesktopGameProxy. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "Platform/DesktopGameProxy.h"

class HeldSignInProxy : public DesktopGameProxy {
 public:
  void Login(const char* customParams) override { logins.emplace_back(customParams ? customParams : ""); }
  void Logout(const char* customParams) override { logouts.emplace_back(customParams ? customParams : ""); }

  std::vector<std::string> logins;
  std::vector<std::string> logouts;
};
