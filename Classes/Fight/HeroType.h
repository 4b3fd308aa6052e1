// Side of a battle unit. A plain int enumeration: the values travel through
// the delegates and the controllers compare them with integers.
#pragma once

enum enum_Hero_Type {
  kHeroTypeHero = 0,     // the player's hero
  kHeroTypeMonster = 1,  // campaign monster
  kHeroTypeEnermy = 2,   // a rival player's hero (arena, expedition)
};
