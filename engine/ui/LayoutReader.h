// Builds widget trees from layout files (docs/layout-format.md). Files are
// found through the file search, parsed once and kept; every load builds a
// fresh tree. A missing or malformed file gives null and one log line naming
// the file and what was wrong. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/ui/LayoutData.h"

namespace engine {
namespace ui {

class Widget;

class LayoutReader {
 public:
  static LayoutReader* getInstance();

  // Autoreleased root widget, or null.
  Widget* widgetFromJsonFile(const std::string& file);
  // The parsed file (cached by its full path), or null.
  std::shared_ptr<const LayoutData> getLayoutData(const std::string& file);
  // A widget tree from parsed data (autoreleased).
  static Widget* createWidget(const WidgetData& data);
  // Forgets parsed files (after a content update replaced them).
  void purgeCache() { cache_.clear(); }

 private:
  LayoutReader() = default;
  std::map<std::string, std::shared_ptr<const LayoutData>> cache_;
};

}  // namespace ui
}  // namespace engine
