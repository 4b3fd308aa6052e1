// One page of the recipe tree ("eq_mixin.json"): a product (item or
// equipment) and its recipe rows in sequence order, at most four, each with
// the ingredient, the count owned and the count needed; the mix button
// crafts the product when every ingredient is there and the gold covers the
// recipe. Touching an ingredient opens its own page, or where it drops when
// it cannot be crafted, through the owner (CombineDelegate). Main thread
// only.
#pragma once

#include <vector>

#include "View/UI/UIScreen.h"

// The recipe tree that owns the pages.
class CombineDelegate {
 public:
  virtual ~CombineDelegate() = default;
  // An ingredient with a recipe of its own: its page.
  virtual void nextCombineUI(int type, int id) = 0;
  // An ingredient without one: where it drops.
  virtual void lastCombineUI(int type, int id) = 0;
  // Back one page (or out of the drop sources).
  virtual void preCombineUI() = 0;
};

class UICombineCore : public UIScreen {
 public:
  // What the product is.
  enum Type { ITEM = 0, EQUIPMENT = 1 };
  static constexpr int kMaxIngredients = 4;
  // An ingredient widget moves right by this for each missing ingredient.
  static constexpr float kShiftPerMissing = 35;
  static constexpr float kFlySeconds = 0.3f;

  struct Ingredient {
    int sequence;
    int type;   // sub_item_type
    int id;     // sub_item_id
    int count;  // sub_count
  };

  static UICombineCore* create(int type, int id);
  // Non-owning; the tree owns the page.
  void setOwner(CombineDelegate* owner) { owner_ = owner; }
  void setStep(int step) { step_ = step; }
  int getStep() const { return step_; }
  int getTargetId() const { return id_; }
  int getType() const { return type_; }
  const std::vector<Ingredient>& getIngredients() const { return ingredients_; }
  // The gold of the recipe (the first row's).
  int getGold() const { return gold_; }

  // Owned counts again; clears the flag when an ingredient is short.
  void refreshItemNum();
  bool isCombineAvaliable() const { return available_; }

 private:
  UICombineCore() = default;
  bool initWith(int type, int id);
  void onIngredient(size_t index);
  void onMix();
  void flyIngredients();

  int type_ = ITEM;
  int id_ = 0;
  int step_ = 1;
  int gold_ = 0;
  bool available_ = false;
  std::vector<Ingredient> ingredients_;
  CombineDelegate* owner_ = nullptr;
};
