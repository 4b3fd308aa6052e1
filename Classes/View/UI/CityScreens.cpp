#include "View/UI/CityScreens.h"

#include "View/UI/UICombine.h"
#include "View/UI/UIEqLevelUp.h"
#include "View/UI/UIHero.h"
#include "engine/base/ProcessReset.h"

CityScreens::CityScreens()
    : eqLevelUp([] { return UIEqLevelUp::create(); }),
      hero([] { return UIHero::create(); }),
      combine([] { return UICombine::create(); }) {}

CityScreens& cityScreens() {
  static CityScreens screens;
  return screens;
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetCityScreens("CityScreens", engine::ProcessReset::Stage::State,
                                                        [] { cityScreens() = CityScreens{}; });
}  // namespace
