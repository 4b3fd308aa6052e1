// Draw results: item type, id and count; and the draw rules the client's
// draw hall and the game server must count alike (the ten-draw price, the
// free draw's cool-down).
#pragma once

#include <cstdint>

#include "Data/DB/BaseDB.h"

class LuckDrawDb : public BaseDB {
 public:
  LuckDrawDb() = default;
  explicit LuckDrawDb(int id);

  std::string getDBName() const override { return "luck_draw"; }

  int getItemType(int index = -1) const;
  int getItemID(int index = -1) const;
  int getItemCount(int index = -1) const;

  // Ten draws cost this many single draws: the integer part of
  // ten_draw_discount x 10 (0.85 gives 8), never below 0. The decimal
  // factor is read as written, so 0.7 gives 7 although 0.7 x 10 falls just
  // short of 7 in binary.
  static int tenDrawMultiplier(double discount);
  // Seconds of a free draw's cool-down still ahead, `since` seconds after
  // the last free draw. The second of the draw itself counts as elapsed, so
  // the draw is free one second before `coolDown` has fully passed; it is
  // free when this is 0 or less.
  static int64_t freeDrawRemaining(int coolDown, int64_t since);
};
