// The four stores (normal, expedition, arena, VIP): the current refresh group
// (-1 until known) and goods id -> already bought. Main thread only.
#pragma once

#include <map>

class ShopPool {
 public:
  struct Store {
    int group = -1;
    std::map<int, bool> goods;  // goods id -> bought
  };

  static ShopPool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  void insertNormalShop(int group, const std::map<int, bool>& goods) { normal_ = {group, goods}; }
  void insertPveShop(int group, const std::map<int, bool>& goods) { pve_ = {group, goods}; }
  void insertPvpShop(int group, const std::map<int, bool>& goods) { pvp_ = {group, goods}; }
  void insertVipShop(int group, const std::map<int, bool>& goods) { vip_ = {group, goods}; }

  const Store& getNormalShop() const { return normal_; }
  const Store& getPveShop() const { return pve_; }
  const Store& getPvpShop() const { return pvp_; }
  const Store& getVipShop() const { return vip_; }
  // By store type (0 normal, 1 arena, 2 expedition, 3 VIP); an empty store
  // for any other type.
  const Store& getShop(int storeType) const;

 private:
  ShopPool() = default;

  Store normal_;
  Store pve_;
  Store pvp_;
  Store vip_;
};
