#include "View/UI/UICityStore.h"

#include "Data/DB/ShopDB.h"

UICityStore* UICityStore::create(bool guide) {
  auto* window = new UICityStore();
  window->guide_ = guide;
  if (!window->initStore(ShopDB::kNormal, "0_store.json")) {
    delete window;
    return nullptr;
  }
  window->setName("UICityStore");
  window->autorelease();
  return window;
}
