// The packaged layouts of the task, activity, sign-in, mail and chat
// windows load and hold every widget those windows look up, of the kind
// they use it as.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace {

// Two tables drive one test. The first pass loads each layout through LayoutReader and seeks every
// listed name from the root. The second seeks a name from inside one panel. Both hand the widget
// found to isKind, which turns the expected Kind into a dynamic_cast. A missing layout, panel or
// widget ends the test, while a wrong type is recorded and the loops go on. One log capture,
// opened before the first load, spans both passes and is read at the very end.
enum class Kind { Any, Text, Image, List, Scroll, Field };

struct Expect {
  const char* name;
  Kind kind;
};

// The casts also accept subclasses of the class they name. Kind::Any answers true without looking
// at the pointer, even a null one, so callers must rule out null first.
bool isKind(engine::ui::Widget* w, Kind kind) {
  switch (kind) {
    case Kind::Any:
      return true;
    case Kind::Text:
      return dynamic_cast<engine::ui::Text*>(w) != nullptr;
    case Kind::Image:
      return dynamic_cast<engine::ui::ImageView*>(w) != nullptr;
    case Kind::List:
      return dynamic_cast<engine::ui::ListView*>(w) != nullptr;
    case Kind::Scroll:
      return dynamic_cast<engine::ui::ScrollView*>(w) != nullptr;
    case Kind::Field:
      return dynamic_cast<engine::ui::TextField*>(w) != nullptr;
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new Kind gets no case here.
  return false;
}

TEST(RewardScreenLayouts, EveryWidgetTheWindowsLookUpIsThere) {
  struct Layout {
    const char* file;
    // May be empty: login_info.json lists no widgets, so that row checks only that the layout
    // loads.
    std::vector<Expect> widgets;
  };
  // A row marked A proves only that the name exists. Its type is left unchecked.
  const Kind T = Kind::Text, I = Kind::Image, A = Kind::Any;
  // The names are search keys and are spelled as the layouts spell them, "daliy_name_label"
  // included. Tidying a spelling here alone would make the lookup fail.
  const Layout layouts[] = {
      {"task.json", {{"close_button", A}, {"task_ListView", Kind::List}}},
      {"task_alone.json",
       {{"icon_image", I},
        {"task_name_label", T},
        {"pin_over_label", T},
        {"reward_count_label", T},
        {"task_count_label", T},
        {"icon_reward_image", I},
        {"ok_image", A},
        {"image_task_alone", A}}},
      {"task_ok.json", {{"1_panel", A}, {"2_panel", A}, {"ok_button", A}, {"task_name_label", T}}},
      {"daily_activities.json", {{"close_button", A}, {"daily_ListView", Kind::List}}},
      {"daily_activities_alone.json",
       {{"icon_image", I},
        {"daliy_name_label", T},
        {"pin_over_label", T},
        {"1_icon_reward_image", I},
        {"1_reward_count_label", T},
        {"2_icon_reward_image", I},
        {"2_reward_count_label", T},
        {"ok_image", A},
        {"daliy_count_label", T},
        {"Button_10", A},
        {"image_daily_alone", A}}},
      {"login.json",
       {{"closeBtn", A},
        {"info_button", A},
        {"title_label", T},
        {"ScrollView", A},
        {"login_count_label", T}}},
      {"login_day.json",
       {{"login_day_button", A},
        {"vip_show_image", A},
        {"ok_image", A},
        {"item_panel", A},
        {"item_count_label", T}}},
      {"login_reward.json",
       {{"Button_52", A},
        {"panel_1", A},
        {"panel_2", A},
        {"item_image_panel", A},
        {"commonItemImg", A},
        {"vipItemImg", A},
        {"count_label_0", T}}},
      {"login_info.json", {}},
      {"head_info.json",
       {{"touxiang_panel", A},
        {"name_label", T},
        {"info_label", T},
        {"level_label", A},
        {"boss_label", A},
        {"gold_number_label", A},
        {"gold_image", A},
        {"broken_number_label", A},
        {"signString", T}}},
      {"system_mail.json", {{"close_button", A}, {"mail_ScrollView", Kind::Scroll}}},
      {"mail_alone.json",
       {{"icon_panel", A},
        {"name_label", T},
        {"mail_name_label", T},
        {"time_count_label", T},
        {"mail_alone_image", A}}},
      {"system_tc.json",
       {{"title_name_label", T},
        {"info_label", T},
        {"info_2_label", T},
        {"pin_title_label_0", T},
        {"close_button", A},
        {"yes_button", A},
        {"panel_1", A},
        {"panel_2", A},
        {"panel_3", A},
        {"panel_4", A},
        {"panel_5", A}}},
      {"talk.json",
       {{"bg_panel", A},
        {"right_button", A},
        {"Panel_world", A},
        {"Panel_private", A},
        {"button_talk_send", A},
        {"Button_world", A},
        {"Button_private", A},
        {"ScrollView_talk", Kind::Scroll},
        {"ScrollView_talk_private", Kind::Scroll}}},
      {"talk_other.json",
       {{"panel_user_head", A},
        {"Panel_user_icon", A},
        {"Label_user_level", T},
        {"pin_Label_user_talk", T},
        {"pin_Label_me", T},
        {"Label_user_name", T},
        {"Label_talk_time", T},
        {"Label_talk", T}}},
  };
  // Has to exist before the first layout is read, since the check at the end covers what was
  // logged while loading.
  engine::LogCapture log;
  // The tables give bare file names such as task.json, so the search path must be set before any
  // load.
  engine::FileUtils::getInstance()->setSearchPaths({"velto"});
  for (const Layout& l : layouts) {
    engine::ui::Widget* root = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile(l.file);
    // Fatal, because the seeks below start from this root.
    ASSERT_NE(root, nullptr) << l.file;
    for (const Expect& e : l.widgets) {
      engine::ui::Widget* w = engine::ui::Helper::seekWidgetByName(root, e.name);
      // Fatal as well: a null widget would pass as Kind::Any, and the message of the next check
      // calls getDescription on it.
      ASSERT_NE(w, nullptr) << l.file << ": " << e.name;
      // Not fatal, so one run reports all the wrongly typed widgets of a layout.
      EXPECT_TRUE(isKind(w, e.kind)) << l.file << ": " << e.name << " is a " << w->getDescription();
    }
  }
  // the widgets looked up inside one panel, where a name is used twice
  struct Inside {
    const char* file;
    const char* panel;
    const char* name;
    Kind kind;
  };
  // A seek returns a single widget, so a search from the root cannot tell two equal names apart.
  // In login_reward.json, count_label is wanted in both panel_1 and panel_2, and each gets its own
  // row.
  const Inside insides[] = {
      {"task_ok.json", "1_panel", "icon_reward_image", I},
      {"task_ok.json", "2_panel", "reward_count_label", T},
      {"login_reward.json", "panel_1", "count_label", T},
      {"login_reward.json", "panel_2", "count_label", T},
      {"system_tc.json", "panel_3", "count_Label", T},
      {"talk.json", "Panel_world", "TextField_talk", Kind::Field},
      {"talk.json", "Panel_private", "TextField_talk", Kind::Field},
      {"talk.json", "Panel_private", "Label_user_name", T},
  };
  // Each row loads its layout afresh, talk.json three times, so no row depends on the tree of
  // another.
  for (const Inside& in : insides) {
    engine::ui::Widget* root = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile(in.file);
    ASSERT_NE(root, nullptr) << in.file;
    engine::ui::Widget* panel = engine::ui::Helper::seekWidgetByName(root, in.panel);
    ASSERT_NE(panel, nullptr) << in.file << ": " << in.panel;
    // Starting from the panel limits the search to its subtree. Starting from the root, the
    // TextField_talk of one talk panel could answer for the other.
    engine::ui::Widget* w = engine::ui::Helper::seekWidgetByName(panel, in.name);
    ASSERT_NE(w, nullptr) << in.file << ": " << in.panel << "/" << in.name;
    EXPECT_TRUE(isKind(w, in.kind)) << in.file << ": " << in.panel << "/" << in.name;
  }
  // Covers the layouts of both passes at once, so a failure here does not say which layout held
  // the key. The check matches on the log's wording and has to stay in step with it.
  EXPECT_FALSE(log.contains("unknown key")) << "every layout key is one the reader knows";
}

}  // namespace
