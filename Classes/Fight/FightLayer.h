// Runs one campaign battle (a check point of the campaign map or of a
// special dungeon): builds the player's team and each wave's monsters on
// the grid of FightMapLayer, starts and times the waves, reacts to the
// units' notifications (FightLayerDelegate), decides victory (stars 3 / 2 /
// 1) and defeat, runs the team on to the next wave and reports the outcome
// with "battle.end_battle". Owns every unit it created for the whole battle.
// The HUD (FightUILayer) is its child and calls back into it. Every battle
// is seeded with a value chosen at set-up and logged, so a battle replays
// exactly from its seed, check point and team. Main thread only.
//
// Sections of FightLayer.cpp: set-up; queries; stories and waves; victory,
// defeat and the report; energy, taps and the core-skill pause; pause
// window; overlap correction.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "Fight/FightLayerDelegate.h"
#include "Net/NetSocket/NetHandler.h"
#include "engine/base/Ref.h"
#include "engine/core/Scene.h"

class FightMapLayer;
class FightUILayer;
class HeroModel;

namespace engine {
class Sprite;
}

// Shortest attack range first (integer parts compared).
bool HeroSortFunc(const HeroModel* a, const HeroModel* b);
// Highest unit first.
bool sortHeroByPosY(const HeroModel* a, const HeroModel* b);

// What a battle ended with, as the end-battle request reports it.
struct BattleOutcome {
  int checkPointId = -1;
  std::vector<int> heroIds;
  bool win = false;
  int stars = 0;
  long seed = 0;
  int turn = 0;  // the wave the battle ended in
  // Lost by time on the wave clock: the field ran on past the wave's time
  // limit without deciding anything (a fault, logged).
  bool overrun = false;
};

class FightLayer : public engine::Layer, public FightLayerDelegate {
 public:
  static constexpr int kMaxMonstersPerWave = 5;
  static constexpr int kAutoFightVipLevel = 3;
  static constexpr float kReportDelay = 2.0f;
  static constexpr float kAutoNextTurnDelay = 1.0f;
  static constexpr int kMaskTag = 1003;
  // The HUD's timer ends a wave after its 90 s. Should a wave's field still
  // be running this much longer without an outcome, whatever its units are
  // doing, the battle ends as lost by time (logged). Stories, the pause
  // window and a cleared wave waiting to go on hold this clock.
  static constexpr float kWaveOverrunSeconds = 30.0f;

  // A battle seeded from the clock; null when set-up fails.
  static FightLayer* create(int checkPointId, const std::vector<int>& heroIds);
  // Whether the stories before and between waves are shown and waited for;
  // a battle nobody watches (the battle simulator) skips them.
  enum class Stories { kShow, kSkip };
  // A battle replayed from `seed`.
  static FightLayer* create(int checkPointId, const std::vector<int>& heroIds, long seed,
                            Stories stories = Stories::kShow);

  using engine::Layer::init;
  bool init(int checkPointId, const std::vector<int>& heroIds, long seed);
  void setHeros(const std::vector<int>& heroIds);
  void addMonsters(int checkPointId, int wave);
  void initHeroPosition();
  void orderHeros(std::vector<HeroModel*>& units);
  void loadBgImg(int checkPointId, int wave);
  void initAutoBtn();

  // --- queries ---
  std::vector<HeroModel*> getAliveHeros() const;
  std::vector<HeroModel*> getAliveMonsters() const;
  HeroModel* getHeroByID(int heroId) const;
  HeroModel* getMonsterByID(int heroId) const;
  HeroModel* getLastPosHero() const;
  // The living heroes (side 0), or the living units of the other side
  // (monsters, side 1; a rival's heroes, side 2).
  std::vector<HeroModel*> getAliveOfSide(enum_Hero_Type side) const;

  // --- flow ---
  void playPreStory();
  void enterScene();
  // Every monster of the wave has fallen.
  virtual void waitForNextTurn();
  void goNextTurn();
  void exitScene();
  void playEndStory();
  void revertHpAndEnergy();
  void clearMonster();
  void onHeroWin();
  // Every hero has fallen.
  virtual void onMonsterWin();
  // The wave timer ran out (a defeat).
  virtual void onTimeEnded();
  void sendFightFailResult();
  void sendFightResult(bool win, int stars);
  void clearUI();
  void onFightSuccess(const std::string& action, int code, const rapidjson::Value& reply,
                      const std::string& message);
  bool onFightFailed(int code, const std::string& message);

