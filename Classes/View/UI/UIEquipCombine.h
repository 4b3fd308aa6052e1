// The recipe tree beside the equipment info window ("eq_mixin_bg.json"):
// one UICombineCore page per level of the recipe, a breadcrumb button per
// page ("eq_%d_button") at the top, and at the end of a branch where the
// ingredient drops (UIGetEquip, step 1000). Back leaves a page for the one
// before it, the drop sources for the page they came from; leaving the first
// view calls the owner. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "View/UI/UICombineCore.h"
#include "View/UI/UIScreen.h"

class UIGetEquip;

class UIEquipCombine : public UIScreen, public CombineDelegate {
 public:
  // The step of the drop-source view.
  static constexpr int kSourcesStep = 1000;
  static constexpr int kMaxPages = 5;

  static UIEquipCombine* create(int equipmentId);
  // Step 1: the equipment's recipe.
  void showFirstCombineUI();
  // Step 1000: where the equipment drops.
  void showGetEquipUI();
  // Runs when the tree is left from its first view (the info window slides
  // back).
  void setOwnerCallback(std::function<void()> callback) { owner_ = std::move(callback); }

  void nextCombineUI(int type, int id) override;
  void lastCombineUI(int type, int id) override;
  void preCombineUI() override;

  int getStep() const { return step_; }
  UICombineCore* getPage() const { return pages_.empty() ? nullptr : pages_.back(); }
  UIGetEquip* getSources() const { return sources_; }

 private:
  UIEquipCombine() = default;
  bool initWith(int equipmentId);
  void pushPage(int type, int id);
  void showSources(int id);
  void closeSources();
  void backTo(size_t pages);
  void refreshCrumbs();

  int equipId_ = 0;
  int step_ = 0;
  std::vector<UICombineCore*> pages_;  // children of the show panel, first page first
  UIGetEquip* sources_ = nullptr;      // child of the show panel while shown
  engine::ui::Widget* showPanel_ = nullptr;
  std::function<void()> owner_;
};
