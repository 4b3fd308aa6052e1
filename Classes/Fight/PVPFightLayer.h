// Runs one arena battle: the player's arena team (side 0) against a rival
// player's saved team (side 2, built from the rival's hero records) on the
// campaign grid, in a single fight under the HUD's 90 s timer. The battle
// plays by itself: a unit of either side casts its core skill as soon as
// its energy is full, and every core skill freezes the rest of the field
// until the last running one ends. The first outcome (a side wiped out, or
// the timer) is the only one: 3 s later the field is cleared and
// "pvp.end_battle" reports it with the rival's user name; the server's
// answer brings the result window (PVPFightResult), a refusal the city.
// Entered through SceneManager::goPVPFightScene; owns its units. Every
// battle is seeded and logs its seed. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "Fight/FightLayer.h"
#include "Net/NetSocket/NetHandler.h"

class HeroPoolModel;
class PVPFightUI;

class PVPFightLayer : public FightLayer {
 public:
  static constexpr float kReportDelay = 3.0f;
  static constexpr int kMaxUnitsPerSide = 5;
  static constexpr const char* kBackground = "pvp_map.pvr.ccz";

  // A battle seeded from the clock, or from `seed`. Null when one side has
  // nobody who can fight (logged). The rival's records are read here only.
  static PVPFightLayer* create(const std::vector<int>& heroIds, const std::string& rivalUsername,
                               const std::vector<HeroPoolModel*>& enemies);
  static PVPFightLayer* create(const std::vector<int>& heroIds, const std::string& rivalUsername,
                               const std::vector<HeroPoolModel*>& enemies, long seed);

  using FightLayer::init;
  bool init(const std::vector<int>& heroIds, const std::string& rivalUsername,
            const std::vector<HeroPoolModel*>& enemies, long seed);
  // The units walk in when the layer enters the scene (once).
  void onEnter() override;
  void onExit() override;
  void setHeros(const std::vector<int>& heroIds);
  void setEnermys(const std::vector<HeroPoolModel*>& enemies);
  void enterScene();
  std::vector<HeroModel*> getAliveEnermys() const { return getAliveMonsters(); }

  // --- the outcome: one fight, the side left standing wins it ---
  void waitForNextTurn() override { onHeroWin(); }
  void onMonsterWin() override { onEnermyWin(); }
  void onHeroWin();
  void onEnermyWin();
  void onTimeEnded() override;
  // The first call decides; later ones (a wipe while the report waits, the
  // timer after a wipe) do nothing.
  void sendFightResult(bool win);
  void onNetFightFinish(bool win, const std::vector<int>& heroIds);
  // Any refusal of the report leaves the battle for the city; the request
  // layer shows the one tip of the status (a dead session goes to the
  // login scene instead).
  bool onFightFailed(int code, const std::string& message);

  // --- the core-skill freeze, counted: both sides' core skills hold it ---
  void pauseAllStrict();
  void resumeAllStrict();

  // --- FightLayerDelegate ---
  void notificateEnergyPercent(HeroModel* unit, float percent) override;
  void adjustHeroPosY(enum_Hero_Type side, HeroModel* unit) override;
  void notificateToPause(HeroModel* unit) override;
  void notificateToResume(HeroModel* unit) override;

  const std::string& getRivalUsername() const { return rivalUsername_; }
  PVPFightUI* getPVPUI() const { return pvpUI_; }
  bool hasWon() const { return won_; }
  // Whether the report went out (the 3 s after the outcome have passed).
  bool isReported() const { return reported_; }

 private:
  PVPFightLayer() = default;
  // Freezes every unit and effect where it is (the timer ran out).
  void freezeField();
  // A side has fallen: the winners' victory pose, then the report.
  void endWithWinners(bool heroesWon);

  PVPFightUI* pvpUI_ = nullptr;  // == uiLayer until the field is cleared
  std::string rivalUsername_;
  bool entered_ = false;
  bool frozen_ = false;
  bool won_ = false;
  bool reported_ = false;
  NetCallbackOwner callbacks_;
};
