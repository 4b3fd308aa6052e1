// What the headless widgets know of their resources: image sizes read from
// the files' headers (PNG, JPEG), and text extents from a fixed font metric
// (a CJK character is one em wide, other characters half an em, lines 1.25
// em apart, as the engine's Label measures TrueType text). Main thread only;
// image sizes are cached by name, at most kMaxCachedImageSizes of them.
#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Types.h"

namespace engine {
namespace ui {

// Size of the image found through the file search; zero (logged once per
// name) when missing or unreadable.
// `who` names the widget kind in the log line.
Size imageSize(const std::string& path, const char* who = "UI");
// Extent of `text` at `fontSize`; with `areaWidth` > 0 lines wrap at that width.
Size measureText(const std::string& text, float fontSize, float areaWidth = 0);
// Forgets cached sizes (after a content update).
void purgeImageSizes();
constexpr size_t kMaxCachedImageSizes = 4096;
size_t cachedImageSizeCount();

}  // namespace ui
}  // namespace engine
