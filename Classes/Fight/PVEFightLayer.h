// Runs one expedition stage: the player's heroes (side 0) against another
// player's saved team (side 2) in a single fight with a 90 s limit. Both
// sides start with the hit points and energy they carry from earlier fights
// of this expedition (PvePool for the heroes, the rival's hero records for
// the enemies); a unit carried at 0 stays down. The outcome is decided once
// (a win, a defeat or the time running out, whichever comes first); every
// unit's hit points and energy are taken at that moment and reported 3 s
// later with "pve.end_battle", after which the arena's result window
// (PVPFightResult) shows. Entered through SceneManager::goPVEFightScene;
// owns its units. The HUD (PVEFightUI) is its child. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Fight/FightLayer.h"
#include "Net/NetSocket/Actions/ActionMembers.h"
#include "Net/NetSocket/ExpeditionRules.h"
#include "Net/NetSocket/NetHandler.h"

class HeroPoolModel;
class PVEFightUI;

class PVEFightLayer : public FightLayer {
 public:
  static constexpr int kMaxUnitsPerSide = ExpeditionRules::kMaxTeam;
  static constexpr float kReportDelay = 3.0f;

  // What the end-battle request reports: every unit of both sides, alive or
  // dead, with its hit points and energy when the outcome was decided.
  struct Report {
    int stageId = -1;
    bool win = false;
    std::vector<ActionMembers::UnitState> heros;
    std::vector<ActionMembers::UnitState> enermys;
  };

  // A battle seeded from the clock; null when no hero can fight (logged).
  // The enemy records are read here and not kept.
  static PVEFightLayer* create(const std::vector<int>& heroIds, const std::vector<HeroPoolModel*>& enemies);
  static PVEFightLayer* create(const std::vector<int>& heroIds, const std::vector<HeroPoolModel*>& enemies,
                               long seed);
  using FightLayer::init;
  bool init(const std::vector<int>& heroIds, const std::vector<HeroPoolModel*>& enemies, long seed);
  // The stage fought, and its background (pve_battle_map).
  void setStage(int stageId);
  int getStage() const { return stageId_; }
  void loadBgIcon(int stageId);

  // At most five heroes, each once; a hero that fell earlier in this
  // expedition or is not owned stays out (logged).
  void setHeros(const std::vector<int>& heroIds);
  void setEnermys(const std::vector<HeroPoolModel*>& enemies);
  // The living units walk in; a stage whose enemies are all down is won.
  void enterScene();
  std::vector<HeroModel*> getAliveEnermys() const { return getAliveMonsters(); }
  HeroModel* getEnermyByID(int heroId) const { return getMonsterByID(heroId); }

  // One fight: the side left standing wins it.
  void waitForNextTurn() override { onHeroWin(); }
  void onHeroWin();
  void onEnermyWin();
  // The time is up: a defeat at once; the field stops where it stands.
  void onTimeEnded() override;
  void onMonsterWin() override { onEnermyWin(); }
  // Decides the outcome (the first call only) and reports it.
  void sendFightResult(bool win);
  void onNetFightFinish(bool win, const std::vector<int>& heroIds);
  bool onFightFailed(int code, const std::string& message);
  // Back to the city; the formation window the battle came from is popped.
  void onTouchExitButtonEvent() override;

  // --- FightLayerDelegate ---
  void notificateEnergyPercent(HeroModel* unit, float percent) override;
  void adjustHeroPosY(enum_Hero_Type side, HeroModel* unit) override;
  void notificateToPause(HeroModel* unit) override;
  void notificateToResume(HeroModel* unit) override;

  // Replaces the end-battle request: the report is handed over when the
  // outcome is decided and nothing is sent (tests).
  using ReportHandler = std::function<void(const Report&)>;
  void setReportHandler(ReportHandler handler) { reportHandler_ = std::move(handler); }
  // The decided outcome (stageId -1 while the battle runs).
  const Report& getReport() const { return report_; }
  // The HUD; null once the field was cleared for the report.
  PVEFightUI* getPveUI() const;

 private:
  PVEFightLayer() = default;
  static std::vector<ActionMembers::UnitState> statesOf(const std::vector<HeroModel*>& units);

  int stageId_ = -1;
  Report report_;
  ReportHandler reportHandler_;
  NetCallbackOwner callbacks_;
};
