// Small construction helpers shared by the common widgets: pictures
// resolved through the icon-path helpers, texts, sizing, layout loading and
// lookup by name. Used by the common widgets and the screens. Main thread
// only.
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
// Sets the text of a Text widget; logs and does nothing for another kind.
void setText(engine::ui::Widget* label, const std::string& content);
// A picture (`path` already resolved) centred in `area` and sized to it,
// taking no touches: the area itself when it is an image, else a new image
// child replacing the one put there before. Null for a null area.
engine::ui::ImageView* pictureIn(engine::ui::Widget* area, const std::string& path);
// A new node of the screens' animation "armature/<name>/<name>.ExportJson"
// (the file is read once); null (logged) when it cannot be loaded.
engine::armature::Armature* armature(const std::string& name);
// `action` runs when a touch on `button` is released on it (the game's
// buttons act on release); nothing for a null button.
void onTouchEnded(engine::ui::Widget* button, std::function<void()> action);

}  // namespace widgetkit
