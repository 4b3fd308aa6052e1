// The bag ("bag.json"): the items of the chosen tab (all, equipment, pages,
// hero fragments, supplies), five more icons every 0.1 s, each with the
// count owned; the chosen item's information (name, count, description or
// properties, unit price) with its sale (UIConfirmSell) and, for items that
// give hero experience, its use (the hero experience window). After a sale
// or a use the count is read again: at 0 the information closes and the
// list is built again. Pushed on the city's window stack by the side menu;
// its back button pops it. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "Net/NetSocket/NetHandler.h"
#include "View/Widget/BaseUI.h"

namespace engine::ui {
class ScrollView;
}

class UIBag : public BaseUI {
 public:
  enum Tab { kAll = 0, kEquipment, kPages, kHeroFragments, kSupplies };
  static constexpr int kIconsPerTick = 5;
  static constexpr float kTickSeconds = 0.1f;

  // Opens the hero experience window for an item and calls `used` after each
  // use. FIXME: UIItemUse::create(itemId) + showSelf plugs in here once the
  // hero screens exist; until then the use button logs and does nothing.
  using ItemUseOpener = std::function<void(int itemId, std::function<void()> used)>;
  static void setItemUseOpener(ItemUseOpener opener);

  static UIBag* create();
  bool init() override;
  void onClose() override;

  void showTab(Tab tab);
  Tab getTab() const { return tab_; }
  // The item ids the tab lists, in order, and those already shown.
  const std::vector<int>& getListedIds() const { return ids_; }
  size_t getShownCount() const { return icons_.size(); }
  int getSelected() const { return selected_; }
  // Shows the item's information (as a tap on its icon does).
  void selectItem(int itemId);
  // After a sale or use: the selection's count read again.
  void onCountChanged();

 private:
  void addIcons();
  void onUse();
  void onSell();
  void refreshInfo();
  void onBack();

  Tab tab_ = kAll;
  engine::ui::Widget* root_ = nullptr;
  engine::ui::ScrollView* list_ = nullptr;
  engine::ui::Widget* info_ = nullptr;
  engine::ui::Widget* useButton_ = nullptr;
  engine::ui::Widget* sellButton_ = nullptr;
  float useX_ = 0, sellX_ = 0;
  std::vector<int> ids_;
  std::map<int, engine::ui::Widget*> icons_;  // item id -> icon in list_
  int selected_ = -1;
  NetCallbackOwner owner_;
};