  // --- pausing ---
  void pauseAllHeros();
  void resumeAllHeros();
  void pauseAllStrict();
  void resumeAllStrict();
  // The dimming mask at z-order 3, once.
  void addMaskLayer();
  void removeMaskLayer();
  void removeCoreSkill();
  void hideCoreSkill();

  // --- called by the HUD ---
  // True when the hero's core skill started at once.
  virtual bool onTouchSkillButton(int heroId);
  void onTouchPauseButtonEvent();
  void onTouchResumeButtonEvent();
  void onTouchNextButtonEvent();
  // Leaves the battle from the pause window without a report.
  virtual void onTouchExitButtonEvent();
  void setAutoFight(bool on);
  bool isAutoFight() const { return autoFight; }

  // --- FightLayerDelegate ---
  void onTargetDead(enum_Hero_Type side) override;
  void notificateEnergyPercent(HeroModel* unit, float percent) override;
  void adjustHeroPosY(enum_Hero_Type side, HeroModel* unit) override;
  void notificateToPause(HeroModel* unit) override;
  void notificateToResume(HeroModel* unit) override;

  // Replaces the end-battle request: the outcome is handed over at the
  // moment it is decided and nothing is sent (the battle simulator, tests).
  using OutcomeHandler = std::function<void(const BattleOutcome&)>;
  void setOutcomeHandler(OutcomeHandler handler) { outcomeHandler_ = std::move(handler); }
  // Decided outcome so far (checkPointId -1 while the battle runs).
  bool isFinished() const { return finished_; }
  const BattleOutcome& getOutcome() const { return outcome_; }
  long getSeed() const { return seed_; }
  // Seconds the current wave's field has run (held as described above).
  float getWaveClock() const { return waveClock_; }
  // Every unit of the battle, all waves, in creation order.
  const std::vector<engine::RefPtr<HeroModel>>& getAllUnits() const { return units_; }

  // --- state (read by the HUD, the modes and tests) ---
  FightMapLayer* mapLayer = nullptr;
  FightUILayer* uiLayer = nullptr;
  engine::Layer* effectLayer = nullptr;
  engine::Layer* coreSkillLayer = nullptr;
  engine::Sprite* bgImage = nullptr;
  std::vector<HeroModel*> heros;
  std::vector<HeroModel*> monsters;
  std::vector<int> heroIds;
  int skillCounts = 0;
  engine::LayerColor* maskLayer = nullptr;
  int checkPointId = -1;
  int turn = 0;
  int maxTurn = 0;
  bool autoFight = false;

 protected:
  FightLayer() = default;
  // The grid (z 1), the effect layer (2), the core-skill layer (4) and
  // `hud` (5), which calls this controller; false when a part is missing.
  bool buildField(FightUILayer* hud);
  // Wires a unit of this battle: delegates, effect parents, the grid.
  void adoptUnit(HeroModel* unit, bool playerSide);
  // Shows the story between two talk ids, then calls done.
  void playStory(int startTalkId, int endTalkId, const std::function<void()>& done);
  // The overlap correction of the other battle modes: the first other
  // living unit of the side within kModeOverlapX on x, whatever it is
  // doing, makes a unit closer than 50 on y step 25 away from it; no
  // drawing order is changed.
  static constexpr float kModeOverlapX = 10.0f;
  void stepAsideInMode(enum_Hero_Type side, HeroModel* unit);

  // One outcome per battle: once set, kills, taps and the timer change
  // nothing more.
  bool finished_ = false;
  long seed_ = 0;  // of the unit random generator, logged with the outcome

 private:
  // Ends the battle once the wave clock is past the wave's time limit.
  void watchWaveClock(float dt);

  std::vector<engine::RefPtr<HeroModel>> units_;
  OutcomeHandler outcomeHandler_;
  NetCallbackOwner callbacks_;
  BattleOutcome outcome_;
  bool waitingNextTurn_ = false;  // a wave was cleared, the next one not started
  bool betweenWaves_ = false;     // from a cleared wave until the next one is placed
  bool skipStories_ = false;
  float waveClock_ = 0.0f;
  bool overrun_ = false;
};
