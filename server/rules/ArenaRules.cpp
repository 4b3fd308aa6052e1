#include "server/rules/RuleContext.h"

namespace rules {

void registerArenaRules(std::map<std::string, Rule>&) {}

}  // namespace rules
