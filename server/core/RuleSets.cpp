#include "core/RuleSets.h"

#include "core/GameService.h"

namespace vserver {

void registerAllRules(GameService&) {
  // Rule families register here, e.g. registerHeroRules(service).
}

}  // namespace vserver
