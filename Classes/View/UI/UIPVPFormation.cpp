/*
 * Ends the arena formation in one of two ways once the team is saved and not empty. With a
 * delegate set, the delegate is told that the team is ready and the window is popped. Without one,
 * the fight scene opens against the rival kept by setRival.
 */
#include "View/UI/UIPVPFormation.h"

#include "App/FormationFactory.h"
#include "App/FormationLS.h"
#include "App/SceneManager.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/UIManager.h"

UIPVPFormation::UIPVPFormation() : UIBattleFormation(Formation_PVP, -1) {}

UIPVPFormation* UIPVPFormation::create() {
  return engine::finishCreate(new UIPVPFormation(), &UIPVPFormation::init);
}

void UIPVPFormation::setRival(const std::string& rivalUsername,
                              const std::vector<HeroPoolModel*>& rivalHeroes) {
  rivalUsername_ = rivalUsername;
  rivalHeroes_ = rivalHeroes;
}

bool UIPVPFormation::requestStartBattle() {
  formation_->save();
  if (formation_->getHeroIds().empty()) {
    MsgTips::getInstance()->showMsgTips(kEmptyArenaTeamTip);
    return false;
  }
  if (delegate_ != nullptr) {
    // The delegate hears of the team before popUI takes this window away.
    delegate_->doSetupPvpTopHeros();
    UIManager::getInstance()->popUI();
    return false;  // nothing waits: the window is gone
  }
  SceneManager::getInstance()->goPVPFightScene(rivalUsername_, rivalHeroes_);
  return true;
}
