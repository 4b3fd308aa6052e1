// Small construction helpers shared by the common widgets and the screens:
// pictures resolved through the icon-path helpers, texts, sizing, layout
// loading, lookup by name and the buttons' touch-ended handlers with their
// sounds. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/armature/Armature.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace widgetkit {

// A picture anchored at (0, 0) that takes no touches; `path` must already
// have gone through the icon-path helpers.
engine::ui::ImageView* image(const std::string& path);
// Shows `path` instead (same anchor and size rules).
void reload(engine::ui::ImageView* view, const std::string& path);
engine::ui::Text* text(const std::string& content, const std::string& font, float size);
// The widget stops adapting to its content and takes `size`.
void resize(engine::Node* node, const engine::Size& size);
// Layout file by name; null (logged by the reader) when missing or broken.
engine::ui::Widget* load(const std::string& file);
// A window's own layout: loaded and added to `owner` (at `z`), which takes
// its size and is anchored at its bottom-left like the layout; null when it
// cannot be loaded.
engine::ui::Widget* loadInto(engine::ui::Widget* owner, const std::string& file, int z = 0);
// Named widget anywhere below `root`; null (logged) when absent.
engine::ui::Widget* find(engine::Node* root, const std::string& name, const char* owner);
// The same, of one kind; null (logged) when absent or of another kind.
template <typename T>
T* findAs(engine::Node* root, const std::string& name, const char* owner);
// Sets the text of a Text or TextBMFont widget; logs and does nothing for
// another kind.
void setText(engine::ui::Widget* label, const std::string& content);
// A picture (`path` already resolved) centred in `area` and sized to it,
// taking no touches: the area itself when it is an image, else a new image
// child replacing the one put there before. Null for a null area.
engine::ui::ImageView* pictureIn(engine::ui::Widget* area, const std::string& path);
// A new node of the screens' animation "armature/<name>/<name>.ExportJson"
// (the file is read once); null (logged) when it cannot be loaded.
engine::armature::Armature* armature(const std::string& name);
// printf-style text (one line, at most 255 bytes).
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Fills `row` with `count` "common/star.png" stars of `starSize`, anchored
// middle-bottom and centred on the row's origin (emptied first).
void fillStarRow(engine::Node* row, int count, const engine::Size& starSize);
// Null-safe visibility.
void show(engine::Node* node, bool visible);

// The sound a button plays before its action (click; return for back
// buttons; cancel for a dialog's "no").
enum class Sound { Click, Return, Cancel, None };
// `action` runs when a touch on `button` is released on it (the game's
// buttons act on release), after `sound` when one is given; the widget
// becomes touchable. Nothing for a null button.
void onTouchEnded(engine::ui::Widget* button, std::function<void()> action, Sound sound = Sound::None);
// Enables or disables a button and shows it greyed when disabled.
void setActive(engine::ui::Widget* button, bool active);

namespace detail {
void logWrongKind(const std::string& name, const char* owner);
}

template <typename T>
T* findAs(engine::Node* root, const std::string& name, const char* owner) {
  engine::ui::Widget* found = find(root, name, owner);
  if (found == nullptr) return nullptr;
  T* typed = dynamic_cast<T*>(found);
  if (typed == nullptr) detail::logWrongKind(name, owner);
  return typed;
}

}  // namespace widgetkit
