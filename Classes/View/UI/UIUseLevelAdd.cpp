#include "View/UI/UIUseLevelAdd.h"

#include <string>

#include "Data/DB/UserLvDB.h"
#include "Data/Pool/UserPool.h"
#include "Sound/SoundManager.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/WidgetKit.h"

namespace {
constexpr const char* kLayout = "user_level_add.json";
}

UIUseLevelAdd* UIUseLevelAdd::create(int oldLevel, int newLevel) {
  auto* window = new UIUseLevelAdd();
  window->oldLevel_ = oldLevel;
  window->newLevel_ = newLevel;
  return engine::finishCreate(window, &UIUseLevelAdd::init);
}

int UIUseLevelAdd::energyBefore(int energyNow, int oldLevel, int newLevel) {
  long long energy = energyNow;
  for (int level = oldLevel + 1; level <= newLevel; ++level) {
    const UserLvDB row(level);
    if (row.isEmpty()) break;  // past the last level: nothing more was granted
    energy -= row.getAddEnergy();
  }
  return energy < 0 ? 0 : static_cast<int>(energy);
}

bool UIUseLevelAdd::init() {
  if (!engine::ui::Widget::init()) return false;
  setName("UIUseLevelAdd");
  Widget* root = widgetkit::loadInto(this, kLayout);
  if (root == nullptr) return false;
  const UserLvDB before(oldLevel_);
  const UserLvDB after(newLevel_);
  const int energy = UserPool::getInstance()->energy;
  auto set = [root](const char* name, const std::string& text) {
    widgetkit::setText(widgetkit::find(root, name, "UIUseLevelAdd"), text);
  };
  set("old_level_label", std::to_string(oldLevel_));
  set("new_level_label", std::to_string(newLevel_));
  set("old_energy_label", std::to_string(energyBefore(energy, oldLevel_, newLevel_)));
  set("new_energy_label", std::to_string(energy));
  set("old_energy_limit_label", std::to_string(before.getEnergyLmt()));
  set("new_energy_limit_label", std::to_string(after.getEnergyLmt()));
  set("old_hero_level_label", std::to_string(before.getHeroLevel()));
  set("new_hero_level_label", std::to_string(after.getHeroLevel()));
  // data texts, shown as they are
  set("info_1", after.getInfo1());
  set("info_2", after.getInfo2());
  if (Widget* close = widgetkit::find(root, "close_button", "UIUseLevelAdd")) {
    close->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
      if (type != TouchEventType::ENDED) return;
      SoundManager::getInstance()->playCancleMusic();
      UIHelper::removeMaskFromUI(this);
    });
  }
  return true;
}
