/*
 * Builds small widget trees, dumps them to JSON text with dumpUiTree and checks the parsed result.
 * The cases cover which nodes are listed or skipped, how children nest and are ordered, how
 * positions become world coordinates, and what a dump gives for a subtree or with no scene
 * running. The tests go through the fixture's dump helper, except where the exact text matters.
 */
#include "engine/ui/UiTree.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include "engine/base/JsonText.h"
#include "engine/ui/UITestSupport.h"

namespace {

namespace ui = engine::ui;
using engine::Size;
using engine::Vec2;

class UiTreeTest : public uitest::SceneTest {
 protected:
  // With no root given the running scene is dumped. A parse error fails the test but still returns
  // a value, as the check is not a fatal one.
  Json::Value dump(engine::Node* root = nullptr) {
    Json::Value tree;
    std::string error;
    EXPECT_TRUE(engine::json::parse(ui::dumpUiTree(root), &tree, &error)) << error;
    return tree;
  }
};

TEST_F(UiTreeTest, ListsVisibleWidgetsNestedWithTheirWorldRectanglesTextsAndTouchability) {
  auto* panel = ui::Widget::create();
  panel->setName("panel");
  // Anchored at the lower-left corner, panel and button have positions that simply add up to world
  // coordinates.
  panel->setAnchorPoint(Vec2(0, 0));
  panel->setContentSize(Size(400, 300));
  panel->setPosition(Vec2(100, 50));
  scene()->addChild(panel);
  auto* button = ui::Button::create();
  button->setName("ok_button");
  button->setTitleText("确定");
  button->setAnchorPoint(Vec2(0, 0));
  button->setContentSize(Size(80, 40));
  button->setPosition(Vec2(10, 20));
  panel->addChild(button);
  auto* label = ui::Text::create("金币 120", "", 20);
  label->setName("gold_label");
  panel->addChild(label);
  auto* hidden = ui::Button::create();
  hidden->setName("hidden_button");
  hidden->setVisible(false);
  panel->addChild(hidden);
  auto* disabled = ui::Button::create();
  disabled->setName("disabled_button");
  disabled->setEnabled(false);
  panel->addChild(disabled);

  const Json::Value tree = dump();
  // The scene itself is not listed; its children form the top level.
  ASSERT_EQ(tree["nodes"].size(), 1u);
  const Json::Value& p = tree["nodes"][0];
  EXPECT_EQ(p["name"].asString(), "panel");
  EXPECT_FALSE(p["touchable"].asBool());
  const Json::Value& kids = p["children"];
  ASSERT_EQ(kids.size(), 3u) << "the hidden button is left out";
  const Json::Value& b = kids[0];
  EXPECT_EQ(b["name"].asString(), "ok_button");
  EXPECT_EQ(b["type"].asString(), "Button");
  EXPECT_EQ(b["text"].asString(), "确定");
  // 100 + 10 across and 50 + 20 up: the button's own position is offset by its panel's.
  EXPECT_DOUBLE_EQ(b["x"].asDouble(), 110);
  EXPECT_DOUBLE_EQ(b["y"].asDouble(), 70);
  EXPECT_DOUBLE_EQ(b["width"].asDouble(), 80);
  EXPECT_DOUBLE_EQ(b["height"].asDouble(), 40);
  EXPECT_TRUE(b["touchable"].asBool());
  EXPECT_EQ(kids[1]["type"].asString(), "Text");
  EXPECT_EQ(kids[1]["text"].asString(), "金币 120");
  EXPECT_EQ(kids[2]["name"].asString(), "disabled_button");
  EXPECT_FALSE(kids[2]["touchable"].asBool()) << "a disabled button takes no touch";
}

TEST_F(UiTreeTest, KeepsTaggedPlainNodesAndLooksThroughAnonymousOnes) {
  auto* plain = engine::Node::create();  // no name, no tag: looked through
  scene()->addChild(plain);
  auto* mask = engine::Layer::create();
  mask->setTag(998);
  // Added first but with the higher z, so insertion order and drawing order differ and the test
  // can tell them apart.
  plain->addChild(mask, 5);
  auto* below = ui::Widget::create();
  below->setName("below");
  plain->addChild(below, 1);

  const Json::Value tree = dump();
  // The unnamed parent leaves no entry, and its two children move up to the top level.
  ASSERT_EQ(tree["nodes"].size(), 2u);
  EXPECT_EQ(tree["nodes"][0]["name"].asString(), "below") << "drawing order: lower z first";
  EXPECT_EQ(tree["nodes"][1]["tag"].asInt(), 998);
  EXPECT_EQ(tree["nodes"][1]["type"].asString(), "engine::Layer");
  // A node without children has no such key at all, rather than an empty array.
  EXPECT_FALSE(tree["nodes"][1].isMember("children"));
}

TEST_F(UiTreeTest, ASubtreeDumpsItsRootAndWithoutASceneNothing) {
  auto* w = ui::Widget::create();
  w->setName("only");
  scene()->addChild(w);
  // Unlike the scene, a root passed in appears as an entry itself.
  const Json::Value tree = dump(w);
  ASSERT_EQ(tree["nodes"].size(), 1u);
  EXPECT_EQ(tree["nodes"][0]["name"].asString(), "only");

  // This drops the running scene, and the widget was held by it, so w is not to be used from here
  // on.
  engine::Director::getInstance()->reset();
  EXPECT_EQ(ui::dumpUiTree(), "{}");
}

}  // namespace
