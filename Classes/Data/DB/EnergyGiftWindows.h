// The energy-gift windows of the day, from game_config "refresh_energy": four
// ascending times T0..T3 ("hh:mm:ss", two digits each), compared as texts.
// The windows are T0-T1, T1-T2, T2-T3 and T3 to the end of the day; a time
// before T0 or exactly on a boundary lies in none, so no gift is ready then.
// The client's daily activity cell and the server's gift rule both read
// them here, so they agree on when a gift may be taken. Stateless; any
// thread.
#pragma once

#include <array>
#include <string>

namespace EnergyGiftWindows {

// Where the last window ends.
constexpr const char* kEndOfDay = "23:59:59";

using Times = std::array<std::string, 4>;

// The first four times of `setting`; false (logged) when it holds fewer.
bool readTimes(const std::string& setting, Times* times);
// 0..3, the window holding `now` ("hh:mm:ss"), or -1: before T0, on a
// boundary, or a setting without four times. `times` receives the setting's
// times when given.
int windowOf(const std::string& setting, const std::string& now, Times* times = nullptr);

}  // namespace EnergyGiftWindows
