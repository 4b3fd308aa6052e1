/*
 * Fills the shop entries of the city's screen table. Four of them return a new window for the
 * caller to place, while the gold exchange shows itself. Only the city store's factory takes an
 * argument, which it passes on to the window.
 */
#include "View/UI/ShopScreens.h"

#include "View/UI/CityScreens.h"
#include "View/UI/UIBag.h"
#include "View/UI/UICityStore.h"
#include "View/UI/UILuckDraw.h"
#include "View/UI/UIPayGold.h"
#include "View/UI/UIVipStore.h"

void installShopScreens() {
  CityScreens& screens = cityScreens();
  screens.cityStore = [](bool guide) -> engine::Node* { return UICityStore::create(guide); };
  screens.vipStore = []() -> engine::Node* { return UIVipStore::create(); };
  screens.luckDraw = []() -> engine::Node* { return UILuckDraw::create(); };
  screens.bag = []() -> engine::Node* { return UIBag::create(); };
  screens.openPayGold = [] {
    if (UIPayGold* exchange = UIPayGold::create()) exchange->showSelf();
  };
}
