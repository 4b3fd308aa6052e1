/*
 * Feeds layout JSON to the parser and checks the widget tree it returns, or the error text it
 * hands back with a null result. A fixture file covers reading and defaults; short inline texts
 * cover malformed input, image insets and limits on nesting. An unknown key is the mild case: it
 * is logged and the widget is kept. The parser works on text and a file name that serves its
 * messages, so most tests need no file.
 */
#include <gtest/gtest.h>

#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LayoutData.h"
#include "support/TestEnv.h"

namespace {

using engine::ui::LayoutData;
using engine::ui::parseLayout;
using engine::ui::WidgetData;
using engine::ui::WidgetType;

// Depth first, the widget itself before its children, so the first match in file order wins; null
// when there is none. The result points into the tree, so the layout must outlive it. Item models
// are not searched, since they are not among the children.
const WidgetData* find(const WidgetData& w, const std::string& name) {
  if (w.name == name) return &w;
  for (const auto& c : w.children) {
    if (const WidgetData* f = find(c, name)) return f;
  }
  return nullptr;
}

// The checks in here record a failure without stopping. A missing fixture becomes empty text,
// which the parser refuses, so the caller gets null and has to assert on it.
std::shared_ptr<const LayoutData> parseFixture() {
  auto text = engine::FileUtils::readFile(testenv::sourceDir() + "/tests/fixtures/engine/ui/window.json");
  EXPECT_TRUE(text.has_value());
  std::string error;
  auto layout = parseLayout(text.value_or(""), "window.json", &error);
  EXPECT_TRUE(layout) << error;
  return layout;
}

TEST(LayoutParser, ReadsTheWidgetTreeWithTypeDefaults) {
  auto layout = parseFixture();
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->designWidth, 1024);
  const WidgetData& root = layout->root;
  EXPECT_EQ(root.type, WidgetType::Layout);
  // Counts direct children only; deeper widgets such as those on pages are reached through find.
  EXPECT_EQ(root.children.size(), 9u);

  const WidgetData* top = find(root, "top_panel");
  ASSERT_TRUE(top);
  ASSERT_TRUE(top->backgroundColor.has_value());
  EXPECT_EQ(top->backgroundColor->g, 30);
  EXPECT_EQ(top->backgroundOpacity, 200);
  EXPECT_EQ(top->zOrder, 2);
  EXPECT_EQ(top->anchorX, 0);  // containers sit on their corner

  const WidgetData* close = find(root, "close_button");
  ASSERT_TRUE(close);
  EXPECT_EQ(close->type, WidgetType::Button);
  EXPECT_EQ(close->tag, 7);
  // Unlike the panel above, a button is placed by its centre.
  EXPECT_EQ(close->anchorX, 0.5f);
  EXPECT_TRUE(close->touchEnabled);
  EXPECT_EQ(close->title, "关闭");
  EXPECT_EQ(close->pressedImage, "common/close_down.png");

  const WidgetData* title = find(root, "title_label");
  ASSERT_TRUE(title);
  EXPECT_FALSE(title->touchEnabled);
  EXPECT_EQ(title->text, "选择服务器");
  EXPECT_EQ(title->hAlign, engine::ui::TextHAlign::Center);
  EXPECT_EQ(title->color.r, 255);

  const WidgetData* list = find(root, "server_list");
  // The model for list items hangs on its own pointer beside the children, so it is checked for
  // null before use.
  ASSERT_TRUE(list && list->itemModel);
  EXPECT_EQ(list->itemModel->name, "server_button");
  EXPECT_EQ(list->itemMargin, 10);
  EXPECT_TRUE(list->clipping);

