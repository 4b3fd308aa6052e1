// Fragment crafting ("mixin.json"): the bag's equipment and page fragments
// (all, or one kind by tab), five icons per 0.1 s; a touched fragment shows
// its info panel with the count owned, the count and gold its recipe needs,
// the sell button (the bag's sale, UIConfirmSell) and the use button that
// opens the craft confirmation (UIConfirmCombine, "mixin_mixin.json").
// Pushed by the city's side menu; main thread only.
#pragma once

#include <functional>
#include <vector>

#include "View/UI/UIScreen.h"

namespace engine::ui {
class ScrollView;
}

class UIConfirmCombine : public UIScreen {
 public:
  static UIConfirmCombine* create(int fragmentId);
  // Runs after the server confirmed the craft.
  void setCraftedCallback(std::function<void()> callback) { crafted_ = std::move(callback); }
  int getProductId() const { return productId_; }
  int getNeeded() const { return needed_; }
  int getGold() const { return gold_; }

 private:
  UIConfirmCombine() = default;
  bool initWith(int fragmentId);
  void onMix();

  int fragmentId_ = 0;
  int productId_ = 0;
  int needed_ = 0;
  int gold_ = 0;
  std::function<void()> crafted_;
};

class UICombine : public UIScreen {
 public:
  enum Tab { ALL = 0, EQUIPMENT = 1, PAGE = 2 };
  static constexpr int kBatch = 5;
  static constexpr float kBatchSeconds = 0.1f;
  static constexpr float kSlideSeconds = 0.2f;

  static UICombine* create();
  void showList(int tab);
  // Counts again after a craft or a sale; a fragment used up leaves the list.
  void refreshItemNum();
  int getSelected() const { return selected_; }
  const std::vector<int>& getListIds() const { return ids_; }
  bool isFilled() const { return next_ >= ids_.size(); }

 private:
  UICombine() = default;
  bool init() override;
  void addBatch();
  void select(int fragmentId);
  void onBack();

  int tab_ = ALL;
  int selected_ = 0;
  bool panelIn_ = false;
  std::vector<int> ids_;
  size_t next_ = 0;  // the next id to add to the list
  engine::ui::ScrollView* scroll_ = nullptr;
  engine::ui::Widget* pricePanel_ = nullptr;
  engine::Vec2 panelHome_;
};
