// Plugs the draw hall, the city and VIP stores, the bag and the gold
// exchange into the city's screen table (CityScreens). Called by the shell
// at launch (ShellServices::install). Main thread only.
#pragma once

void installShopScreens();
