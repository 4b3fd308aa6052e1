/*
 * Loads layout JSON through the LayoutReader singleton and checks the widget tree that comes out:
 * types, sizes and texts, separate trees for repeated loads, null plus a log line for bad input,
 * and list items copied from a model. Nodes are fetched by name and cast to their concrete widget,
 * so a wrong type shows up as a null pointer just as a missing name does. The log capture is
 * opened before the load, because the messages come from the load itself. A second fixture at the
 * end measures bitmap-font text by its glyph advances.
 */
#include "engine/ui/LayoutReader.h"

#include <fstream>

#include "engine/platform/FileUtils.h"
#include "engine/ui/UITestSupport.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::Helper;
using engine::ui::LayoutReader;
using engine::ui::Widget;
namespace ui = engine::ui;

class LayoutReaderTest : public uitest::SceneTest {};

TEST_F(LayoutReaderTest, BuildsTheTreeAndFindsNestedWidgetsByName) {
  engine::LogCapture capture;  // the fixture names images that do not exist
  Widget* root = LayoutReader::getInstance()->widgetFromJsonFile(uitest::fixturePath("window.json"));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->getDescription(), "Layout");
  EXPECT_EQ(root->getContentSize(), Size(1024, 615));

  auto* close = dynamic_cast<ui::Button*>(Helper::seekWidgetByName(root, "close_button"));
  ASSERT_TRUE(close);
  EXPECT_EQ(close->getTag(), 7);
  EXPECT_EQ(close->getTitleText(), "关闭");
  EXPECT_EQ(close->getContentSize(), Size(60, 60));
  EXPECT_TRUE(close->isTouchEnabled());
  // Lookup by tag must reach the very same object as lookup by name, not an equal copy.
  EXPECT_EQ(Helper::seekWidgetByTag(root, 7), close);

  auto* title = dynamic_cast<ui::Text*>(Helper::seekWidgetByName(root, "title_label"));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->getString(), "选择服务器");
  // Length is in characters: these five take 15 bytes in UTF-8.
  EXPECT_EQ(title->getStringLength(), 5u);
  EXPECT_EQ(title->getColor(), engine::Color3B(255, 230, 120));
  // Five characters at font size 24 give 120 across, and the line height of 1.25 times the size
  // gives 30.
  EXPECT_EQ(title->getContentSize(), Size(5 * 24, 24 * 1.25f)) << "the text's own extent";

  auto* list = dynamic_cast<ui::ListView*>(Helper::seekWidgetByName(root, "server_list"));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->getItems().size(), 4u);
  EXPECT_EQ(list->getItem(2)->getName(), "3_server_button");
  // Margins lie between items only, so four items have three gaps: 400 + 30 = 430.
  EXPECT_EQ(list->getInnerContainerSize(), Size(400, 4 * 100 + 3 * 10));

  // Inside a scroll view's inner container and inside a page.
  EXPECT_TRUE(dynamic_cast<ui::Button*>(Helper::seekWidgetByName(root, "deep_button")));
  EXPECT_TRUE(Helper::seekWidgetByName(root, "page_1_item"));
  auto* pages = dynamic_cast<ui::PageView*>(Helper::seekWidgetByName(root, "pages"));
  ASSERT_TRUE(pages);
  EXPECT_EQ(pages->getPages().size(), 2u);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);

  auto* bar = dynamic_cast<ui::LoadingBar*>(Helper::seekWidgetByName(root, "ProgressBar"));
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->getPercent(), 35);
  // 35 percent of a 600 wide bar is 210; filled from the right, the visible part starts at x =
  // 390.
  EXPECT_EQ(bar->getFilledRect().origin.x, 600 - 210) << "grows from the right";
  EXPECT_TRUE(dynamic_cast<ui::CheckBox*>(Helper::seekWidgetByName(root, "sound_check"))->isSelected());
  EXPECT_FALSE(Helper::seekWidgetByName(root, "hidden_image")->isVisible());
  auto* name = dynamic_cast<ui::TextField*>(Helper::seekWidgetByName(root, "name_input"));
  ASSERT_TRUE(name);
  EXPECT_EQ(name->getMaxLength(), 6);
  EXPECT_EQ(name->getPlaceHolder(), "请输入名字");
  EXPECT_EQ(Helper::seekWidgetByName(root, "no_such_widget"), nullptr);
  EXPECT_TRUE(capture.contains("image common/close.png not found"));
}

TEST_F(LayoutReaderTest, EveryLoadBuildsAFreshTreeFromOneParse) {
  engine::LogCapture capture;
  auto* reader = LayoutReader::getInstance();
  // Taken before either tree is built, so the comparison below shows that building widgets did not
  // replace the parsed data.
  auto data = reader->getLayoutData(uitest::fixturePath("window.json"));
  Widget* a = reader->widgetFromJsonFile(uitest::fixturePath("window.json"));
  Widget* b = reader->widgetFromJsonFile(uitest::fixturePath("window.json"));
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(reader->getLayoutData(uitest::fixturePath("window.json")), data);
  // A change in one tree must not show in the other, which would happen if the two loads shared
  // nodes.
  Helper::seekWidgetByName(a, "title_label")->setVisible(false);
  EXPECT_TRUE(Helper::seekWidgetByName(b, "title_label")->isVisible());
}

