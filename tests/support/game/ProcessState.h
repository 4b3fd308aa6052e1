// Puts the process-wide state of the game and the engine back as a fresh
// test process has it: no scene, empty player pools, no configuration
// loaded, an empty writable directory, nothing queued on the network.
// game_tests and server_tests (whose end-to-end tests drive the client) run
// it between any two tests, so a whole suite in one process behaves like one
// process per test.
#pragma once

namespace testenv {

void resetGameProcessState();

}  // namespace testenv
