#include "Data/DB/HeroHitPoints.h"

#include "Data/DB/ConfigNumber.h"

namespace HeroHitPoints {

bool canEquipGainStars(int quality) { return quality >= 1; }

double base(double heroHp, double strongUp, int level, double qualityHp) {
  // HP grows with the strength growth, not with the strength value.
  return heroHp + strongUp * (level - 1) * 18 + qualityHp;
}

double addEquipValue(double sum, double value, int quality, double times) {
  sum += value;
  if (canEquipGainStars(quality)) sum += value * ((times == 0 ? 1 : times) - 1);
  return sum;
}

int maxHp(double total) {
  const int hp = Utils::saturatingInt(total);
  return hp < 1 ? 1 : hp;
}

}  // namespace HeroHitPoints
