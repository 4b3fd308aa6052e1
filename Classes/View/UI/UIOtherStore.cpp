/*
 * Dresses the shared store window for the two stores paid in special coins. The base class sets up
 * the layout and the store type; this code then adds the title and coin pictures, and on each
 * currency refresh writes the balance that belongs to the store type.
 */
#include "View/UI/UIOtherStore.h"

#include <string>

#include "App/Log.h"
#include "Data/Pool/UserPool.h"
#include "View/UI/UIStoreTools.h"
#include "View/Widget/WidgetKit.h"

namespace {
// The coins of each store, as currency types (currency_style).
constexpr int kPvpCoins = 2;
constexpr int kPveCoins = 3;
constexpr const char* kOwner = "UIOtherStore";
}  // namespace

UIOtherStore* UIOtherStore::create(enum_Store_Type storeType) {
  if (storeType != ShopDB::kPvp && storeType != ShopDB::kPve) {
    Log::autoLog("%s: store type %d is neither the arena's nor the expedition's", kOwner, storeType);
    return nullptr;
  }
  return engine::finishCreate(new UIOtherStore(), [storeType](UIOtherStore* store) {
    // This has to come first: the lookups below search the root that the base class sets up.
    if (!store->initStore(storeType, "1_store.json")) return false;
    store->setName("UIOtherStore");
    // Currency types are numbered apart from store types: the arena is store type 1 but pays in
    // currency 2, the expedition is store type 2 and pays in currency 3.
    const int coins = storeType == ShopDB::kPvp ? kPvpCoins : kPveCoins;
    if (engine::ui::Widget* title = widgetkit::find(store->root(), "title_panel", kOwner)) {
      engine::ui::ImageView* image = widgetkit::image(UIStoreTools::getStoreTitImg(storeType));
      widgetkit::resize(image, title->getContentSize());
      title->addChild(image);
    }
    if (engine::ui::Widget* currency = widgetkit::find(store->root(), "title_currency_panel", kOwner)) {
      engine::ui::ImageView* image = widgetkit::image(UIStoreTools::getCurrencyImg(coins));
      widgetkit::resize(image, currency->getContentSize());
      currency->addChild(image);
    }
    return true;
  });
}

void UIOtherStore::refreshCurrencies() {
  UIStoreWindow::refreshCurrencies();
  const UserPool* user = UserPool::getInstance();
  widgetkit::setText(widgetkit::find(root(), "currency_count_label", kOwner),
                     std::to_string(getStoreType() == ShopDB::kPvp ? user->pvp_coins : user->pve_coins));
}
