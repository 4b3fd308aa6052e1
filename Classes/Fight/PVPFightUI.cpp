/*
 * Prepares the shared HUD for a battle the player only watches. The feature flags are set before
 * loadHud, so they are in place while it loads; the widgets are found by name afterwards, and an
 * absent one is skipped. Touch is then turned off and the timer started.
 */
#include "Fight/PVPFightUI.h"

#include "View/Widget/GrayRender.h"
#include "engine/ui/Widget.h"

PVPFightUI* PVPFightUI::create() { return engine::finishCreate(new PVPFightUI(), &PVPFightUI::init); }

bool PVPFightUI::init() {
  features_.guideHooks = false;
  features_.energyFullEffect = false;
  features_.pauseWindow = false;
  features_.portraitTouch = false;
  if (!loadHud()) return false;
  for (const char* name : {"pause_battle_button", "next_button", "count_label", "limit_label", "gold_label",
                           "box_count_label", "pin_1_label"}) {
    if (engine::ui::Widget* w = engine::ui::Helper::seekWidgetByName(getRoot(), name)) w->setVisible(false);
  }
  hideNextButton();
  showAutoButton();
  if (engine::ui::Widget* autoButton =
          engine::ui::Helper::seekWidgetByName(getRoot(), "auto_battle_button")) {
    autoButton->setTouchEnabled(false);
    // Grey shows the player that the button, though visible, cannot be switched.
    GrayRender::getInstance()->addGray(autoButton);
  }
  setHeroIconTouchEnable(false);
  resetTime();
  return true;
}
