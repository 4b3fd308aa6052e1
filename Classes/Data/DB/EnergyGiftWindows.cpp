/*
 * Splits a comma-separated setting into its times, then finds which stretch between them holds the
 * given time.
 */
#include "Data/DB/EnergyGiftWindows.h"

#include "App/Log.h"

namespace EnergyGiftWindows {

bool readTimes(const std::string& setting, Times* times) {
  size_t start = 0;
  for (size_t i = 0; i < times->size(); ++i) {
    const size_t comma = setting.find(',', start);
    (*times)[i] = setting.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const bool last = i + 1 == times->size();
    // times after the fourth are not used
    if ((*times)[i].empty() || (comma == std::string::npos && !last)) {
      Log::autoLog("refresh_energy \"%s\" does not hold four times", setting.c_str());
      return false;
    }
    if (last) break;
    start = comma + 1;
  }
  return true;
}

int windowOf(const std::string& setting, const std::string& now, Times* times) {
  Times t;
  if (!readTimes(setting, &t)) return -1;
  // Copied only after a full parse, because readTimes can fail with its output partly filled.
  if (times != nullptr) *times = t;
  // These are text comparisons, so hours need equal width: "9:00" sorts after "12:00". A now equal
  // to a listed time matches no window.
  if (t[0] < now && now < t[1]) return 0;
  if (t[1] < now && now < t[2]) return 1;
  if (t[2] < now && now < t[3]) return 2;
  if (t[3] < now) return 3;
  return -1;
}

}  // namespace EnergyGiftWindows
