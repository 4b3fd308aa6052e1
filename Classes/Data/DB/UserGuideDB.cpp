/*
 * Reads a step's hero text and extracts hero ids from it.
 */
#include "Data/DB/UserGuideDB.h"

UserGuideDB::UserGuideDB(int id) { lookupRow("id", id); }

std::string UserGuideDB::getHeros(int index) const { return getString(index, "heros"); }

std::vector<int> UserGuideDB::guideHeroIds(const std::string& heros) {
  constexpr int kGroup = 4;
  std::vector<int> ids;
  int digits = 0;
  for (char ch : heros) {
    if (ch < '0' || ch > '9') continue;
    // Only digits advance the count: "1,2,3,4;5" gives ids 1 and 5.
    if (digits % kGroup == 0) ids.push_back(ch - '0');
    ++digits;
  }
  return ids;
}
