// Account rules: nickname, avatar, energy, guide; tasks, daily activities,
// VIP, the monthly card and the daily sign-in.
#include "rules/RuleContext.h"

namespace rules {

namespace {

// "user.refresh_energy": the energy regenerated up to now.
void refreshEnergy(Ctx& c) {
  replyAccount(c, {"energy"});
  c.result["energy_remain_seconds"] = energyRemainSeconds(c);
}

}  // namespace

void registerAccountRules(std::map<std::string, Rule>& t) { t["user.refresh_energy"] = refreshEnergy; }

}  // namespace rules
