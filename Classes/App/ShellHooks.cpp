#include "App/ShellHooks.h"

#include "Fight/PVEFightLayer.h"
#include "View/UI/UIUseLevelAdd.h"
#include "engine/base/ProcessReset.h"

engine::Node* ShellHooks::createUseLevelAdd(int oldLevel, int newLevel) {
  return UIUseLevelAdd::create(oldLevel, newLevel);
}

engine::Node* ShellHooks::createPveFightLayer(int stage, const std::vector<int>& heroIds,
                                              const std::vector<HeroPoolModel*>& rivalHeroes) {
  PVEFightLayer* layer = PVEFightLayer::create(heroIds, rivalHeroes);
  if (layer) layer->setStage(stage);
  return layer;
}

ShellHooks& shellHooks() {
  static ShellHooks hooks;
  return hooks;
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetShellHooks("ShellHooks", engine::ProcessReset::Stage::State,
                                                       [] { shellHooks() = ShellHooks{}; });
}  // namespace
