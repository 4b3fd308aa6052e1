// The parsed form of a layout file (docs/layout-format.md): a tree of plain
// widget descriptions, with no engine objects in it. The layout reader
// parses each file once, keeps the tree and builds widgets from it as often
// as a screen asks. Parsing is pure and safe from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace ui {

enum class WidgetType {
  Widget,
  Layout,  // also "Panel"
  Button,
  Text,
  TextBMFont,
  ImageView,
  LoadingBar,
  TextField,
  ScrollView,
  ListView,
  PageView,
  CheckBox,
};

const char* widgetTypeName(WidgetType type);

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };
enum class ScrollDirection { None, Vertical, Horizontal, Both };
enum class BarDirection { Left, Right };  // the side the bar grows from

struct Rgb {
  uint8_t r = 255, g = 255, b = 255;
};

struct WidgetData {
  WidgetType type = WidgetType::Widget;
  std::string name;
  int tag = -1;
  float x = 0, y = 0;
  float anchorX = 0.5f, anchorY = 0.5f;
  float width = 0, height = 0;
  bool hasSize = false;  // a size was given; otherwise the content decides
  float scaleX = 1, scaleY = 1;
  float rotation = 0;
  bool visible = true;
  bool touchEnabled = false;
  bool enabled = true;
  int zOrder = 0;
  Rgb color;
  uint8_t opacity = 255;
  std::vector<WidgetData> children;

  // Layout, ScrollView, ListView, PageView
  std::optional<Rgb> backgroundColor;
  uint8_t backgroundOpacity = 255;
  std::string backgroundImage;
  bool clipping = false;

  // Button
  std::string normalImage, pressedImage, disabledImage;
  std::string title;
  std::string titleFont;
  float titleFontSize = 20;
  Rgb titleColor;
  bool bright = true;

  // Text, TextBMFont, TextField (text), Button title uses its own fields
  std::string text;
  std::string font;
  float fontSize = 20;
  float areaWidth = 0, areaHeight = 0;  // 0 = fit the text
  TextHAlign hAlign = TextHAlign::Left;
  TextVAlign vAlign = TextVAlign::Top;
  std::string fntFile;  // TextBMFont

  // ImageView, Button: nine slices; insets x, y, width, height (pixels of
  // the picture from its top-left; all 0: the middle third stretches)
  bool scale9 = false;
  float capInsets[4] = {0, 0, 0, 0};

  // ImageView, LoadingBar
  std::string image;
  float percent = 100;  // LoadingBar, 0..100
  BarDirection barDirection = BarDirection::Left;

  // TextField
  std::string placeholder;
  int maxLength = 0;  // characters; 0 = unlimited
  bool passwordEnabled = false;

  // ScrollView, ListView, PageView
  ScrollDirection direction = ScrollDirection::Vertical;
  float innerWidth = 0, innerHeight = 0;  // 0 = the view's own size
  bool bounce = false;
  float itemMargin = 0;                   // ListView
  std::shared_ptr<WidgetData> itemModel;  // ListView default item

  // CheckBox
  std::string boxImage, boxSelectedImage, crossImage, boxDisabledImage;
  bool selected = false;
};

struct LayoutData {
  std::string file;  // as it was found
  float designWidth = 0, designHeight = 0;
  WidgetData root;
};

// Parses layout text; `where` names the source in error messages. On error
// returns null and fills `error` with a line naming the file, the widget path
// ("root/children[2] (name \"bg\")") and what was wrong.
std::shared_ptr<const LayoutData> parseLayout(const std::string& text, const std::string& where,
                                              std::string* error);

}  // namespace ui
}  // namespace engine
