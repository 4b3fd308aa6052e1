// Plays campaign battles headless on auto, as fast as the CPU allows: no
// rendering, no server (the end-battle report is only recorded). For the
// battle simulator command, the determinism guard and the benchmark. Each
// run resets the engine's director and plays on a scene of its own at the
// game's design resolution. The team's heroes must be in HeroPool. Main
// thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "Fight/FightLayer.h"

// One unit's part in a battle.
struct SimUnitStats {
  int heroId = -1;
  int side = 0;  // enum_Hero_Type
  int wave = 0;  // 0 for the player's heroes
  int maxHp = 0;
  int hpLeft = 0;
  bool alive = false;
  long long damageDone = 0;
  long long damageTaken = 0;
  long long healingDone = 0;
  long long healingReceived = 0;
};

struct SimBattleResult {
  bool started = false;  // false: the battle could not be set up
  // false: the frame limit came first, or the wave clock ended a field that
  // ran on without deciding anything (BattleOutcome::overrun)
  bool finished = false;
  int outcomes = 0;  // outcomes reported (one for a sound battle)
  BattleOutcome outcome;
  int frames = 0;
  double seconds = 0;  // game time from set-up to the decided outcome
  uint64_t stateHash = 0;
  int sceneNodes = 0;               // nodes under the battle's scene when the run stopped
  std::vector<SimUnitStats> units;  // creation order: heroes, then each wave's monsters
};

class BattleSimulator {
 public:
  static constexpr float kDesignWidth = 1024;
  static constexpr float kDesignHeight = 615;

  struct Options {
    int maxFrames = 60 * 60 * 10;  // ten minutes of game time
    bool autoFight = true;
    // When > 0, the state hash is taken after this many frames instead of
    // at the end.
    int hashAtFrame = 0;
    // Frames played on after the outcome, so that a second outcome would
    // be seen (outcomes counts them).
    int framesAfterEnd = 0;
  };

  static SimBattleResult run(int checkPointId, const std::vector<int>& heroIds, long seed);
  static SimBattleResult run(int checkPointId, const std::vector<int>& heroIds, long seed,
                             const Options& options);
  // The determinism hash: FNV-1a over every unit's position, hit points,
  // energy and action state, continued from `hash` (kHashBasis starts one).
  static constexpr uint64_t kHashBasis = 1469598103934665603ull;
  static uint64_t hashUnits(const std::vector<HeroModel*>& units, uint64_t hash = kHashBasis);
  static uint64_t hashUnits(const FightLayer& layer);
};
