// Plugs the hero list, crafting and the equipment star screen into the
// city's screen table (CityScreens), and the hero experience window into the
// bag's use button. Called by the shell at launch (ShellServices::install).
// Main thread only.
#pragma once

void installHeroScreens();
