// Where the rules of the game actions beyond login are registered with the
// service: each rule family adds one call here.
#pragma once

namespace vserver {

class GameService;
void registerAllRules(GameService& service);

}  // namespace vserver
