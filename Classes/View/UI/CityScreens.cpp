#include "View/UI/CityScreens.h"

#include "View/UI/UIActivity.h"
#include "View/UI/UIChatWin.h"
#include "View/UI/UIEmail.h"
#include "View/UI/UISignIn.h"
#include "View/UI/UITask.h"
#include "engine/base/ProcessReset.h"

CityScreens::CityScreens() {
  email = [] { return UIEmail::create(); };
  openTask = [] {
    if (UITask* window = UITask::create()) window->showSelf();
  };
  openActivity = [] {
    if (UIActivity* window = UIActivity::create()) window->showSelf();
  };
  signIn = [] { return UISignIn::create(); };
  chatWindow = [] { return UIChatWin::create(); };
}

CityScreens& cityScreens() {
  static CityScreens screens;
  return screens;
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetCityScreens("CityScreens", engine::ProcessReset::Stage::State,
                                                        [] { cityScreens() = CityScreens{}; });
}  // namespace
