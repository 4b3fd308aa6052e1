// The formation window ("tc_zy_rank.json") every battle starts from: the
// list of owned heroes (all, or one formation row) above five slots, the
// team's fight power, start and back. Tapping a listed hero places it in
// the slot its hero.sequence gives it (the others slide aside); tapping a
// member takes it out. Each kind of battle edits its own saved formation
// (FormationLS) through a subclass that decides what starting does:
// UILevelFormation, UITimerFormation and UITrainingFormation ask the server
// to start the check point and enter the battle; UIExpeditionFormation and
// UIPVPFormation (own headers) enter their battles directly. Pushed on the
// window stack by the check point window's delegate; the battle result
// pops it. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "Net/NetSocket/NetHandler.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

class FormationLS;
class HeroPoolModel;
class TouchHero;
namespace engine::ui {
class Button;
class ScrollView;
class Text;
}  // namespace engine::ui

class UIBattleFormation : public engine::ui::Widget {
 public:
  enum class BtnType { All = 0, Front = 1, Middle = 2, Back = 3 };
  enum class MoveDirection { Right = 0, Left = 1 };  // towards the end / the start

  static constexpr int kSlots = 5;
  static constexpr int kColumns = 5;
  static constexpr float kRowHeight = 120;
  static constexpr float kPortraitSize = 100;
  static constexpr int kSlotZOrder = 2;
  static constexpr int kListZOrder = 1;
  static constexpr int kCheckTag = 100;
  static constexpr float kMoveSeconds = 0.2f;
  static constexpr float kFadeSeconds = 0.15f;
  static constexpr float kElasticPeriod = 1.0f;
  // The guide stage whose steps this window carries out itself.
  static constexpr int kGuideStartStage = 6;

  // --- set-up ---
  // The layout, its widgets and the list of all heroes.
  bool init() override;
  void onEnter() override;
  void onExit() override;
  bool initHeroPanel(engine::ui::Widget* layout);
  // The members' portraits on their slots, and the fight power.
  void initFormationHeros();

  // --- the list ---
  void onTouchQueneBtn(BtnType type, engine::ui::Button* button);
  void addChildToScrollView(const std::vector<HeroPoolModel*>& heroes);
  void removeChildFromScrollVeiw();
  void addSelectedImg(int heroId);
  void removeSelectedImg(int heroId);

  // --- the slots ---
  void onTouchHeroIcon(TouchHero* portrait, engine::Ref* sender, engine::ui::Widget::TouchEventType event);
  // Slides the members from slot `fromIdx` on one slot towards `direction`
  // (to the right from the last member down to fromIdx, to the left from
  // fromIdx up).
  void moveFormationHero(int fromIdx, MoveDirection direction);
  // Puts `portrait` at `from` (formation layer space) and moves it to slot idx.
  void addFormationHero(int idx, TouchHero* portrait, const engine::Vec2& from);
  // Moves the member's portrait to `to`, fading, and removes it.
  void removeFormationHero(int heroId, const engine::Vec2& to);
  // The member portrait of slot idx, or null.
  TouchHero* getFormationHeroByIdx(int idx) const;
  // The hero's list portrait in formation layer space; the screen centre
  // when the list does not show the hero.
  engine::Vec2 getScrollHeroPostion(int heroId) const;
  void runMoveToAction(engine::Node* portrait, const engine::Vec2& to, std::function<void()> done,
                       bool fadeOut);
  void runElasticMoveAction(engine::Node* node, const engine::Vec2& to);
  void refreshFightText();
  // The position of slot idx in the formation layer.
  engine::Vec2 getSlotPosition(int idx) const;

  // --- buttons ---
  void onTouchStartBtn();
  void onTouchReturnBtn();
  // The server accepted the start: the formation is saved, the battle starts.
  void onStartBattleSucess();

  // --- what the kind of battle decides ---
  // May the hero join? The base allows every hero.
  virtual bool onTouchHeroIconEvent(TouchHero* portrait);
  // Called for every list portrait; the base adds nothing.
  virtual void onAddChildToScrollEvent(TouchHero* portrait);
  // True when the start went out (the start button then stays latched).
  virtual bool requestStartBattle();
  virtual void goFightScene();

  FormationLS* getFormation() const { return formation_; }
  int getCheckPointId() const { return checkPointId_; }
  bool isBusy() const { return busy_; }
  bool isAnimating() const { return moving_ > 0; }
  engine::ui::ScrollView* getScrollView() const { return scroll_; }
  engine::ui::Widget* getFormationLayer() const { return formationLayer_; }
  engine::ui::Widget* getRoot() const { return root_; }
  // The list portrait of a hero, or null.
  TouchHero* getListHero(int heroId) const;

 protected:
  // `formationType` is an enum_Formation_Type.
  UIBattleFormation(int formationType, int checkPointId);

  FormationLS* formation_ = nullptr;
  int checkPointId_ = -1;
  bool busy_ = false;  // a start is out; cleared when the window shows again or the start fails
  int moving_ = 0;     // portrait moves running; taps wait for them
  engine::ui::Widget* root_ = nullptr;
  engine::ui::ScrollView* scroll_ = nullptr;
  engine::ui::Widget* slots_[kSlots] = {};
  engine::ui::Widget* formationLayer_ = nullptr;
  engine::ui::Text* fightLabel_ = nullptr;
  engine::ui::Button* filterBtn_ = nullptr;  // the highlighted filter
  engine::ui::Widget* startBtn_ = nullptr;
  NetCallbackOwner callbacks_;

 private:
  // The list of the filter (hero pool order).
  static std::vector<HeroPoolModel*> heroesOf(BtnType type);
  void endMove();
};

// Campaign check points (normal and hard), saved formation 0.
class UILevelFormation : public UIBattleFormation {
 public:
  static UILevelFormation* create(int checkPointId);

 private:
  explicit UILevelFormation(int checkPointId);
};

// Time dungeon check points (type 2), saved formation 1.
class UITimerFormation : public UIBattleFormation {
 public:
  static UITimerFormation* create(int checkPointId);

 private:
  explicit UITimerFormation(int checkPointId);
};

// Hero trial check points (type 3), saved formation 2.
class UITrainingFormation : public UIBattleFormation {
 public:
  static UITrainingFormation* create(int checkPointId);

 private:
  explicit UITrainingFormation(int checkPointId);
};
