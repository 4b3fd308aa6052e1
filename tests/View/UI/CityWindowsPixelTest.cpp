// The windows a player opens from the city, drawn off screen by the SDL
// backend for a logged-in player against the reference game server: each is
// opened through the city's own openers and placed as the city places it,
// then drawn. The city's top bar and the side menu's pull button stay on top
// of every window, so no button or text of a window may lie under them, and
// no text may run past the edge of the frame. With VELTO_SCREENSHOT_DIR set
// every window is also written there as a PNG (docs/screens/ is made so).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "App/GameLayer.h"
#include "Net/NetSocket/NetManager.h"
#include "View/UI/CityScreens.h"
#include "View/UI/UIBattleInfo.h"
#include "View/UI/UIHeroMain.h"
#include "View/UI/UIHeroResults.h"
#include "View/Widget/UIManager.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "support/game/ScreenSession.h"
#include "support/render/OffscreenFrame.h"

namespace {

using engine::Rect;
using engine::Vec2;
using rendertest::keep;

enum class Placed { Pushed, Replacing, OnMask, ShowsItself };

struct Window {
  const char* file;  // the PNG's name
  Placed placed;
  int z;
  std::function<engine::Node*()> make;  // null for windows that show themselves
  std::function<void()> open;
};

// The sample content's new player owns hero 6.
constexpr int kHero = 6;

void tapOnScreen(const std::string& name) {
  EXPECT_TRUE(ScreenSession::tapIn(engine::Director::getInstance()->getRunningScene(), name)) << name;
}

// The hero's detail, then a tap on `button` of it when one is named.
void openHero(const std::string& button = "") {
  UIHeroMain* main = UIHeroMain::create(kHero);
  ASSERT_NE(main, nullptr);
  main->showSelf();
  ScreenSession::frames(5);
  if (!button.empty()) EXPECT_TRUE(ScreenSession::tapIn(main, button)) << button;
}

// The windows as the city opens them: its buildings, its side menu, the
// head info and the chat.
std::vector<Window> cityWindows() {
  CityScreens& s = cityScreens();
  return {
      {"battle_map.png", Placed::Pushed, 1, s.battleMap, {}},
      {"hard_battle_map.png", Placed::Pushed, 1, s.hardBattleMap, {}},
      {"caverns_of_time.png", Placed::Pushed, 1, s.cavernsOfTime, {}},
      {"city_store.png", Placed::Pushed, 1, [] { return cityScreens().cityStore(false); }, {}},
      {"hero_trial.png", Placed::Pushed, 1, s.heroTrial, {}},
      {"arena.png", Placed::Pushed, 1, s.pvp, {}},
      {"equipment_star.png", Placed::Pushed, 999, s.eqLevelUp, {}},
      {"rankings.png", Placed::Pushed, 999, s.rank, {}},
      {"vip_store.png", Placed::Pushed, 1, s.vipStore, {}},
      {"mail.png", Placed::OnMask, 999, s.email, {}},
      {"draw_hall.png", Placed::Pushed, 1, s.luckDraw, {}},
      {"expedition.png", Placed::Pushed, 1, s.pve, {}},
      {"hero_list.png", Placed::Replacing, 1, s.hero, {}},
      {"bag.png", Placed::Replacing, 1, s.bag, {}},
      {"crafting.png", Placed::Replacing, 1, s.combine, {}},
      {"sign_in.png", Placed::OnMask, 999, s.signIn, {}},
      {"tasks.png", Placed::ShowsItself, 0, {}, s.openTask},
      {"activities.png", Placed::ShowsItself, 0, {}, s.openActivity},
      // the player window and the chat as the city's head info and pull handle open them
      {"player_window.png", Placed::ShowsItself, 0, {}, [] { tapOnScreen("touch_panel"); }},
      {"chat.png", Placed::ShowsItself, 0, {}, [] { tapOnScreen("right_button"); }},
      // a hero's detail as the hero list opens it, and its parts by their buttons
      {"hero_detail.png", Placed::ShowsItself, 0, {}, [] { openHero(); }},
      {"hero_skills.png", Placed::ShowsItself, 0, {}, [] { openHero("skill_button"); }},
      {"hero_card.png", Placed::ShowsItself, 0, {}, [] { openHero("picture_button"); }},
      {"hero_fragment_sources.png", Placed::ShowsItself, 0, {}, [] { openHero("add_star_button"); }},
      {"hero_star_result.png",
       Placed::ShowsItself,
       0,
       {},
       [] {
         if (UIHeroUpStar* result = UIHeroUpStar::create(kHero)) result->showSelf();
       }},
      // the check point window as the campaign map pushes it
      {"check_point.png",
       Placed::ShowsItself,
       0,
       {},
       [] {
         if (UIBattleInfo* info = UIBattleInfo::create(1001)) UIManager::getInstance()->pushUI(info);
       }},
  };
}

// The rectangle `node` covers on the screen (design units, y up).
Rect worldRect(const engine::Node* node) {
  return node->getNodeToWorldTransform().applyToRect(Rect(Vec2::ZERO, node->getContentSize()));
}

// The part of the node's rectangle its clipping containers (scroll views)
// let through; empty when none.
Rect clippedRect(const engine::Node* node) {
  Rect r = worldRect(node);
  for (const engine::Node* n = node->getParent(); n != nullptr; n = n->getParent()) {
    auto* layout = dynamic_cast<const engine::ui::Layout*>(n);
    if (layout == nullptr || !layout->isClippingEnabled()) continue;
    const Rect c = worldRect(n);
    const float x0 = std::max(r.getMinX(), c.getMinX()), x1 = std::min(r.getMaxX(), c.getMaxX());
    const float y0 = std::max(r.getMinY(), c.getMinY()), y1 = std::min(r.getMaxY(), c.getMaxY());
    if (x1 <= x0 || y1 <= y0) return Rect();
    r = Rect(x0, y0, x1 - x0, y1 - y0);
  }
  return r;
}

bool shownOnScreen(const engine::Node* node) {
  for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

// The part of `a` inside `b` is more than a sliver.
bool overlaps(const Rect& a, const Rect& b) {
  const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
  const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
  return w > 2.f && h > 2.f;
}

// What a player sees of the widget: a button to tap or a text to read.
bool seen(const engine::Node* node) {
  if (auto* text = dynamic_cast<const engine::ui::Text*>(node)) return !text->getString().empty();
  auto* widget = dynamic_cast<const engine::ui::Widget*>(node);
  return widget != nullptr && widget->isTouchEnabled() && dynamic_cast<const engine::ui::Button*>(node);
}

// The window `node` belongs to: its ancestor right below the city's layer
// (texts of two windows stacked on each other may overlap).
const engine::Node* windowOf(const engine::Node* node) {
  const engine::Node* layer = GameLayer::getInstance();
  for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
    if (n->getParent() == layer || n->getParent() == nullptr) return n;
  }
  return nullptr;
}

// The top bar and the side menu themselves.
bool partOfTheBars(const engine::Node* node) {
  for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
    if (n->getName() == "city_top_root" || n->getName() == "city_right_root") return true;
  }
  return false;
}

