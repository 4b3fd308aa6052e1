/*
 * Forwards the service to the game rules' own registration function.
 */
#include "core/RuleSets.h"

#include "core/GameService.h"
#include "rules/GameRules.h"

namespace vserver {

void registerAllRules(GameService& service) { rules::registerGameRules(service); }

}  // namespace vserver
