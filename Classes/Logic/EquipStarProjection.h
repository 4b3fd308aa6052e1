// Where upgrade points take a worn equipment: the star and points reached
// from a start, the points held back at the top star, and what the gold
// upgrade and the diamond upgrade cost. The equipment star screen shows it
// and the reference server charges it, so both read the same rule. Pure:
// the star rows come from the caller (the client's EquipmentUpDB, the
// server's configuration reader). Any thread.
#pragma once

#include <functional>

// The direct upgrade with diamonds is offered from this VIP level.
constexpr int kDiamondUpgradeVipLevel = 4;

// One equipment_up row; a missing row reads as all zeros.
struct EquipStarRow {
  int nextStar = 0;    // next_star: 0 at the top star
  int needPoints = 0;  // next_star_remaining: points from this star to the next
  int gold = 0;        // gold of the whole step from this star to the next
  int diamond = 0;     // diamonds of the direct step to the next star
};
using EquipStarRows = std::function<EquipStarRow(int star)>;

struct EquipStarProjection {
  int startStar = 0;
  int startPoints = 0;
  // The working star and its points. At the top the star stays the last one
  // below it with a full bar (points == needed), so the bar still shows.
  int star = 0;
  int points = 0;
  int needed = 0;    // points the working star needs (0 when unknown)
  int nextStar = 0;  // the star above the working one
  // The top star is reached: nothing more can be added.
  bool atMax = false;
  // Points of the added material beyond the top, not used.
  long long surplus = 0;
  // Gold of the added points: the points in the working star at its
  // per-point price, less the starting points at theirs, plus the whole gold
  // of every star passed. The per-point price is gold / needed (integer).
  long long gold = 0;
  // Diamonds to raise from the starting star to the star above the working
  // one (the working star's diamond plus those of every star passed).
  long long diamond = 0;

  // The star the piece ends at after the upgrade, and its kept points.
  int finalStar() const { return atMax ? nextStar : star; }
  int finalPoints() const { return atMax ? 0 : points; }
  // The bar: points / needed in percent, capped at 100; a full bar when
  // nothing is needed.
  float percent() const;
  // Nothing added since the start.
  bool atStart() const { return star == startStar && points == startPoints && !atMax; }
};

// The projection of adding `addedPoints` to a piece at `startStar` with
// `startPoints`. An equipment already at the top (its row's next star is 0)
// starts in the top state: the row below supplies the needed points and
// the next star, the bar is full and everything added is surplus. Rows that
// cannot be followed (no points needed, a next star not above the current
// one) count as the top, so bad content never loops or divides by zero.
EquipStarProjection projectEquipStar(const EquipStarRows& rows, int startStar, int startPoints,
                                     long long addedPoints);
