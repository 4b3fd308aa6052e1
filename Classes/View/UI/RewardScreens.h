// Plugs the task, daily activity, sign-in, mail and chat windows into the
// city's screen table (CityScreens). Called by the shell at launch
// (ShellServices::install). Main thread only.
#pragma once

void installRewardScreens();