TEST_F(LayoutReaderTest, MissingOrMalformedFilesGiveNullAndALogLine) {
  engine::LogCapture capture;
  EXPECT_EQ(LayoutReader::getInstance()->widgetFromJsonFile("no_such_layout.json"), nullptr);
  EXPECT_TRUE(capture.contains("layout file no_such_layout.json not found"));

  std::string path = testenv::makeTempSubdir("layouts") + "/broken.json";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the reader opens it.
  std::ofstream(path)
      << "{\"root\": {\"type\": \"Layout\", \"children\": [{\"type\": \"Button\", \"name\": \"ok\", "
         "\"size\": \"big\"}]}}";
  // One bad property in a child rejects the whole layout; no partial tree comes back.
  EXPECT_EQ(LayoutReader::getInstance()->widgetFromJsonFile(path), nullptr);
  EXPECT_TRUE(capture.contains("root/children[0] (\"ok\"): \"size\" must be an array of two finite numbers"));

  // A second path keeps this case apart from anything remembered about the first.
  std::ofstream(path + ".2") << "\xff\xfe garbage";
  EXPECT_EQ(LayoutReader::getInstance()->widgetFromJsonFile(path + ".2"), nullptr);
  EXPECT_TRUE(capture.contains("not valid JSON"));
}

TEST_F(LayoutReaderTest, ListViewDefaultItemsAreDeepCopiesOfTheModel) {
  engine::LogCapture capture;
  Widget* root = LayoutReader::getInstance()->widgetFromJsonFile(uitest::fixturePath("window.json"));
  auto* list = dynamic_cast<ui::ListView*>(Helper::seekWidgetByName(root, "server_list"));
  ASSERT_TRUE(list && list->getItemModel());
  auto* label = ui::Text::create("1 青龙", "", 18);
  label->setName("server_name_label");
  // The label has to join the model before the default items are made, since each copy is taken
  // from the model as it stands at that moment.
  list->getItemModel()->addChild(label);

  // Clears the items that came with the layout but leaves the model, which the next three calls
  // still copy from.
  list->removeAllItems();
  list->pushBackDefaultItem();
  list->pushBackDefaultItem();
  // Inserted at the front, so getItem(0) below is the copy made last.
  list->insertDefaultItem(0);
  ASSERT_EQ(list->getItems().size(), 3u);
  auto* first = dynamic_cast<ui::Button*>(list->getItem(0));
  ASSERT_TRUE(first);
  EXPECT_NE(first, list->getItemModel());
  EXPECT_EQ(first->getTitleText(), "服务器");
  auto* copyLabel = dynamic_cast<ui::Text*>(Helper::seekWidgetByName(first, "server_name_label"));
  ASSERT_TRUE(copyLabel);
  EXPECT_NE(copyLabel, label);
  // Writing to the copy and then reading the model's label proves that children are cloned too,
  // not only the button itself.
  copyLabel->setString("2 白虎");
  EXPECT_EQ(label->getString(), "1 青龙");

  // Three items of 100 with margins of 10, from the top of the inner container.
  EXPECT_EQ(list->getInnerContainerSize().height, 320);
  // The inner height is 3 * 100 + 2 * 10 = 320, so the top item's centre is at 320 - 50 = 270;
  // each next one is 110 lower, which puts the third at 50.
  EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(200, 270));
  EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(200, 50));
  list->removeItem(0);
  // The two items left need only 210, yet a centre at 250 puts the top at 300: the inner container
  // does not shrink to the height of its items.
  EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(200, 250));
  // An index past the end gives null and a log line instead of failing.
  EXPECT_EQ(list->getItem(5), nullptr);
  EXPECT_TRUE(capture.contains("no item 5 (it has 2)"));
}

}  // namespace

namespace {

class BitmapTextTest : public uitest::SceneTest {};

TEST_F(BitmapTextTest, BitmapTextTakesItsSizeFromTheFontAdvances) {
  auto* t = engine::ui::TextBMFont::create("1212", uitest::fixturePath("digits.fnt"));
  ASSERT_TRUE(t);
  // The advances are 12 for "1" and 16 for "2", so "1212" is 56 wide.
  EXPECT_EQ(t->getContentSize(), engine::Size(12 + 16 + 12 + 16, 30));
  t->setString("2");
  EXPECT_EQ(t->getContentSize().width, 16);
  auto* copy = dynamic_cast<engine::ui::TextBMFont*>(t->clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->getContentSize().width, 16);
}

}  // namespace