std::string nameOf(const engine::Node* node) {
  std::string path;
  for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
    if (!n->getName().empty()) path = n->getName() + (path.empty() ? "" : "/" + path);
  }
  return path;
}

void collect(engine::Node* node, std::vector<engine::Node*>* out) {
  if (!node->isVisible()) return;
  out->push_back(node);
  for (engine::Node* child : node->getChildren()) collect(child, out);
}

class CityWindowsPixel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame.ok()) << frame.error();
    session.edit([](Json::Value& s) {
      s["guide_complete_stage"] = 9;
      s["user_level"] = 30;  // every building open
    });
    ASSERT_TRUE(session.login());
    ScreenSession::frames(2);
  }
  // The widgets the city keeps above every window.
  std::vector<std::pair<std::string, Rect>> keptOnTop() {
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    std::vector<std::pair<std::string, Rect>> out;
    for (const char* name : {"top_bg_image", "right_button_down"}) {
      engine::ui::Widget* w = ScreenSession::find(scene, name);
      if (w != nullptr && shownOnScreen(w)) out.emplace_back(name, worldRect(w));
    }
    return out;
  }

  // No button or text of `nodes` (other than the bars' own) lies under the
  // bars, and no text runs off the screen.
  void expectClearOfTheCitysBars(const std::vector<engine::Node*>& nodes) {
    const auto onTop = keptOnTop();
    std::vector<std::pair<engine::Node*, Rect>> texts;
    for (engine::Node* node : nodes) {
      if (!seen(node) || partOfTheBars(node)) continue;
      const Rect r = clippedRect(node);
      if (r.size.width <= 0.f || r.size.height <= 0.f) continue;  // scrolled out of sight
      for (const auto& kept : onTop) {
        EXPECT_FALSE(overlaps(r, kept.second)) << nameOf(node) << " lies under the city's " << kept.first;
      }
      if (dynamic_cast<engine::ui::Text*>(node)) {
        EXPECT_TRUE(r.getMinX() >= -1 && r.getMaxX() <= 1025 && r.getMinY() >= -1 && r.getMaxY() <= 616)
            << nameOf(node) << " runs off the screen";
        texts.emplace_back(node, r);
      }
    }
    // texts do not run into each other
    for (size_t i = 0; i < texts.size(); ++i) {
      for (size_t j = i + 1; j < texts.size(); ++j) {
        if (windowOf(texts[i].first) != windowOf(texts[j].first)) continue;
        EXPECT_FALSE(overlaps(texts[i].second, texts[j].second))
            << nameOf(texts[i].first) << " runs into " << nameOf(texts[j].first);
      }
    }
  }

  ScreenSession session;
  rendertest::OffscreenFrame frame{1024, 615, rendertest::OffscreenFrame::KeepDirector{}};
};

