// The city store ("0_store.json"), the normal store: its goods, the free
// restocks of refresh_store_time, the paid refresh, and the junk sale offered
// on opening. In guide mode (the store tour of the check-point guide) the
// junk sale waits for a later opening. Main thread only.
#pragma once

#include "View/UI/UIStoreWindow.h"

class UICityStore : public UIStoreWindow {
 public:
  static UICityStore* create(bool guide);
  bool isGuideMode() const { return guide_; }

 protected:
  bool offersJunkSale() const override { return !guide_; }

 private:
  UICityStore() = default;
  bool guide_ = false;
};
