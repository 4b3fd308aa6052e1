// The five saved formations, one per kind of battle. Read from the settings
// on first use, and again whenever the account prefix has changed since (a
// new login), so one account never sees or overwrites another's teams.
// Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "App/FormationLS.h"

enum enum_Formation_Type {
  Formation_Level = 0,       // "LevelFormation": campaign check points
  Formation_Timer = 1,       // "TimerFormation": timer dungeon
  Formation_Training = 2,    // "TrainingFormation": training dungeon
  Formation_Expedition = 3,  // "ExpeditionFormation"
  Formation_PVP = 4,         // "PVPFormation": arena team
};

class FormationFactory {
 public:
  static FormationFactory* getInstance();
  // Forgets the formations read; the next getInstance reads them again.
  static void destroyInstance();

  // Null for any other value than the five types.
  FormationLS* getFormationLS(int type);

 private:
  FormationFactory();
  void readAll();

  std::array<std::unique_ptr<FormationLS>, 5> formations_;
  std::string readPrefix_;  // the account prefix the formations were read under
};
