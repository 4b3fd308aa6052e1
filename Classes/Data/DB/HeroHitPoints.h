// The hit-point rules the battle and the game server share: a hero's
// maximum hit points from its configuration rows and what each worn piece
// of equipment adds to an attribute. The battle reads the rows through the
// configuration views, the server through its own tables; both add up the
// same numbers in the same order here, so that a unit's maximum is the same
// integer on both sides. Pure functions, any thread.
#pragma once

namespace HeroHitPoints {

// Equipment of colour 1 and above can gain stars; colour 0 cannot.
bool canEquipGainStars(int quality);

// Hit points before equipment: the hero row's health_point, the star's
// strength growth x 18 for every level above 1, and the colour's bonus.
double base(double heroHp, double strongUp, int level, double qualityHp);

// `sum` with one worn piece's `value` of an attribute added: once, and for
// a piece that can gain stars value x (times - 1) more, `times` being the
// add_property_times of its star (0 counts as 1). So an upgraded piece
// counts value x times in all.
double addEquipValue(double sum, double value, int quality, double times);

// The integer maximum of a unit: the truncated total, at least 1.
int maxHp(double total);

}  // namespace HeroHitPoints
