#include "server/rules/RuleContext.h"

namespace rules {

void registerShopRules(std::map<std::string, Rule>&) {}

}  // namespace rules
