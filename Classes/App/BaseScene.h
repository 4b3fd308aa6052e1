// The three scene kinds: login, main city and battle. Each carries the
// `GameLayer` singleton (battle scenes carry their battle layer instead);
// their set-up runs inside creation. Main thread only.
#pragma once

#include "engine/core/Scene.h"

class BaseScene : public engine::Scene {
 public:
  virtual engine::Scene* getScene() { return this; }
};

// Starts the city music and shows the login window (z-order 1).
class LoginScene : public BaseScene {
 public:
  static LoginScene* create();
  bool init() override;
};

// Creates the main-city window, links it into `GameLayer` and the guide, and
// pushes it as the bottom window (z-order 0).
class MainScene : public BaseScene {
 public:
  static MainScene* create();
  bool init() override;
};

// A battle scene, pushed over the main scene; its layer is added by
// `SceneManager`.
class FightScene : public BaseScene {
 public:
  static FightScene* create();
};
