// The expedition's facts that the client and the reference game server
// share: fifteen stages, teams of at most five, what a carried hit point
// value means (-1: not fought in this expedition yet; below 1 otherwise:
// fallen for the rest of it) and when a fought stage counts as beaten.
// Header-only; any thread.
#pragma once

namespace ExpeditionRules {

constexpr int kStages = 15;
constexpr int kMaxTeam = 5;
constexpr int kNotFought = -1;
constexpr int kMaxEnergy = 1000;

constexpr bool isFallen(int carriedHp) { return carriedHp != kNotFought && carriedHp < 1; }

// A fought stage is beaten when every one of its heroes is at 0 hit points;
// one without heroes counts as beaten. `hps` is any range of ints.
template <typename Range>
bool isBeaten(const Range& hps) {
  for (int hp : hps) {
    if (hp != 0) return false;
  }
  return true;
}

}  // namespace ExpeditionRules
