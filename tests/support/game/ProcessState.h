// Puts the process-wide state of the game and the engine back as a fresh
// test process has it: no scene, empty player pools, no configuration
// loaded, an empty writable directory, nothing queued on the network, and
// a channel stand-in that holds its sign-in (HeldSignInProxy).
// game_tests runs it between any two tests, so a whole suite in one process
// behaves like one process per test.
#pragma once

namespace testenv {

void resetGameProcessState();

}  // namespace testenv
