/*
 * Turns layout files into live widget trees. A load resolves the file name to a full path, takes
 * the parsed tree from the cache or parses and stores it, then walks it: createByType() makes each
 * widget and sets what is special to its type, and createWidget() applies the common properties
 * and attaches the children. The cache is the only state kept between loads. It is emptied by the
 * purge listener registered with FileUtils and by the process reset, while a caller that still
 * holds a parsed tree keeps it alive.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/base/Console.h"
#include "engine/base/ProcessReset.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace ui {
namespace {

Color3B rgb(const Rgb& c) { return Color3B(c.r, c.g, c.b); }

Rect insetsOf(const WidgetData& d) {
  return Rect(d.capInsets[0], d.capInsets[1], d.capInsets[2], d.capInsets[3]);
}

// Shared by the Layout, ScrollView, ListView and PageView cases. Clipping is set even when false,
// so that a file can turn off what a widget's own init() turned on, as PageView's does.
void applyContainer(Layout* l, const WidgetData& d) {
  if (d.backgroundColor) {
    l->setBackGroundColor(rgb(*d.backgroundColor));
    l->setBackGroundColorOpacity(d.backgroundOpacity);
  }
  if (!d.backgroundImage.empty()) l->setBackGroundImage(d.backgroundImage);
  l->setClippingEnabled(d.clipping);
}

// Sets only what depends on the type; name, size, position and children are left to
// createWidget().
Widget* createByType(const WidgetData& d) {
  switch (d.type) {
    case WidgetType::Widget:
      return Widget::create();
    case WidgetType::Layout: {
      Layout* l = Layout::create();
      applyContainer(l, d);
      return l;
    }
    case WidgetType::Button: {
      Button* b = Button::create();
      b->loadTextures(d.normalImage, d.pressedImage, d.disabledImage);
      b->setTitleText(d.title);
      b->setTitleFontName(d.titleFont);
      b->setTitleFontSize(d.titleFontSize);
      b->setTitleColor(rgb(d.titleColor));
      b->setBright(d.bright);
      b->setScale9Enabled(d.scale9);
      b->setCapInsets(insetsOf(d));
      return b;
    }
    case WidgetType::Text: {
      Text* t = Text::create();
      t->setFontName(d.font);
      t->setFontSize(d.fontSize);
      t->setString(d.text);
      // One positive side is enough: an area of 300 x 0 is passed on as it is, with 0 leaving that
      // side to the text.
      if (d.areaWidth > 0 || d.areaHeight > 0) t->setTextAreaSize(Size(d.areaWidth, d.areaHeight));
      // These casts need both enums to list the same values in the same order, so reordering
      // either one would change the alignment without a compile error. The ScrollView direction
      // below relies on the same.
      t->setTextHorizontalAlignment(static_cast<TextHAlignment>(d.hAlign));
      t->setTextVerticalAlignment(static_cast<TextVAlignment>(d.vAlign));
      return t;
    }
    case WidgetType::TextBMFont:
      return TextBMFont::create(d.text, d.fntFile);
    case WidgetType::ImageView: {
      ImageView* v = ImageView::create(d.image);
      v->setScale9Enabled(d.scale9);
      v->setCapInsets(insetsOf(d));
      return v;
    }
    case WidgetType::LoadingBar: {
      LoadingBar* b = LoadingBar::create(d.image, d.percent);
      b->setDirection(d.barDirection == BarDirection::Left ? LoadingBar::Direction::LEFT
                                                           : LoadingBar::Direction::RIGHT);
      return b;
    }
    case WidgetType::TextField: {
      TextField* f = TextField::create(d.placeholder, d.font, d.fontSize);
      f->setMaxLength(d.maxLength);
      f->setPasswordEnabled(d.passwordEnabled);
      f->setString(d.text);
      return f;
    }
    case WidgetType::ScrollView: {
      ScrollView* v = ScrollView::create();
      applyContainer(v, d);
      v->setDirection(static_cast<ScrollView::Direction>(d.direction));
      v->setBounceEnabled(d.bounce);
      return v;
    }
    case WidgetType::ListView: {
      ListView* v = ListView::create();
      applyContainer(v, d);
      // Mapped by hand, so any direction other than Horizontal gives a vertical list.
      v->setDirection(d.direction == ScrollDirection::Horizontal ? ScrollView::Direction::HORIZONTAL
                                                                 : ScrollView::Direction::VERTICAL);
      v->setBounceEnabled(d.bounce);
      v->setItemsMargin(d.itemMargin);
      // Goes through the full createWidget(), so the model gets its common properties and
      // children, and each list has a model of its own.
      if (d.itemModel) v->setItemModel(LayoutReader::createWidget(*d.itemModel));
      return v;
    }
    case WidgetType::PageView: {
      PageView* v = PageView::create();
      applyContainer(v, d);
      return v;
    }
    case WidgetType::CheckBox: {
      CheckBox* c = CheckBox::create(d.boxImage, d.boxSelectedImage, d.crossImage, d.boxDisabledImage);
      c->setSelected(d.selected);
      return c;
    }
  }
  // Reached only by a value outside the enum, since every enumerator returns above.
  return Widget::create();
}

}  // namespace

// The static initialiser runs once, so the purge listener is registered once. It captures a reader
// that is never deleted, so the pointer stays valid.
LayoutReader* LayoutReader::getInstance() {
  static LayoutReader* instance = [] {
    auto* reader = new LayoutReader();  // lives for the process
    FileUtils::getInstance()->addPurgeListener([reader] { reader->purgeCache(); });
    return reader;
  }();
  return instance;
}

// Keyed by full path, so two names that resolve to the same file share one tree; its `file` field
// and any error use the name asked for first. Failures are not cached, and the next call tries the
// file again.
std::shared_ptr<const LayoutData> LayoutReader::getLayoutData(const std::string& file) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(file);
  if (full.empty()) {
    log("LayoutReader: layout file %s not found", file.c_str());
    return nullptr;
  }
  auto it = cache_.find(full);
  if (it != cache_.end()) return it->second;
  auto text = FileUtils::readFile(full);
  if (!text) return nullptr;  // logged by FileUtils
  std::string error;
  auto layout = parseLayout(*text, file, &error);
  if (!layout) {
    log("LayoutReader: %s", error.c_str());
    return nullptr;
  }
  cache_.emplace(full, layout);
  return layout;
}

// The local shared_ptr keeps the tree alive while the widgets are built from it, even if the cache
// is purged meanwhile.
Widget* LayoutReader::widgetFromJsonFile(const std::string& file) {
  auto layout = getLayoutData(file);
  return layout ? createWidget(layout->root) : nullptr;
}

Widget* LayoutReader::createWidget(const WidgetData& d) {
  Widget* w = createByType(d);
  w->setName(d.name);
  w->setTag(d.tag);
  // Without a given size the widget keeps the one it got from its content in createByType().
  if (d.hasSize) w->setContentSize(Size(d.width, d.height));
  if (d.type == WidgetType::ScrollView && (d.innerWidth > 0 || d.innerHeight > 0)) {
    static_cast<ScrollView*>(w)->setInnerContainerSize(Size(d.innerWidth, d.innerHeight));
  }
  w->setAnchorPoint(Vec2(d.anchorX, d.anchorY));
  w->setPosition(d.x, d.y);
  w->setScaleX(d.scaleX);
  w->setScaleY(d.scaleY);
  w->setRotation(d.rotation);
  w->setVisible(d.visible);
  w->setTouchEnabled(d.touchEnabled);
  w->setEnabled(d.enabled);
  w->setLocalZOrder(d.zOrder);
  w->setColor(rgb(d.color));
  w->setOpacity(d.opacity);

  auto* list = dynamic_cast<ListView*>(w);
  auto* pages = dynamic_cast<PageView*>(w);
  for (const WidgetData& childData : d.children) {
    Widget* child = createWidget(childData);
    if (list) {
      list->pushBackCustomItem(child);
    } else if (pages) {
      // Any class derived from Layout is accepted, a ScrollView for instance. addPage() then
      // replaces the size, anchor and position that the page's own data gave it.
      if (auto* page = dynamic_cast<Layout*>(child)) {
        pages->addPage(page);
      } else {
        log("LayoutReader: page \"%s\" of PageView \"%s\" is not a Layout; added as a plain child",
            childData.name.c_str(), d.name.c_str());
        // A plain child is not in the page list, so it stays put when pages turn.
        pages->addChild(child, childData.zOrder);
      }
    } else {
      w->addChild(child, childData.zOrder);
    }
  }
  return w;
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
// Empties the cache only; the instance stays, so its purge listener is not registered a second
// time.
const ProcessReset::Registrar kResetLayoutReader("LayoutReader", ProcessReset::Stage::State,
                                                 [] { LayoutReader::getInstance()->purgeCache(); });
}  // namespace

}  // namespace ui
}  // namespace engine
