#include "Logic/EquipStarProjection.h"

#include <algorithm>

namespace {

long long perPoint(const EquipStarRow& row) { return row.needPoints > 0 ? row.gold / row.needPoints : 0; }

// A row the walk can follow: it leads to a higher star and needs points.
bool leadsUp(const EquipStarRow& row, int star) { return row.nextStar > star && row.needPoints > 0; }

}  // namespace

float EquipStarProjection::percent() const {
  if (needed <= 0) return 100.f;
  const float p = static_cast<float>(points) * 100.f / static_cast<float>(needed);
  return std::clamp(p, 0.f, 100.f);
}

EquipStarProjection projectEquipStar(const EquipStarRows& rows, int startStar, int startPoints,
                                     long long addedPoints) {
  EquipStarProjection p;
  p.startStar = startStar;
  p.startPoints = std::max(0, startPoints);
  p.star = startStar;
  p.points = p.startPoints;
  const EquipStarRow start = rows(startStar);
  if (!leadsUp(start, startStar)) {
    // at the top already: the row below gives the full bar
    const EquipStarRow below = startStar > 0 ? rows(startStar - 1) : EquipStarRow();
    p.atMax = true;
    p.needed = std::max(0, below.needPoints);
    p.nextStar = below.nextStar > 0 ? below.nextStar : startStar;
    p.points = p.needed;
    p.surplus = std::max(0LL, addedPoints);
    return p;
  }
  p.needed = start.needPoints;
  p.nextStar = start.nextStar;
  EquipStarRow row = start;
  long long passedGold = 0, passedDiamond = 0;
  long long left = std::max(0LL, addedPoints);
  // Each pass raises one star; content with more stars than this is broken.
  for (int guard = 0; guard < 1000; ++guard) {
    const long long take = std::min<long long>(left, std::max(0, p.needed - p.points));
    p.points += static_cast<int>(take);
    left -= take;
    if (p.points < p.needed) break;
    const EquipStarRow next = rows(p.nextStar);
    if (!leadsUp(next, p.nextStar)) {
      // the next star is the top: stay below it with a full bar
      p.atMax = true;
      p.points = p.needed;
      p.surplus = left;
      break;
    }
    passedGold += row.gold;
    passedDiamond += row.diamond;
    p.star = p.nextStar;
    p.points = 0;
    p.needed = next.needPoints;
    p.nextStar = next.nextStar;
    row = next;
    if (left == 0) break;
  }
  const long long gold = p.points * perPoint(row) - p.startPoints * perPoint(start) + passedGold;
  p.gold = std::max(0LL, gold);
  p.diamond = row.diamond + passedDiamond;
  return p;
}
