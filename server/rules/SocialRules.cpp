#include "server/rules/RuleContext.h"

namespace rules {

void registerSocialRules(std::map<std::string, Rule>&) {}

}  // namespace rules
