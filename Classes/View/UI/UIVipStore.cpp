#include "View/UI/UIVipStore.h"

#include "Data/DB/ShopDB.h"

UIVipStore* UIVipStore::create() {
  auto* window = new UIVipStore();
  if (!window->initStore(ShopDB::kVip, "3_store.json")) {
    delete window;
    return nullptr;
  }
  window->setName("UIVipStore");
  window->autorelease();
  return window;
}
