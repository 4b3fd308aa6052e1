/*
 * Builds the normal shop's window, storing the guide flag first so offersJunkSale can answer
 * during initStore.
 */
#include "View/UI/UICityStore.h"

#include "Data/DB/ShopDB.h"

UICityStore* UICityStore::create(bool guide) {
  return engine::finishCreate(new UICityStore(), [guide](UICityStore* store) {
    store->guide_ = guide;
    store->setName("UICityStore");
    return store->initStore(ShopDB::kNormal, "0_store.json");
  });
}
