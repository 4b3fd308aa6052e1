#include "View/UI/CityScreens.h"

#include "View/UI/UIBattleMap.h"
#include "View/UI/UICavernsOfTime.h"
#include "engine/base/ProcessReset.h"

CityScreens::CityScreens()
    : battleMap([] { return UIBattleMap::createNormalUI(); }),
      cavernsOfTime([] { return UICavernsOfTime::create(); }),
      heroTrial([] { return UIHeroTrial::create(); }) {}

CityScreens& cityScreens() {
  static CityScreens screens;
  return screens;
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetCityScreens("CityScreens", engine::ProcessReset::Stage::State,
                                                        [] { cityScreens() = CityScreens{}; });
}  // namespace
