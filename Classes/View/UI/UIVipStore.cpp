#include "View/UI/UIVipStore.h"

#include "Data/DB/ShopDB.h"

UIVipStore* UIVipStore::create() {
  return engine::finishCreate(new UIVipStore(), [](UIVipStore* store) {
    store->setName("UIVipStore");
    return store->initStore(ShopDB::kVip, "3_store.json");
  });
}
