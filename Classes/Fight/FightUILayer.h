// The campaign battle's heads-up display: a portrait per hero with its
// health and energy bars, the wave counter, the 90 s wave timer, the pause,
// auto and next buttons and the pause window. A child of the battle
// controller (z-order 5), which it calls back; the units report to it
// through FightUIDelegate. The expedition, arena and first-battle HUDs
// derive from it. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Fight/FightUIDelegate.h"
#include "engine/core/Scene.h"

class FightLayer;
class HeroModel;
class UIPauseFight;
namespace engine {
class ProgressTimer;
namespace ui {
class Widget;
class Text;
}  // namespace ui
}  // namespace engine

class FightUILayer : public engine::Layer, public FightUIDelegate {
 public:
  static constexpr int kWaveSeconds = 90;
  static constexpr int kEnergyFullTag = 98;
  static constexpr int kHighlightTag = 99;
  static constexpr float kBarSeconds = 0.15f;

  static FightUILayer* create();
  bool init() override;

  // The controller the buttons and the timer call (not owned: it is the
  // parent of this HUD).
  void setFightLayer(FightLayer* layer) { fightLayer_ = layer; }

  virtual void initFightUI(const std::vector<HeroModel*>& heros);
  void setTurn(int turn);
  void setMaxTurn(int maxTurn);

  // --- wave timer: 01:30 down to 00:00, the wave ends at the tick showing
  // 00:00 (90 s after the reset) ---
  virtual void resetTime();
  void stopTime();
  void pauseTime();
  void resumeTime();
  virtual void refreshTimeText(float dt);

  void showNextButton();
  void hideNextButton();
  void showAutoButton();
  void hideAutoButton();
  void setHeroIconTouchEnable(bool enable) { portraitTouchEnabled_ = enable; }
  void loadPauseUI();
  void showPauseUI();
  void hidePauseUI();

  // --- FightUIDelegate ---
  void refreshBloodBar(int heroId, double percent) override;
  void refreshEnergyBar(int heroId, double percent) override;
  void enableHeroBtn(int heroId, double percent) override;
  void notEnableHeroBtn(int heroId) override;

  // --- touch handlers (each acts on touch ended only) ---
  using TouchType = int;  // engine::ui::Widget::TouchEventType as an int
  virtual void onTouchButtonEvent(int heroId, engine::Ref* sender, TouchType type);
  void onTouchPauseButtonEvent(engine::Ref* sender, TouchType type);
  void onTouchNextButton(engine::Ref* sender, TouchType type);
  void onTouchAutoButtonEvent(engine::Ref* sender, TouchType type);
  void onTouchExitButton(engine::Ref* sender, TouchType type);
  void onTouchResumeButton(engine::Ref* sender, TouchType type);

  // --- state, for the controller and tests ---
  int getSecondsLeft() const { return secondsLeft_; }
  bool isTimePaused() const { return timePaused_; }
  bool isTimerRunning() const;
  const std::string& getTimeText() const { return timeText_; }
  const std::string& getTurnText() const { return turnText_; }
  const std::string& getLimitText() const { return limitText_; }
  bool isNextButtonShown() const { return nextShown_; }
  bool isAutoButtonShown() const { return autoShown_; }
  bool isAutoButtonHighlighted() const { return autoHighlighted_; }
  bool isPauseUIShown() const { return pauseShown_; }
  bool isHeroIconTouchEnabled() const { return portraitTouchEnabled_; }
  // Health / energy bar of a hero, null for an unknown id.
  engine::ProgressTimer* getHpBar(int heroId) const;
  engine::ProgressTimer* getEnergyBar(int heroId) const;
  // The portrait panel of a hero (carries the highlight, tag 99), or null.
  engine::Node* getPortrait(int heroId) const;
  const std::vector<int>& getHeroIds() const { return heroIds_; }
  engine::ui::Widget* getRoot() const { return root_; }
  UIPauseFight* getPauseUI() const { return pauseUI_; }
  float getPanelWidth() const { return panelWidth_; }

 protected:
  // Loads "battle_war.json" and wires the buttons and the pause window.
  bool loadHud();
  static void animateBar(engine::ProgressTimer* bar, double percent);

  // What the variants of the HUD (expedition, arena, first battle) leave
  // out; the campaign HUD has everything.
  struct Features {
    bool guideHooks = true;        // portraits and next button go to the guide's steps
    bool energyFullEffect = true;  // the effect on a full energy bar (tag 98)
    bool highlightSound = true;    // the sound with the core-skill highlight
    bool pauseWindow = true;       // the pause window (and its music switch)
    bool portraitTouch = true;     // a tap on a portrait fires the hero's core skill
  };

  FightLayer* fightLayer_ = nullptr;
  Features features_;

 private:
  struct HeroPanel {
    engine::Node* portrait = nullptr;
    engine::ProgressTimer* hp = nullptr;
    engine::ProgressTimer* energy = nullptr;
  };

  // Touch-ended test of a widget callback's event.
  static bool isEnded(TouchType type);

  engine::ui::Widget* root_ = nullptr;
  engine::ui::Widget* pauseButton_ = nullptr;
  engine::ui::Widget* autoButton_ = nullptr;
  engine::ui::Widget* nextButton_ = nullptr;
  engine::ui::Text* timeLabel_ = nullptr;
  engine::ui::Text* countLabel_ = nullptr;
  engine::ui::Text* limitLabel_ = nullptr;
  std::vector<engine::ui::Widget*> heroPanels_;
  float panelWidth_ = 0;
  UIPauseFight* pauseUI_ = nullptr;
  std::map<int, HeroPanel> panels_;
  std::vector<int> heroIds_;
  int secondsLeft_ = kWaveSeconds;
  bool timePaused_ = false;
  bool portraitTouchEnabled_ = true;
  bool nextShown_ = false;
  bool autoShown_ = false;
  bool autoHighlighted_ = false;
  bool pauseShown_ = false;
  std::string timeText_;
  std::string turnText_;
  std::string limitText_;
};
