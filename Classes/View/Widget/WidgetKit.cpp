/*
 * Wraps the engine's widget calls so that a screen can be put together without checking each step.
 * The functions that take a node or widget accept null, so one missing widget costs its own
 * content and not the whole screen. Typically loadInto attaches a layout to its owner, find or
 * findAs picks widgets out of it, and the setters fill them and hook up their buttons. The picture
 * and star helpers share image and resize.
 */
#include "View/Widget/WidgetKit.h"

#include <cstdarg>
#include <cstdio>

#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Sound/SoundManager.h"
#include "engine/armature/ArmatureData.h"
#include "engine/ui/LayoutReader.h"

namespace widgetkit {

engine::ui::ImageView* image(const std::string& path) {
  auto* view = engine::ui::ImageView::create(path);
  view->setAnchorPoint(engine::Vec2(0, 0));
  view->setTouchEnabled(false);
  return view;
}

void reload(engine::ui::ImageView* view, const std::string& path) {
  if (view != nullptr) view->loadTexture(path);
}

engine::ui::Text* text(const std::string& content, const std::string& font, float size) {
  auto* label = engine::ui::Text::create(content, font, size);
  label->setTouchEnabled(false);
  return label;
}

void resize(engine::Node* node, const engine::Size& size) {
  if (node == nullptr) return;
  // Must come before setting the size: a widget that still adapts to its content would keep the
  // content's size. Plain nodes have no such mode.
  if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) widget->ignoreContentAdaptWithSize(false);
  node->setContentSize(size);
}

engine::ui::Widget* load(const std::string& file) {
  return engine::ui::LayoutReader::getInstance()->widgetFromJsonFile(file);
}

engine::ui::Widget* loadInto(engine::ui::Widget* owner, const std::string& file, int z) {
  engine::ui::Widget* root = load(file);
  // With a null owner the loaded root is returned unattached, for the caller to place. After a
  // failed load the owner keeps its size and anchor.
  if (root == nullptr || owner == nullptr) return root;
  owner->addChild(root, z);
  owner->setAnchorPoint(engine::Vec2(0, 0));
  owner->setContentSize(root->getContentSize());
  return root;
}

engine::ui::Widget* find(engine::Node* root, const std::string& name, const char* owner) {
  // A null root returns without logging, so one failed layout does not add a line for each widget
  // looked up in it. `owner` serves only as the prefix of the log line.
  if (root == nullptr) return nullptr;
  engine::ui::Widget* found = engine::ui::Helper::seekWidgetByName(root, name);
  if (found == nullptr) Log::autoLog("%s: the layout has no widget \"%s\"", owner, name.c_str());
  return found;
}

// Lives here so that the findAs template in the header does not need the log header.
void detail::logWrongKind(const std::string& name, const char* owner) {
  Log::autoLog("%s: widget \"%s\" is not of the kind the screen needs", owner, name.c_str());
}

void setText(engine::ui::Widget* label, const std::string& content) {
  if (label == nullptr) return;
  if (auto* text = dynamic_cast<engine::ui::Text*>(label)) {
    text->setString(content);
    return;
  }
  if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(label)) {
    bitmap->setString(content);
    return;
  }
  Log::autoLog("widget \"%s\" is not a text", label->getName().c_str());
}

std::string format(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

void fillStarRow(engine::Node* row, int count, const engine::Size& starSize) {
  if (row == nullptr) return;
  // Emptied before the count is checked, so a count of 0 or less clears the row.
  row->removeAllChildren();
  if (count < 1) return;
  const std::string path = GlobalFunc::getAutoIconPath("common/star.png");
  for (int i = 1; i <= count; ++i) {
    auto* s = image(path);
    s->setAnchorPoint(engine::Vec2(0.5f, 0));
    resize(s, starSize);
    // Spaces the stars one width apart around x = 0. With width 20, three stars land at -20, 0 and
    // 20, and two at -10 and 10.
    s->setPositionX(starSize.width / 2 * static_cast<float>(2 * i - count - 1));
    row->addChild(s);
  }
}

void show(engine::Node* node, bool visible) {
  if (node != nullptr) node->setVisible(visible);
}

engine::ui::ImageView* pictureIn(engine::ui::Widget* area, const std::string& path) {
  if (area == nullptr) return nullptr;
  if (auto* own = dynamic_cast<engine::ui::ImageView*>(area)) {
    // The size is read before loading because a new texture can change it; resize then puts it
    // back.
    const engine::Size size = own->getContentSize();
    own->loadTexture(path);
    resize(own, size);
    return own;
  }
  constexpr const char* kName = "widgetkit_picture";
  // The fixed name marks the picture an earlier call added, so only that one is replaced and the
  // area's other children stay.
  if (engine::Node* old = area->getChildByName(kName)) old->removeFromParent();
  engine::ui::ImageView* picture = image(path);
  picture->setName(kName);
  resize(picture, area->getContentSize());
  area->addChild(picture);
  return picture;
}

engine::armature::Armature* armature(const std::string& name) {
  auto* cache = engine::armature::ArmatureDataManager::getInstance();
  const std::string file = "armature/" + name + "/" + name + ".ExportJson";
  // The file is read only if no data is registered under `name`; the armature is then created
  // under that same name.
  if (!cache->hasArmatureData(name) && !cache->addArmatureFileInfo(file)) {
    Log::autoLog("animation %s cannot be loaded", file.c_str());
    return nullptr;
  }
  return engine::armature::Armature::create(name);
}

void onTouchEnded(engine::ui::Widget* button, std::function<void()> action, Sound sound) {
  if (button == nullptr) return;
  button->setTouchEnabled(true);
  // The widget keeps this listener, so whatever `action` captures must stay valid as long as the
  // button can be touched.
  button->addTouchEventListener(
      [action = std::move(action), sound](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        SoundManager* sounds = SoundManager::getInstance();
        switch (sound) {
          case Sound::Click:
            sounds->playClickMusic();
            break;
          case Sound::Return:
            sounds->playReturnMusic();
            break;
          case Sound::Cancel:
            sounds->playCancleMusic();
            break;
          case Sound::None:
            break;
        }
        // An empty action is allowed; the button then only plays its sound.
        if (action) action();
      });
}

void setActive(engine::ui::Widget* button, bool active) {
  if (button == nullptr) return;
  button->setEnabled(active);
  button->setBright(active);
}

}  // namespace widgetkit
