/*
 * Supplies the default factories of the city's screen table and the one shared table, whose other
 * entries the install functions fill in.
 */
#include "View/UI/CityScreens.h"

#include "View/UI/UIBattleMap.h"
#include "View/UI/UICavernsOfTime.h"
#include "View/UI/UIPVP.h"
#include "View/UI/UIPve.h"
#include "View/UI/UIRank.h"
#include "engine/base/ProcessReset.h"

engine::Node* CityScreens::createBattleMap() { return UIBattleMap::createNormalUI(); }

engine::Node* CityScreens::createHardBattleMap() { return UIBattleMap::createHardUI(); }

engine::Node* CityScreens::createCavernsOfTime() { return UICavernsOfTime::create(); }

engine::Node* CityScreens::createHeroTrial() { return UIHeroTrial::create(); }

engine::Node* CityScreens::createPve() { return UIPve::create(); }

engine::Node* CityScreens::createPVP() { return UIPVP::create(); }

engine::Node* CityScreens::createRank() { return UIRank::create(); }

// Built on the first call, so static initialisers elsewhere can use it whatever their order.
CityScreens& cityScreens() {
  static CityScreens screens;
  return screens;
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
// A fresh CityScreens has its default factories again and its other entries empty, so the install
// functions must run again to fill those.
const engine::ProcessReset::Registrar kResetCityScreens("CityScreens", engine::ProcessReset::Stage::State,
                                                        [] { cityScreens() = CityScreens{}; });
}  // namespace