  const WidgetData* bar = find(root, "ProgressBar");
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->percent, 35);
  EXPECT_EQ(bar->barDirection, engine::ui::BarDirection::Right);

  const WidgetData* pw = find(root, "password_input");
  ASSERT_TRUE(pw);
  EXPECT_TRUE(pw->passwordEnabled);
  EXPECT_EQ(find(root, "name_input")->maxLength, 6);
  EXPECT_FALSE(find(root, "hidden_image")->visible);
  EXPECT_TRUE(find(root, "page_1_item"));
  EXPECT_EQ(find(root, "scroll")->innerHeight, 400);
}

TEST(LayoutParser, RejectsMalformedFilesWithTheWidgetPath) {
  struct Case {
    const char* text;
    // A piece of the expected message, not all of it. Where the place matters the piece includes
    // the path, such as root/children[0] with the widget's name after it.
    const char* fragment;
  } cases[] = {
      {"", "not valid JSON"},
      {"{\"root\": {\"type\": \"Layout\",}", "not valid JSON"},
      {"[1, 2]", "top level must be a JSON object"},
      {"{}", "missing \"root\""},
      {"{\"version\": 2, \"root\": {\"type\": \"Layout\"}}", "\"version\" must be an integer in 1..1"},
      {"{\"root\": {\"name\": \"a\"}}", "root: missing \"type\""},
      {"{\"root\": {\"type\": \"Sprite3D\"}}", "unknown widget type \"Sprite3D\""},
      {"{\"root\": {\"type\": \"Layout\", \"children\": [{\"type\": \"Text\", \"name\": \"t\", \"x\": "
       "\"10\"}]}}",
       "root/children[0] (\"t\"): \"x\" must be a finite number"},
      {"{\"root\": {\"type\": \"Layout\", \"children\": {}}}", "\"children\" must be an array"},
      {"{\"root\": {\"type\": \"Layout\", \"children\": [3]}}",
       "root/children[0]: a widget must be a JSON object"},
      {"{\"root\": {\"type\": \"Text\", \"color\": [256, 0, 0]}}", "\"color\" must be [r, g, b]"},
      {"{\"root\": {\"type\": \"Text\", \"fontSize\": 0}}", "\"fontSize\" must be above 0"},
      {"{\"root\": {\"type\": \"LoadingBar\", \"percent\": 120}}", "\"percent\" must be a number in 0..100"},
      {"{\"root\": {\"type\": \"LoadingBar\", \"direction\": \"up\"}}", "\"direction\" must be one of"},
      {"{\"root\": {\"type\": \"Widget\", \"size\": [10]}}",
       "\"size\" must be an array of two finite numbers"},
      {"{\"root\": {\"type\": \"Widget\", \"size\": [-1, 4]}}", "a size cannot be negative"},
      {"{\"root\": {\"type\": \"Widget\", \"visible\": 1}}", "\"visible\" must be true or false"},
      {"{\"root\": {\"type\": \"Widget\", \"tag\": 1.5}}",
       "\"tag\" must be an integer in -2147483648..2147483647"},
      {"{\"root\": {\"type\": \"Widget\", \"name\": \"a\", \"name\": \"b\"}}", "not valid JSON"},
      {"{\"root\": {\"type\": \"ListView\", \"itemModel\": {\"type\": \"Nope\"}}}",
       "root/itemModel: unknown"},
      {"{\"root\": {\"type\": \"ImageView\", \"capInsets\": [1, 2, 3]}}", "\"capInsets\" must be [x, y"},
      {"{\"root\": {\"type\": \"Button\", \"capInsets\": [1, -2, 3, 4]}}", "none negative"},
      {"{\"root\": {\"type\": \"ImageView\", \"scale9\": \"yes\"}}", "\"scale9\" must be true or false"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parseLayout(c.text, "bad.json", &error)) << c.text;
    // The name passed in must appear in the message, so that a log line tells which layout is at
    // fault.
    EXPECT_NE(error.find("bad.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(LayoutParser, NineSliceImagesKeepTheirCapInsets) {
  std::string error;
  auto layout = parseLayout(
      "{\"root\": {\"type\": \"Layout\", \"children\": ["
      "{\"type\": \"ImageView\", \"image\": \"a.png\", \"scale9\": true, \"capInsets\": [4, 5, 6, 7]},"
      "{\"type\": \"Button\", \"normal\": \"b.png\", \"scale9\": true},"
      "{\"type\": \"ImageView\", \"image\": \"c.png\"}]}}",
      "nine.json", &error);
  ASSERT_TRUE(layout) << error;
  const auto& kids = layout->root.children;
  EXPECT_TRUE(kids[0].scale9);
  // The insets are a plain array of four floats; copying them into a vector gives a comparison by
  // value and a readable failure.
  EXPECT_EQ(std::vector<float>(kids[0].capInsets, kids[0].capInsets + 4), (std::vector<float>{4, 5, 6, 7}));
  EXPECT_TRUE(kids[1].scale9);
  EXPECT_EQ(kids[1].capInsets[2], 0);  // none given: the middle third stretches when drawn
  EXPECT_FALSE(kids[2].scale9);
}

TEST(LayoutParser, RefusesNestingDeepEnoughToExhaustTheStack) {
  std::string text = "{\"root\": ";
  // Each step opens a widget object and its children array. With the outer object and the
  // innermost widget that makes 1 + 160 + 1 = 162 JSON levels, below the reader's limit of 200, so
  // it is the limit of 64 on widgets that has to catch this.
  for (int i = 0; i < 80; ++i) text += "{\"type\": \"Widget\", \"children\": [";
  text += "{\"type\": \"Widget\"}";
  for (int i = 0; i < 80; ++i) text += "]}";
  text += "}";
  std::string error;
  EXPECT_FALSE(parseLayout(text, "deep.json", &error));
  EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
}

TEST(LayoutParser, RefusesDeeplyNestedJsonWithoutThrowing) {
  // Arrays and objects are tried separately, as both add to the depth.
  for (const char* open : {"[", "{\"a\":"}) {
    std::string text;
    // The brackets are never closed, so the text is invalid as well; the error must still name the
    // depth, which shows that the limit takes effect before the missing ends are noticed.
    for (int i = 0; i < 5000; ++i) text += open;
    std::string error;
    EXPECT_FALSE(parseLayout(text, "deep.json", &error));
    EXPECT_NE(error.find("nested deeper than 200 levels"), std::string::npos) << error;
  }
  // Brackets inside strings do not count.
  std::string name(300, '[');
  // The name holds 300 opening brackets, more than the limit of 200, so a count that ignored
  // string boundaries would refuse this valid layout.
  std::string error;
  EXPECT_TRUE(
      parseLayout("{\"root\": {\"type\": \"Widget\", \"name\": \"" + name + "\"}}", "ok.json", &error))
      << error;
}

TEST(LayoutParser, LogsUnknownKeysAndKeepsTheWidget) {
  engine::LogCapture capture;
  std::string error;
  auto layout =
      parseLayout("{\"root\": {\"type\": \"Text\", \"name\": \"t\", \"fontsize\": 30}}", "typo.json", &error);
  ASSERT_TRUE(layout) << error;
  // The key differs from "fontSize" in one letter's case, so its 30 is not used and the size stays
  // at the default of 20.
  EXPECT_EQ(layout->root.fontSize, 20);
  // The message gives file, path, widget name, key and type, enough to find the misspelling in a
  // large layout.
  EXPECT_TRUE(capture.contains("typo.json: root (\"t\"): ignoring unknown key \"fontsize\" for a Text"));
}

}  // namespace

namespace {

// The packaged samples are what content authors copy from: they must load.
TEST(LayoutParser, PackagedSampleLayoutParses) {
  auto text = engine::FileUtils::readFile(testenv::packageDir() + "/velto/samples/layout_sample.json");
  ASSERT_TRUE(text.has_value());
  std::string error;
  EXPECT_TRUE(engine::ui::parseLayout(*text, "layout_sample.json", &error)) << error;
}

}  // namespace