TEST_F(CityWindowsPixel, EveryWindowLeavesTheTopBarAndThePullButtonTheirRoomAndKeepsItsTextsOnScreen) {
  ASSERT_EQ(keptOnTop().size(), 2u) << "the city shows its top bar and the side menu's pull button";
  keep(frame.draw(2), "city.png");
  engine::Node* scene = engine::Director::getInstance()->getRunningScene();
  {
    SCOPED_TRACE("the city");
    std::vector<engine::Node*> city;
    collect(scene, &city);
    expectClearOfTheCitysBars(city);
  }
  for (const Window& w : cityWindows()) {
    SCOPED_TRACE(w.file);
    std::vector<engine::Node*> before;
    collect(scene, &before);
    std::vector<Rect> placed;
    for (engine::Node* node : before) placed.push_back(worldRect(node));
    const std::vector<engine::Node*> layers = GameLayer::getInstance()->getChildren();
    UIManager* windows = UIManager::getInstance();
    engine::Node* window = nullptr;
    if (w.placed == Placed::ShowsItself) {
      ASSERT_TRUE(w.open);
      w.open();
    } else {
      ASSERT_TRUE(w.make);
      window = w.make();
      ASSERT_NE(window, nullptr);
      if (w.placed == Placed::OnMask) {
        windows->showUIWithMask(window, w.z, false);
      } else {
        windows->pushUI(window, w.z, w.placed == Placed::Replacing);
      }
    }
    // its first replies and opening actions
    ScreenSession::frames(2);
    EXPECT_TRUE(ScreenSession::waitFor([] {
      return !NetManager::getInstance()->isRequestInFlight() &&
             NetManager::getInstance()->queuedRequestCount() == 0;
    }));
    ScreenSession::frames(40);
    keep(frame.draw(1), w.file);

    std::vector<engine::Node*> after;
    collect(scene, &after);
    std::vector<engine::Node*> opened;
    for (engine::Node* node : after) {
      auto was = std::find(before.begin(), before.end(), node);
      if (was == before.end() || !placed[static_cast<size_t>(was - before.begin())].equals(worldRect(node)))
        opened.push_back(node);
    }
    expectClearOfTheCitysBars(opened);
    // back to the city for the next one
    if (std::string(w.file) == "chat.png") tapOnScreen("right_button");
    windows->goMainLayer();
    std::vector<engine::Node*> left;
    for (engine::Node* child : GameLayer::getInstance()->getChildren()) {
      if (std::find(layers.begin(), layers.end(), child) == layers.end()) left.push_back(child);
    }
    for (engine::Node* child : left) child->removeFromParent();
    ScreenSession::frames(2);
  }
}

}  // namespace
