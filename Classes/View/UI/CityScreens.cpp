#include "View/UI/CityScreens.h"

CityScreens& cityScreens() {
  static CityScreens screens;
  return screens;
}
