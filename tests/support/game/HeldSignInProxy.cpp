/*
 * Installs a fresh HeldSignInProxy as the game's proxy, through one function hooked into both the
 * test start-up and the reset between tests.
 */
#include "support/game/HeldSignInProxy.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/ProcessReset.h"

namespace {

void holdChannelSignIn() { GameProxy::setInstance(std::make_unique<HeldSignInProxy>()); }

// Before the first test, and after the stand-in's own reset between tests.
class HoldSignIn : public ::testing::Environment {
  void SetUp() override { holdChannelSignIn(); }
};
// The comma expression registers the environment during static initialization, before main runs;
// googletest takes ownership of the object.
const bool kHeldFromTheStart = (::testing::AddGlobalTestEnvironment(new HoldSignIn()), true);
const engine::ProcessReset::Registrar kHoldBetweenTests("HeldChannelSignIn",
                                                        engine::ProcessReset::Stage::State,
                                                        holdChannelSignIn);

}  // namespace
