// The hero detail screen ("hero_default.json"): name, profession, level,
// experience, fight power, stars, fragments, the animated figure and the six
// equipment slots of one owned hero; star-up, quality-up, and the
// sub-windows (skills, card, attribute sheet, fragment sources) that slide
// in beside the hero info. Shown over the hero list, which it hides through
// UIHeroMainDelegate; steps through the list's heroes with the arrows.
// Main thread only.
#pragma once

#include <vector>

#include "View/UI/UIEquipInfo.h"
#include "View/UI/UIScreen.h"
#include "View/Widget/Dialog.h"

namespace engine::ui {
class ImageView;
class LoadingBar;
}  // namespace engine::ui

// The owner of the detail screen (the hero list).
class UIHeroMainDelegate {
 public:
  virtual ~UIHeroMainDelegate() = default;
  // The owner hides while the detail is shown and shows (and refreshes)
  // again when it closes.
  virtual void setUIVisible(bool visible) = 0;
};

class UIHeroMain : public UIScreen, public DialogCallback, public UIEquipInfoDelegate {
 public:
  // The window's z-order on the city root layer, and the dialog tag of the
  // star-up confirmation.
  static constexpr int kZOrder = 1;
  static constexpr int kUpStarDialogTag = 1;
  // Seconds the panels take to slide when a sub-window opens or closes.
  static constexpr float kSlideSeconds = 0.2f;

  static UIHeroMain* create(int heroId);
  ~UIHeroMain() override;
  // The city's chat window stays away while the detail shows: its pull
  // handle at the left edge would lie over the list arrow.
  void onEnter() override;
  void onExit() override;

  // Shows the window on the city root layer and hides the owner.
  void showSelf();
  // Shows `heroId` (owned; anything else is logged and ignored).
  void refreshUI(int heroId);
  int getHeroId() const { return heroId_; }
  // Non-owning; the list outlives the window.
  void setDelegate(UIHeroMainDelegate* delegate) { delegate_ = delegate; }
  // The heroes the arrows step through (the owner's list order).
  void setHeroList(std::vector<int> heroIds) { heroIds_ = std::move(heroIds); }

  void onNegativeClick(int tag) override;
  void onPositiveClick(int tag) override;

  // UIEquipInfoDelegate
  void refreshUI() override { refreshUI(heroId_); }
  void closeEquipInfoUI() override;

  // The state image of an empty slot for the equipment it needs:
  // "hero/eq_no.png", "hero/eq_mixin.png", "hero/eq_not.png" or
  // "hero/eq_ok.png" (none and not craftable now; craftable now; held but
  // the hero's level is too low; wearable).
  static const char* slotStateImage(int heroId, int equipmentId);

  // A sub-window beside the hero info (skills, card, attributes, sources):
  // the left panel hides and the right panel slides over, the window takes
  // the right panel's place. Closing it (closeSubWindow) slides back.
  void openSubWindow(engine::ui::Widget* window);
  void closeSubWindow();
  engine::ui::Widget* getSubWindow() const { return sub_; }

 private:
  UIHeroMain() = default;
  bool initWith(int heroId);
  void refreshEquip();
  void refreshStars();
  void refreshFigure();
  void refreshColourButton();
  void onTouchSlot(int slot);
  void onUpStar();
  void onUpColour();
  void onStep(int delta);
  void onCloseButton();
  void sendUpStar();

  int heroId_ = -1;
  std::vector<int> heroIds_;
  UIHeroMainDelegate* delegate_ = nullptr;
  engine::ui::Widget* leftPanel_ = nullptr;
  engine::ui::Widget* rightPanel_ = nullptr;
  engine::ui::Widget* figurePanel_ = nullptr;
  engine::ui::Widget* colourButton_ = nullptr;
  engine::ui::Widget* slots_[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  engine::ui::ImageView* slotStates_[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  engine::ui::LoadingBar* expBar_ = nullptr;
  engine::Vec2 rightHome_;
  engine::ui::Widget* sub_ = nullptr;  // child of this window while shown
  engine::RefPtr<Dialog> dialog_;      // the star-up confirmation, told when this window goes
};
