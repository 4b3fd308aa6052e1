/*
 * Supplies the default makers of the battle layers and the level-up window, and the one hook table
 * that holds them. Callers get the table by reference, so a hook replaced there is what the next
 * caller runs.
 */
#include "App/ShellHooks.h"

#include "Fight/PVEFightLayer.h"
#include "Fight/PVPFightLayer.h"
#include "View/UI/UIUseLevelAdd.h"
#include "engine/base/ProcessReset.h"

engine::Node* ShellHooks::createPVPFight(const std::vector<int>& heroIds, const std::string& rivalUsername,
                                         const std::vector<HeroPoolModel*>& rivalHeroes) {
  return PVPFightLayer::create(heroIds, rivalUsername, rivalHeroes);
}

engine::Node* ShellHooks::createUseLevelAdd(int oldLevel, int newLevel) {
  return UIUseLevelAdd::create(oldLevel, newLevel);
}

engine::Node* ShellHooks::createPveFightLayer(int stage, const std::vector<int>& heroIds,
                                              const std::vector<HeroPoolModel*>& rivalHeroes) {
  PVEFightLayer* layer = PVEFightLayer::create(heroIds, rivalHeroes);
  // The stage is set after creation because `create` takes only the heroes; null is passed on to
  // report that no battle can start.
  if (layer) layer->setStage(stage);
  return layer;
}

ShellHooks& shellHooks() {
  static ShellHooks hooks;
  return hooks;
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
// Assigning a fresh table restores the defaults and empties `reportRole`.
const engine::ProcessReset::Registrar kResetShellHooks("ShellHooks", engine::ProcessReset::Stage::State,
                                                       [] { shellHooks() = ShellHooks{}; });
}  // namespace
