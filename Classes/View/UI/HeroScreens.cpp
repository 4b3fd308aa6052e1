/*
 * Fills three entries of the city's screen table with factories and gives the bag the function
 * that opens the item use window.
 */
#include "View/UI/HeroScreens.h"

#include <utility>

#include "View/UI/CityScreens.h"
#include "View/UI/UIBag.h"
#include "View/UI/UICombine.h"
#include "View/UI/UIEqLevelUp.h"
#include "View/UI/UIHero.h"
#include "View/UI/UIItemUse.h"

void installHeroScreens() {
  CityScreens& screens = cityScreens();
  screens.hero = []() -> engine::Node* { return UIHero::create(); };
  screens.combine = []() -> engine::Node* { return UICombine::create(); };
  screens.eqLevelUp = []() -> engine::Node* { return UIEqLevelUp::create(); };
  UIBag::setItemUseOpener([](int itemId, std::function<void()> used) {
    UIItemUse* window = UIItemUse::create(itemId);
    if (window == nullptr) return;
    // Handed over before the window shows; when the window could not be created, the callback is
    // dropped without being called.
    window->setOnUsed(std::move(used));
    window->showSelf();
  });
}
