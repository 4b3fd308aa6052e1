#include "View/Widget/InfoFrame.h"

#include <cstdio>

#include "App/Log.h"
#include "Data/DB/EquipDB.h"
#include "Data/DB/HeroDB.h"
#include "Data/DB/ItemDB.h"
#include "Data/Pool/PackagePool.h"
#include "View/Widget/TouchHero.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/WidgetKit.h"

namespace {

std::string formatInt(const char* format, int value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

void showPart(engine::ui::Widget* w, bool visible) {
  if (w != nullptr) w->setVisible(visible);
}

// The picture fills the portrait panel.
void putInPanel(engine::ui::Widget* panel, engine::ui::Widget* picture) {
  if (panel == nullptr || picture == nullptr) return;
  panel->addChild(picture);
}

}  // namespace

bool InfoFrame::initLayout() {
  if (!engine::ui::Widget::init()) return false;
  layout_ = widgetkit::load("head_info.json");
  if (layout_ == nullptr) return false;
  addChild(layout_);
  widgetkit::resize(this, layout_->getContentSize());
  setAnchorPoint(engine::Vec2(0.5f, 0));
  return true;
}

engine::ui::Widget* InfoFrame::getPart(const std::string& name) const {
  return widgetkit::find(layout_, name, "InfoFrame");
}

InfoFrame* InfoFrame::createHero(int heroId, int level, int star, int colour, bool isBoss) {
  InfoFrame* frame = engine::finishCreate(new InfoFrame(), &InfoFrame::initLayout);
  if (!frame) return nullptr;
  frame->id_ = heroId;
  frame->level_ = level;
  frame->star_ = star;
  frame->colour_ = colour;

  engine::ui::Widget* panel = frame->getPart("touxiang_panel");
  if (TouchHero* hero = TouchHero::create(heroId, level, star, colour)) {
    hero->setStarVisible(false);
    hero->setLvVisible(false);
    if (panel != nullptr) hero->setIconSize(panel->getContentSize());
    putInPanel(panel, hero);
  }
  HeroDB row(heroId);
  frame->setName(row.getName(), colour);
  widgetkit::setText(frame->getPart("info_label"), row.getDescription());
  widgetkit::setText(frame->getPart("level_label"), formatInt("LV.%d", level));
  showPart(frame->getPart("boss_label"), isBoss);
  showPart(frame->getPart("gold_number_label"), false);
  showPart(frame->getPart("gold_image"), false);
  return frame;
}

InfoFrame* InfoFrame::createItemOrEquip(int id, int, bool isEquip) {
  InfoFrame* frame = engine::finishCreate(new InfoFrame(), &InfoFrame::initLayout);
  if (!frame) return nullptr;
  frame->id_ = id;

  engine::ui::Widget* panel = frame->getPart("touxiang_panel");
  TouchIcon* icon = isEquip ? TouchIcon::createEquip(id) : TouchIcon::createItem(id);
  if (icon != nullptr) {
    if (panel != nullptr) icon->setIconSize(panel->getContentSize());
    putInPanel(panel, icon);
  }
  int owned = PackagePool::getInstance()->getCount(id);
  if (isEquip) {
    EquipDB row(id);
    frame->setName(row.getName(), 0);
    widgetkit::setText(frame->getPart("info_label"), row.getDescription());
    widgetkit::setText(frame->getPart("level_label"), formatInt("需求等级:%d", row.getLimitLv()));
    widgetkit::setText(frame->getPart("gold_number_label"), std::to_string(row.getPrice()));
  } else {
    ItemDB row(id);
    frame->setName(row.getName(), 0);
    widgetkit::setText(frame->getPart("info_label"), row.getDescription());
    showPart(frame->getPart("level_label"), false);
    widgetkit::setText(frame->getPart("gold_number_label"), std::to_string(row.getPrice()));
  }
  widgetkit::setText(frame->getPart("broken_number_label"), formatInt("拥有数量:%d", owned));
  showPart(frame->getPart("boss_label"), false);
  return frame;
}

void InfoFrame::setName(const std::string& name, int plus) {
  engine::ui::Widget* label = getPart("name_label");
  if (label == nullptr) return;
  auto* text = dynamic_cast<engine::ui::Text*>(label);
  float fontSize = text != nullptr ? text->getFontSize() : 24;
  widgetkit::setText(label, "");
  label->removeAllChildren();
  label->addChild(UIHelper::createNameText(name, plus, static_cast<int>(fontSize), false,
                                           engine::Color3B(255, 255, 255)));
}
