/*
 * Builds both kinds of list cell on one base, frameBase, which gives the cell its size, background
 * and tap handling; each initWith then adds the portrait and texts at fixed coordinates. Names and
 * fragment needs come from the tables, level, colour and fight power from the hero pool, fragment
 * counts from the package pool. These values are read once, during init, so a cell does not follow
 * later changes and has to be created again to show them.
 */
#include "View/UI/UIHeroFrame.h"

#include "App/GlobalFunc.h"
#include "Data/DB/HeroDB.h"
#include "Data/DB/HeroMixinDB.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/PackagePool.h"
#include "Sound/SoundManager.h"
#include "View/Widget/TouchHero.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/WidgetKit.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr float kPortrait = 100;
constexpr const char* kFont = UIHelper::kNameFont;

// Background and touch area of a cell.
void frameBase(engine::ui::Widget* cell, const char* background, int heroId,
               const std::function<void(int)>& onTap) {
  // The cell gets its size first because the background below is stretched to the cell's content
  // size.
  widgetkit::resize(cell, engine::Size(UIHeroFrame::kWidth, UIHeroFrame::kHeight));
  auto* bg = widgetkit::image(GlobalFunc::getAutoIconPath(background));
  widgetkit::resize(bg, cell->getContentSize());
  cell->addChild(bg);
  // An empty callback leaves the cell as plain display, with no listener.
  if (!onTap) return;
  cell->setTouchEnabled(true);
  // Inside the list's scroll view: a drag is taken over by the view, only a
  // tap reaches the hero.
  cell->addTouchEventListener([heroId, onTap](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    // Press, move and cancel events are ignored. The listener holds its own copies of the id and
    // the callback, as it runs long after the reference parameter of frameBase is gone.
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    SoundManager::getInstance()->playClickMusic();
    onTap(heroId);
  });
}

engine::ui::Text* addText(engine::Node* parent, const std::string& content, float x, float y, float size,
                          const char* name) {
  auto* label = widgetkit::text(content, kFont, size);
  // With the anchor at the left middle, x is where the text starts, so a longer number grows to
  // the right and keeps its start.
  label->setAnchorPoint(engine::Vec2(0, 0.5f));
  label->setPosition(x, y);
  label->setName(name);
  parent->addChild(label);
  return label;
}

}  // namespace

UIHeroFrame* UIHeroFrame::create(int heroId, TapCallback onTap) {
  return engine::finishCreate(new UIHeroFrame(), &UIHeroFrame::initWith, heroId, std::move(onTap));
}

bool UIHeroFrame::initWith(int heroId, TapCallback onTap) {
  if (!engine::ui::Widget::init()) return false;
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId);
  // Level, colour and fight power come from the pool entry, so a hero that is not owned makes init
  // fail.
  if (hero == nullptr) return false;
  heroId_ = heroId;
  setName("hero_frame_" + std::to_string(heroId));
  frameBase(this, "hero/hero_frame_bg.png", heroId, onTap);

  portrait_ = TouchHero::create(heroId);
  // A cell without a portrait is still usable; getPortrait() then returns null.
  if (portrait_ != nullptr) {
    portrait_->setIconSize(engine::Size(kPortrait, kPortrait));
    portrait_->setPosition(10, 10);
    addChild(portrait_);
  }
  HeroDB view(heroId);
  engine::Node* name =
      UIHelper::createNameText(view.getName(), hero->color, 24, false, engine::Color3B::WHITE);
  name->setPosition(125, 70);
  addChild(name);
  addText(this, widgetkit::format("Lv.%d", hero->level), 125, 40, 20, "level_label");
  addText(this, widgetkit::format("战斗力:%d", hero->fight), 230, 40, 20, "fight_label");
  return true;
}

UIHeroBrokenFrame* UIHeroBrokenFrame::create(int heroId, TapCallback onTap) {
  return engine::finishCreate(new UIHeroBrokenFrame(), &UIHeroBrokenFrame::initWith, heroId,
                              std::move(onTap));
}

bool UIHeroBrokenFrame::initWith(int heroId, TapCallback onTap) {
  if (!engine::ui::Widget::init()) return false;
  heroId_ = heroId;
  setName("hero_broken_frame_" + std::to_string(heroId));
  frameBase(this, "hero/hero_broken_bg.png", heroId, onTap);

  // the summon row (star 0): the fragment and how many it takes
  const HeroMixinDB summon(heroId, 0);
  // The summon row names the fragment item, and that id is what gets counted in the package.
  owned_ = PackagePool::getInstance()->getCount(summon.getHeroBroken());
  needed_ = summon.getCount();

  if (TouchHero* portrait = TouchHero::create(heroId, 1, 0, 0)) {
    portrait->setLvVisible(false);
    portrait->setIconSize(engine::Size(kPortrait, kPortrait));
    portrait->setPosition(10, 10);
    portrait->addGray();
    addChild(portrait);
  }
  HeroDB view(heroId);
  addText(this, view.getName(), 125, 80, 24, "name_label");
  auto* bar = engine::ui::LoadingBar::create(GlobalFunc::getAutoIconPath("hero/broken_bar.png"));
  bar->setAnchorPoint(engine::Vec2(0, 0.5f));
  bar->setPosition(125, 40);
  bar->setName("broken_bar");
  // 12 fragments of 20 needed give 100 * 12 / 20 = 60 percent. A need of 0 gives an empty bar
  // instead of a division by zero.
  bar->setPercent(needed_ > 0 ? 100.f * static_cast<float>(owned_) / static_cast<float>(needed_) : 0.f);
  addChild(bar);
  addText(this, UIHelper::getSlashFormatString(owned_, needed_), 330, 40, 20, "broken_number_label");
  return true;
}
