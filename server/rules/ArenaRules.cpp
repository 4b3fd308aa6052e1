#include "rules/RuleContext.h"

namespace rules {

void onNewDay(Ctx&) {}

void registerArenaRules(std::map<std::string, Rule>&) {}

}  // namespace rules
