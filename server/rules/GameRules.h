// The reference game server's rules for every action after the login. Each
// rule reads the configuration database and the player's state document,
// refuses what the player cannot do with a non-zero status (the service then
// keeps nothing it changed) or changes the state and answers absolute values
// in the reply sections the client parses. Registered with the service at
// start; the service applies them (rules of own reach beside each other,
// those of shared reach one at a time).
#pragma once

#include <string>
#include <vector>

namespace vserver {
class GameService;
}

namespace rules {

// Adds every rule to the service (called from vserver::registerAllRules).
void registerGameRules(vserver::GameService& service);
// Whether one of these rules answers `action`.
bool handles(const std::string& action);
// Every action these rules answer, in name order.
std::vector<std::string> actionNames();

}  // namespace rules
