// The arena's result window (declared with the campaign's in FightResult.h).
#include "Fight/FightResult.h"

#include "Fight/FightShell.h"
#include "Sound/SoundManager.h"
#include "engine/ui/Widget.h"

PVPFightResult* PVPFightResult::create(bool win, const std::vector<int>& heroIds) {
  return engine::finishCreate(new PVPFightResult(), &PVPFightResult::initWithResult, win, heroIds);
}

// A missing layout makes init fail, so create gives null and PVPFightLayer goes back to the city
// by itself. A missing button is merely skipped.
bool PVPFightResult::initWithResult(bool win, const std::vector<int>& ids) {
  if (!engine::Layer::init()) return false;
  heroIds = ids;
  using engine::ui::Widget;
  // Shared by the defeat and victory windows; only the ENDED phase leaves, so one tap triggers a
  // single exit.
  auto exitOnEnd = [this](engine::Ref*, Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::ENDED) onTouchExitBtn();
  };
  if (!win) {
    if (!loadLayout("check_point_lost.json")) return false;
    if (Widget* next = find("next_button")) next->addTouchEventListener(exitOnEnd);
    SoundManager::getInstance()->playLoseMusic();
    return true;
  }
  if (!loadLayout("check_point_reward.json")) return false;
  // The victory layout is shared with the campaign, but an arena battle offers no repeat.
  if (Widget* again = find("again_button")) again->setVisible(false);
  if (Widget* next = find("next_button")) next->addTouchEventListener(exitOnEnd);
  // Set before initSuccessUI, which fills the window; an arena win has no star rating of its own,
  // so it is fixed at three.
  stars = 3;
  initSuccessUI();
  SoundManager::getInstance()->playWinMusic();
  return true;
}

void PVPFightResult::onTouchExitBtn() {
  SoundManager::getInstance()->playClickMusic();
  FightShell::returnToCity(1);
}
