// The hero list ("hero.json"): the owned heroes of the chosen row (all,
// front, middle, back) in the pool's hero order, two per row, then below
// the banner the obtainable heroes not owned yet with their fragments.
// Touching an owned hero opens its detail screen (UIHeroMain) over the
// list; touching another opens where its fragments drop (UIGetStone) or,
// with the fragments complete, the summon box. Pushed by the city's side
// menu; main thread only.
#pragma once

#include <vector>

#include "View/UI/UIHeroMain.h"
#include "View/UI/UIScreen.h"

namespace engine::ui {
class ScrollView;
}

class UIHero : public UIScreen, public UIHeroMainDelegate {
 public:
  // The rows of the four tabs.
  enum Btn_Options { ALL = 0, FRONT = 1, MIDDLE = 2, BACK = 3 };
  // Heroes added to the list per tick while it fills.
  static constexpr int kBatch = 4;
  static constexpr float kBatchSeconds = 0.05f;

  static UIHero* create();

  void showHerosList(int option);
  // Rebuilds the current tab (after a summon, or back from a detail).
  void refreshList() { showHerosList(option_); }
  int getOption() const { return option_; }
  // The owned heroes of the current tab, in list order.
  const std::vector<int>& getOwnedIds() const { return owned_; }
  // The heroes not owned, in list order.
  const std::vector<int>& getUnownedIds() const { return unowned_; }
  // True once every cell of the current tab is in the list.
  bool isFilled() const { return pending_.empty(); }

  void setUIVisible(bool visible) override;

 private:
  UIHero() = default;
  bool init() override;
  void onTouchOwned(int heroId);
  void onTouchUnowned(int heroId);
  void addBatch();
  void onBack();

  struct Cell {
    int heroId;
    bool owned;
    engine::Vec2 position;
  };
  int option_ = ALL;
  std::vector<int> owned_;
  std::vector<int> unowned_;
  std::vector<Cell> pending_;  // cells still to add, in order
  bool firstAdded_ = false;
  engine::ui::ScrollView* scroll_ = nullptr;
  engine::ui::Widget* tabs_[4] = {nullptr, nullptr, nullptr, nullptr};
};
