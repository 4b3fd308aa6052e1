/*
 * Fills five entries of the city's screen table; a window is built only when its entry is called.
 * Mail, sign-in and chat hand the new window to the caller, while task and activity show
 * themselves and do nothing when creation fails.
 */
#include "View/UI/RewardScreens.h"

#include "View/UI/CityScreens.h"
#include "View/UI/UIActivity.h"
#include "View/UI/UIChatWin.h"
#include "View/UI/UIEmail.h"
#include "View/UI/UISignIn.h"
#include "View/UI/UITask.h"

void installRewardScreens() {
  CityScreens& screens = cityScreens();
  screens.email = []() -> engine::Node* { return UIEmail::create(); };
  // both link themselves in GameLayer while open
  screens.openTask = [] {
    if (UITask* window = UITask::create()) window->showSelf();
  };
  screens.openActivity = [] {
    if (UIActivity* window = UIActivity::create()) window->showSelf();
  };
  screens.signIn = []() -> engine::Node* { return UISignIn::create(); };
  screens.chatWindow = []() -> engine::Node* { return UIChatWin::create(); };
}
