// The two dungeon halls: the time dungeon (UICavernsOfTime, "fb_1.json",
// big check points 101 and 102) and the hero trial (UIHeroTrial,
// "fb_2.json", 103 to 105). Each big check point is open on its days of
// the week by the server's clock (BigCheckPointDB::isOpenOnWeekday); an
// open one shows its six small check points, a closed one (greyed) its
// description and rewards. The side menu and chat are hidden while a hall
// is shown. Pushed on the window stack by the city's buildings and the
// activity list. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Widget.h"

class UIDungeonHall : public engine::ui::Widget {
 public:
  static constexpr int kChoiceZOrder = 1;

  struct Hall {
    const char* button;
    int bigId;
  };

  // Whether the big check point is open today (the server's weekday).
  static bool isOpenToday(int bigId);

  // Open: its small check points; closed: its texts and rewards. Both on a
  // mask that closes them.
  void onTouchHall(int bigId);
  void onTouchBackBtn();

  void onEnter() override;
  void onExit() override;

  engine::ui::Widget* getHallButton(int bigId) const;
  engine::ui::Widget* getRoot() const { return root_; }

 protected:
  UIDungeonHall() = default;
  bool initHall(const char* name, const char* layout, const std::vector<Hall>& halls);
  // A hall's button was pressed; false when the press is ignored.
  virtual bool acceptTouch(engine::ui::Widget* button);

  std::vector<Hall> halls_;
  engine::ui::Widget* root_ = nullptr;
};

class UICavernsOfTime : public UIDungeonHall {
 public:
  static UICavernsOfTime* create();

 private:
  UICavernsOfTime() = default;
};

class UIHeroTrial : public UIDungeonHall {
 public:
  static UIHeroTrial* create();

  // While the guide points at an open trial, only that button reacts (it
  // ends the guide's pointing) and the back button is ignored.
  void setGuideButton(engine::ui::Widget* button) { guideButton_ = button; }
  engine::ui::Widget* getGuideButton() const { return guideButton_; }
  // The guide's hero trial tour led here from the city's building: the
  // first trial open today is pointed at (the guide's circle on it).
  void pointGuideAtOpenTrial();

  void onEnter() override;

 protected:
  bool acceptTouch(engine::ui::Widget* button) override;

 private:
  UIHeroTrial() = default;

  engine::ui::Widget* guideButton_ = nullptr;  // a button of the layout
};
