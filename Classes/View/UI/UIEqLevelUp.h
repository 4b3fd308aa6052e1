// The equipment star screen ("eq_level_up.json"): one hero's six worn
// pieces; the selected piece's star, points and properties; the fodder the
// bag holds (items and equipment that give upgrade points) as ItemIconUI
// cells; the projection of the fodder chosen (stars and points reached,
// gold of the gold upgrade, diamonds) and the two upgrades: with the fodder
// and gold, or one star straight for diamonds from VIP level 4. The hero is
// picked with SelectHeroUI ("eq_level_up_tc.json"). Pushed from the city's
// equipment building; keeps nothing across openings. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Logic/EquipStarProjection.h"
#include "View/UI/UIScreen.h"

namespace engine::ui {
class ScrollView;
}
class ItemIconUI;
class UIEqLevelUp;

class SelectHeroUI : public UIScreen {
 public:
  static constexpr int kColumns = 5;
  static constexpr float kCell = 90;
  static constexpr float kMargin = 5;

  // `owner` is not owned and outlives the picker (it lies below it).
  static SelectHeroUI* create(UIEqLevelUp* owner);

 private:
  SelectHeroUI() = default;
  bool initWith(UIEqLevelUp* owner);

  UIEqLevelUp* owner_ = nullptr;
};

class UIEqLevelUp : public UIScreen {
 public:
  static constexpr int kZOrder = 999;
  static constexpr int kBatch = 5;
  static constexpr float kBatchSeconds = 0.1f;
  static constexpr int kColumns = 5;

  static UIEqLevelUp* create();
  // Shows a hero: its pieces, nothing selected, the fodder list.
  void initialise(int heroId);
  // Builds the fodder list again from the bag.
  void refreshScrollView();
  // Selects a worn piece and shows its star state.
  void refUpEqInfo(int equipmentId, int slot);

  int getHeroId() const { return heroId_; }
  int getSlot() const { return slot_; }
  int getEquipId() const { return equipId_; }
  const EquipStarProjection& getProjection() const { return projection_; }
  // Item id -> count chosen, and item id -> bag catalogue.
  const std::map<int, int>& getSelection() const { return selection_; }
  const std::map<int, std::string>& getCatalogues() const { return catalogues_; }
  // The fodder list: (item id, is equipment), in display order.
  const std::vector<std::pair<int, bool>>& getFodder() const { return fodder_; }
  ItemIconUI* getFodderIcon(int itemId) const;
  bool isFodderFilled() const { return next_ >= fodder_.size(); }
  bool mayAdd() const { return equipId_ != 0 && !projection_.atMax; }
  bool isAtTopStar() const { return maxAtStart_; }

  // The player's actions (what the buttons and cells do).
  void onSlot(int slot);
  void onFodder(int itemId);
  void onRemove(int itemId);
  void onGoldUpgrade();
  void onDiamondUpgrade();

 private:
  UIEqLevelUp() = default;
  bool init() override;
  void addBatch();
  void recompute();
  void showProjection();
  void onSucceeded();
  void onChangeHero();
  void onLeave();
  void clearSelection();
  long long selectedPoints() const;
  EquipStarRows rows() const;
  EquipStarRows upgradeRows() const;

  int heroId_ = -1;
  int slot_ = 0;
  int equipId_ = 0;
  int startStar_ = 0;
  int startPoints_ = 0;
  bool maxAtStart_ = false;  // the piece cannot rise: full bar, no fodder
  EquipStarProjection projection_;
  std::map<int, int> selection_;
  std::map<int, std::string> catalogues_;
  std::vector<std::pair<int, bool>> fodder_;
  std::map<int, int> owned_;
  std::map<int, ItemIconUI*> icons_;  // children of the scroll view
  size_t next_ = 0;
  engine::ui::ScrollView* scroll_ = nullptr;
};
