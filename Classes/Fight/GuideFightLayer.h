// The scripted first battle: two fixed teams from the first_battle table
// fight on the campaign grid with a fixed seed, so the fight plays the same
// way every time. Two stories teach the player: one when the team first
// reaches the enemy, one when a hero's core skill is first ready, which
// holds the battle until the player taps that hero's portrait. The battle
// ends 3 s after one side has fallen, by returning to the city (or through
// the end handler). Entered through SceneManager::goGuideFightScene; a
// campaign controller without waves, report or timer. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "Fight/FightLayer.h"
#include "Fight/GuideFightDelegate.h"

class GuideFightUI;

// Shorter attack range first, compared as integers.
bool GuideLayerHeroSortFunc(const HeroModel* a, const HeroModel* b);

class GuideFightLayer : public FightLayer, public GuideFightDelegate {
 public:
  static constexpr long kSeed = 8888;
  static constexpr float kEndDelay = 3.0f;

  static GuideFightLayer* create();
  bool init() override;
  // No background picture of its own.
  void loadBgIcon() {}
  void setHeros();
  void setMonsters();
  // Every unit walks in towards its first target.
  void enterScene();

  // --- GuideFightDelegate: the first hero to reach the enemy ---
  void onFirstAttack() override;
  // A hero's core skill is ready: the first time, the battle holds for the
  // story and then for the tap on that hero.
  void onHeroPalySkillCore(HeroModel* unit);
  // A portrait tap: lifts the story's hold (if one is pending), then casts.
  bool onTouchSkillButton(int heroId) override;
  // A single wave: its last monster falling wins the battle.
  void waitForNextTurn() override { onHeroWin(); }
  void onHeroWin();
  void onMonsterWin() override;

  // --- FightLayerDelegate (kills as in the campaign) ---
  void notificateEnergyPercent(HeroModel* unit, float percent) override;
  void adjustHeroPosY(enum_Hero_Type side, HeroModel* unit) override;
  void notificateToPause(HeroModel* unit) override;
  void notificateToResume(HeroModel* unit) override;

  // What happens once the battle is over (after kEndDelay); the default
  // returns to the city.
  using EndHandler = std::function<void(bool heroesWon)>;
  void setEndHandler(EndHandler handler) { endHandler_ = std::move(handler); }
  bool isEnded() const { return isFinished(); }
  bool didHeroesWin() const { return heroesWon_; }
  // True while a story holds the battle (its pause is counted in
  // skillCounts).
  bool isStoryPausePending() const { return storyPause_; }
  GuideFightUI* getGuideUI() const { return guideUI_; }

 private:
  GuideFightLayer() = default;
  void addUnits(int friends);
  void finish(bool heroesWon);
  // Lifts one pause of the core-skill protocol; never below zero.
  void resumeOnce();

  GuideFightUI* guideUI_ = nullptr;  // == uiLayer
  bool firstAttackSeen_ = false;
  bool coreStoryShown_ = false;
  bool storyPause_ = false;
  bool heroesWon_ = false;
  EndHandler endHandler_;
};
