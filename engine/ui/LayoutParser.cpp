// Layout file parser: JSON text -> LayoutData. Every value is type-checked;
// the first error stops the parse with a message naming the widget path.
#include <json/json.h>

#include <map>
#include <memory>
#include <set>

#include "engine/base/Console.h"
#include "engine/base/JsonFields.h"
#include "engine/base/JsonText.h"
#include "engine/ui/LayoutData.h"

namespace engine {
namespace ui {
namespace {

// Pairs one spelling of "type" in a file with its enum value. The table is read both ways:
// widget() goes from name to type, widgetTypeName() from type to name.
struct TypeName {
  const char* name;
  WidgetType type;
};
// "Layout" has to stay ahead of "Panel": both map to WidgetType::Layout, and widgetTypeName()
// returns the first row that matches. A new enumerator needs a row here too, or no file can name
// it and typeKeys() has no entry for it.
constexpr TypeName kTypes[] = {
    {"Widget", WidgetType::Widget},       {"Layout", WidgetType::Layout},
    {"Panel", WidgetType::Layout},        {"Button", WidgetType::Button},
    {"Text", WidgetType::Text},           {"TextBMFont", WidgetType::TextBMFont},
    {"ImageView", WidgetType::ImageView}, {"LoadingBar", WidgetType::LoadingBar},
    {"TextField", WidgetType::TextField}, {"ScrollView", WidgetType::ScrollView},
    {"ListView", WidgetType::ListView},   {"PageView", WidgetType::PageView},
    {"CheckBox", WidgetType::CheckBox},
};

// Decides whether the background and clipping keys are accepted and read, and whether the anchor
// defaults to 0, 0. LayoutReader passes the same types to applyContainer(), which takes a Layout*.
bool isContainer(WidgetType t) {
  return t == WidgetType::Layout || t == WidgetType::ScrollView || t == WidgetType::ListView ||
         t == WidgetType::PageView;
}

// Keys every widget may carry, then the keys of each type.
const std::set<std::string>& commonKeys() {
  // Built on first use; C++ makes that initialisation thread-safe, which matters because layouts
  // may be parsed on several threads. "comment" is listed but never read, so a note in a file
  // causes no unknown-key log line.
  static const std::set<std::string> keys = {
      "type",    "name",   "tag",   "x",       "y",        "position", "anchor",  "size",
      "width",   "height", "scale", "scaleX",  "scaleY",   "rotation", "visible", "touchEnabled",
      "enabled", "zOrder", "color", "opacity", "children", "comment"};
  return keys;
}

// Has to be kept in step with typeFields(): a key read there but missing here would take effect
// and still be logged as ignored, and a key listed here but not read there would be dropped
// without a word.
std::set<std::string> buildTypeKeys(WidgetType t) {
  std::set<std::string> keys;
  // This assignment replaces the whole set, so it has to come before the inserts in the switch.
  if (isContainer(t)) keys = {"backgroundColor", "backgroundOpacity", "backgroundImage", "clipping"};
  switch (t) {
    case WidgetType::Button:
      keys.insert({"normal", "pressed", "disabled", "title", "titleFont", "titleFontSize", "titleColor",
                   "bright", "scale9", "capInsets"});
      break;
    case WidgetType::Text:
      keys.insert({"text", "font", "fontSize", "areaSize", "hAlign", "vAlign"});
      break;
    case WidgetType::TextBMFont:
      keys.insert({"text", "fntFile"});
      break;
    case WidgetType::ImageView:
      keys.insert({"image", "scale9", "capInsets"});
      break;
    case WidgetType::LoadingBar:
      keys.insert({"image", "percent", "direction"});
      break;
    case WidgetType::TextField:
      keys.insert({"text", "font", "fontSize", "placeholder", "maxLength", "password", "areaSize", "hAlign",
                   "vAlign"});
      break;
    case WidgetType::ScrollView:
      keys.insert({"direction", "innerSize", "bounce"});
      break;
    case WidgetType::ListView:
      keys.insert({"direction", "itemMargin", "itemModel", "bounce"});
      break;
    // A PageView takes the container keys alone. "direction" is an unknown key for it, and the
    // horizontal default set in widget() stands.
    case WidgetType::PageView:
      break;
    case WidgetType::CheckBox:
      keys.insert({"box", "boxSelected", "cross", "boxDisabled", "selected"});
      break;
    default:
      break;
  }
  return keys;
}

// Builds the sets for all types on the first call and returns a reference into that table, which
// is never freed, so the reference stays valid. at() throws for a type without a row in kTypes.
const std::set<std::string>& typeKeys(WidgetType t) {
  static const auto* table = [] {
    auto* keys = new std::map<WidgetType, std::set<std::string>>();
    // The "Layout" and "Panel" rows share a type, so that set is built twice with the same result.
    for (const auto& entry : kTypes) (*keys)[entry.type] = buildTypeKeys(entry.type);
    return keys;
  }();
  return table->at(t);
}

// The layout's structure; field reads and messages come from FieldReader.
class Parser : public json::FieldReader {
 public:
  using FieldReader::FieldReader;

  // [x, y, w, h] of finite numbers, none negative
  bool insets(const Json::Value& obj, const char* key, const std::string& path, float (&out)[4]) {
    // An absent key is a success and leaves the target at its default; colour() works the same
    // way.
    if (!obj.isMember(key)) return true;
    const Json::Value& v = obj[key];
    bool ok = v.isArray() && v.size() == 4;
    // Testing ok in the loop condition keeps v[i] from being evaluated on a value that is not an
    // array of four, and stops at the first bad element.
    for (Json::ArrayIndex i = 0; ok && i < 4; ++i) ok = isFiniteFloat(v[i]) && v[i].asDouble() >= 0;
    if (!ok) return fail(path, quoted(key) + " must be [x, y, width, height], none negative");
    // Written in a second pass, once all four have passed, so a rejected value leaves the defaults
    // whole.
    for (Json::ArrayIndex i = 0; i < 4; ++i) out[i] = static_cast<float>(v[i].asDouble());
    return true;
  }
  // `given` may be null. It is set to true for a present, valid key and is never cleared, so the
  // caller has to start it at false.
  bool colour(const Json::Value& obj, const char* key, const std::string& path, Rgb* out, bool* given) {
    if (!obj.isMember(key)) return true;
    const Json::Value& v = obj[key];
    bool ok = v.isArray() && v.size() == 3;
    for (Json::ArrayIndex i = 0; ok && i < 3; ++i) {
      // The range is checked before the narrowing casts below, where 256 would wrap to 0 and -1 to
      // 255.
      ok = v[i].isInt() && !v[i].isBool() && v[i].asInt() >= 0 && v[i].asInt() <= 255;
    }
    if (!ok) return fail(path, quoted(key) + " must be [r, g, b] with integers 0..255");
    out->r = static_cast<uint8_t>(v[0].asInt());
    out->g = static_cast<uint8_t>(v[1].asInt());
    out->b = static_cast<uint8_t>(v[2].asInt());
    if (given) *given = true;
    return true;
  }

  // Fills *w from one JSON object and calls itself for children and, through typeFields(), for a
  // list's item model. The type is read first because the key check, the defaults and typeFields()
  // all depend on it. On false *w may be half filled; parseLayout() then drops the whole tree.
  bool widget(const Json::Value& obj, const std::string& path, int depth, WidgetData* w) {
    // The root is depth 0 and each child or item model adds one, so depth 64 is still read and 65
    // fails. This also bounds the recursion.
    if (depth > 64) return fail(path, "widgets nested deeper than 64 levels");
    if (!obj.isObject()) return fail(path, "a widget must be a JSON object");
    std::string typeName;
    if (!string(obj, "type", path, &typeName, Presence::Required)) return false;
    bool known = false;
    for (const auto& t : kTypes) {
      if (typeName == t.name) {
        w->type = t.type;
        known = true;
      }
    }
    if (!known) return fail(path, "unknown widget type \"" + typeName + "\"");
    if (!string(obj, "name", path, &w->name)) return false;
    // From here on messages carry the name as well: path root/children[2] with name bg becomes
    // root/children[2] ("bg"). Nested widgets extend this string, so named ancestors show up in
    // their paths.
    std::string here = w->name.empty() ? path : path + " (\"" + w->name + "\")";

    const std::set<std::string>& own = typeKeys(w->type);
    // An unknown key is logged and skipped, unlike a wrong value, which ends the parse. The
    // message uses the spelling from the file, so a "Panel" is reported as a Panel.
    for (const auto& key : obj.getMemberNames()) {
      if (!commonKeys().count(key) && !own.count(key)) {
        log("LayoutReader: %s: %s: ignoring unknown key \"%s\" for a %s", where().c_str(), here.c_str(),
            key.c_str(), typeName.c_str());
      }
    }

    // Defaults by type: containers sit on their lower-left corner, the rest
    // on their centre; interactive widgets take touches.
    if (isContainer(w->type)) w->anchorX = w->anchorY = 0;
    // These defaults have to be in place before the fields are read; set afterwards, they would
    // overwrite what the file says, such as "touchEnabled": false on a Button.
    w->touchEnabled = w->type == WidgetType::Button || w->type == WidgetType::CheckBox ||
                      w->type == WidgetType::TextField || w->type == WidgetType::ScrollView ||
                      w->type == WidgetType::ListView || w->type == WidgetType::PageView;
    if (w->type == WidgetType::ScrollView || w->type == WidgetType::ListView ||
        w->type == WidgetType::PageView) {
      w->clipping = true;
    }
    // The struct default is Vertical, which suits ScrollView and ListView but not pages.
    if (w->type == WidgetType::PageView) w->direction = ScrollDirection::Horizontal;

    // The && chain stops at the first field that fails, so the message is about that one.
    // "position" is read after "x" and "y" and wins when a file gives both.
    bool ok = integer(obj, "tag", here, &w->tag, INT32_MIN, INT32_MAX) && number(obj, "x", here, &w->x) &&
              number(obj, "y", here, &w->y) && pair(obj, "position", here, &w->x, &w->y, nullptr) &&
              pair(obj, "anchor", here, &w->anchorX, &w->anchorY, nullptr) &&
              pair(obj, "size", here, &w->width, &w->height, &w->hasSize) &&
              number(obj, "rotation", here, &w->rotation) && boolean(obj, "visible", here, &w->visible) &&
              boolean(obj, "touchEnabled", here, &w->touchEnabled) &&
              boolean(obj, "enabled", here, &w->enabled) &&
              integer(obj, "zOrder", here, &w->zOrder, INT32_MIN, INT32_MAX) &&
              colour(obj, "color", here, &w->color, nullptr) && byte(obj, "opacity", here, &w->opacity);
    if (!ok) return false;
    // Read after "size", so a single side can override it: size [100, 50] with width 200 gives 200
    // x 50. One of the two keys is enough to set hasSize; the other side keeps its value from
    // "size", or 0.
    if (obj.isMember("width") || obj.isMember("height")) {
      if (!number(obj, "width", here, &w->width) || !number(obj, "height", here, &w->height)) return false;
      w->hasSize = true;
    }
    // Checked once here, after both ways of giving a size have been read.
    if (w->width < 0 || w->height < 0) return fail(here, "a size cannot be negative");
    if (obj.isMember("scale")) {
      // "scale" is either a pair or one number for both axes.
      if (obj["scale"].isArray()) {
        if (!pair(obj, "scale", here, &w->scaleX, &w->scaleY, nullptr)) return false;
      } else {
        float s = 1;
        if (!number(obj, "scale", here, &s)) return false;
        w->scaleX = w->scaleY = s;
      }
    }
    // Read last so that one axis can differ: scale 2 with scaleY 1 gives 2 by 1.
    if (!number(obj, "scaleX", here, &w->scaleX) || !number(obj, "scaleY", here, &w->scaleY)) return false;

    if (!typeFields(obj, here, depth, w)) return false;

    if (obj.isMember("children")) {
      const Json::Value& kids = obj["children"];
      if (!array(obj, "children", here)) return false;
      // Sized once up front, so each child is parsed straight into its slot and no element moves
      // while a recursive call holds a pointer to it.
      w->children.resize(kids.size());
      for (Json::ArrayIndex i = 0; i < kids.size(); ++i) {
        if (!widget(kids[i], here + "/children[" + std::to_string(i) + "]", depth + 1, &w->children[i]))
          return false;
      }
    }
    return true;
  }

  // Reads the keys that depend on w->type, which widget() has already set together with the type's
  // defaults. depth is needed only for a ListView's item model, which is a widget tree of its own.
  bool typeFields(const Json::Value& obj, const std::string& here, int depth, WidgetData* w) {
    static const std::pair<const char*, TextHAlign> hAligns[] = {
        {"left", TextHAlign::Left}, {"center", TextHAlign::Center}, {"right", TextHAlign::Right}};
    static const std::pair<const char*, TextVAlign> vAligns[] = {
        {"top", TextVAlign::Top}, {"center", TextVAlign::Center}, {"bottom", TextVAlign::Bottom}};
    static const std::pair<const char*, ScrollDirection> scrolls[] = {
        {"none", ScrollDirection::None},
        {"vertical", ScrollDirection::Vertical},
        {"horizontal", ScrollDirection::Horizontal},
        {"both", ScrollDirection::Both}};
    // A ListView is offered fewer choices than a ScrollView: "none" and "both" are left out.
    static const std::pair<const char*, ScrollDirection> lists[] = {
        {"vertical", ScrollDirection::Vertical}, {"horizontal", ScrollDirection::Horizontal}};
    static const std::pair<const char*, BarDirection> bars[] = {{"left", BarDirection::Left},
                                                                {"right", BarDirection::Right}};
    bool ok = true;
    if (isContainer(w->type)) {
      bool given = false;
      Rgb bg;
      ok = colour(obj, "backgroundColor", here, &bg, &given) &&
           byte(obj, "backgroundOpacity", here, &w->backgroundOpacity) &&
           string(obj, "backgroundImage", here, &w->backgroundImage) &&
           boolean(obj, "clipping", here, &w->clipping);
      // The optional stays empty without the key, so "no colour" differs from white. LayoutReader
      // applies backgroundOpacity only together with a colour.
      if (given) w->backgroundColor = bg;
    }
    if (!ok) return false;
    switch (w->type) {
      case WidgetType::Button:
        return string(obj, "normal", here, &w->normalImage) &&
               string(obj, "pressed", here, &w->pressedImage) &&
               string(obj, "disabled", here, &w->disabledImage) && string(obj, "title", here, &w->title) &&
               string(obj, "titleFont", here, &w->titleFont) &&
               number(obj, "titleFontSize", here, &w->titleFontSize) &&
               colour(obj, "titleColor", here, &w->titleColor, nullptr) &&
               boolean(obj, "bright", here, &w->bright) && boolean(obj, "scale9", here, &w->scale9) &&
               insets(obj, "capInsets", here, w->capInsets);
      case WidgetType::Text:
      case WidgetType::TextField: {
        bool area = false;
        ok = string(obj, "text", here, &w->text) && string(obj, "font", here, &w->font) &&
             number(obj, "fontSize", here, &w->fontSize) &&
             pair(obj, "areaSize", here, &w->areaWidth, &w->areaHeight, &area) &&
             choice(obj, "hAlign", here, hAligns, &w->hAlign) &&
             choice(obj, "vAlign", here, vAligns, &w->vAlign);
        // Testing ok first keeps the message of a read that has already failed from being replaced
        // by this one.
        if (ok && w->fontSize <= 0) return fail(here, "\"fontSize\" must be above 0");
        if (ok && w->type == WidgetType::TextField) {
          // maxLength may be 0 to 1048576 (1 << 20), where 0 means no limit.
          ok = string(obj, "placeholder", here, &w->placeholder) &&
               integer(obj, "maxLength", here, &w->maxLength, 0, 1 << 20) &&
               boolean(obj, "password", here, &w->passwordEnabled);
        }
        return ok;
      }
      case WidgetType::TextBMFont:
        return string(obj, "text", here, &w->text) && string(obj, "fntFile", here, &w->fntFile);
      case WidgetType::ImageView:
        return string(obj, "image", here, &w->image) && boolean(obj, "scale9", here, &w->scale9) &&
               insets(obj, "capInsets", here, w->capInsets);
      case WidgetType::LoadingBar:
        ok = string(obj, "image", here, &w->image) && number(obj, "percent", here, &w->percent) &&
             choice(obj, "direction", here, bars, &w->barDirection);
        if (ok && (w->percent < 0 || w->percent > 100))
          return fail(here, "\"percent\" must be a number in 0..100");
        return ok;
      case WidgetType::ScrollView:
        return choice(obj, "direction", here, scrolls, &w->direction) &&
               pair(obj, "innerSize", here, &w->innerWidth, &w->innerHeight, nullptr) &&
               boolean(obj, "bounce", here, &w->bounce);
      case WidgetType::ListView:
        ok = choice(obj, "direction", here, lists, &w->direction) &&
             number(obj, "itemMargin", here, &w->itemMargin) && boolean(obj, "bounce", here, &w->bounce);
        if (ok && obj.isMember("itemModel")) {
          // Held by pointer because a WidgetData cannot contain itself by value. The model is
          // parsed at depth + 1, so list models nested in each other count towards the same limit
          // as children.
          auto model = std::make_shared<WidgetData>();
          if (!widget(obj["itemModel"], here + "/itemModel", depth + 1, model.get())) return false;
          w->itemModel = std::move(model);
        }
        return ok;
      case WidgetType::CheckBox:
        return string(obj, "box", here, &w->boxImage) &&
               string(obj, "boxSelected", here, &w->boxSelectedImage) &&
               string(obj, "cross", here, &w->crossImage) &&
               string(obj, "boxDisabled", here, &w->boxDisabledImage) &&
               boolean(obj, "selected", here, &w->selected);
      // Widget, Layout and PageView end here; the container keys of the last two were read above
      // the switch.
      default:
        return true;
    }
  }
};

}  // namespace

// Returns the first matching row, so WidgetType::Layout gives "Layout" even for a widget written
// as "Panel".
const char* widgetTypeName(WidgetType type) {
  for (const auto& t : kTypes) {
    if (t.type == type) return t.name;
  }
  return "Widget";
}

// Works in two stages: the text becomes a JSON document, then Parser turns that into the tree.
// `error` may be null. The document, the parser and the result are local to the call, so
// concurrent calls share only the constant key and choice tables.
std::shared_ptr<const LayoutData> parseLayout(const std::string& text, const std::string& where,
                                              std::string* error) {
  json::ParseOptions options;
  // Each widget level takes two JSON levels, the children array and the object in it. With the
  // document at 1 and the root at 2, a widget at depth 64 sits at about 130, so the limit in
  // widget() is met first and can name the path.
  options.maxDepth = 200;
  // Without this a repeated key would silently replace the earlier value.
  options.rejectDupKeys = true;
  Json::Value doc;
  std::string jsonError;
  if (!json::parse(text, &doc, &jsonError, options)) {
    if (error) *error = where + ": " + jsonError;
    return nullptr;
  }
  Parser p(where);
  auto layout = std::make_shared<LayoutData>();
  layout->file = where;
  // fail() records the message and yields false, which makes ok false in the same expression.
  bool ok = doc.isObject() || p.fail("document", "the top level must be a JSON object");
  if (ok) {
    int version = 1;
    // The range 1..1 makes 1 the only version accepted; a file without the key counts as version
    // 1.
    ok = p.integer(doc, "version", "document", &version, 1, 1) &&
         p.number(doc, "designWidth", "document", &layout->designWidth) &&
         p.number(doc, "designHeight", "document", &layout->designHeight);
  }
  if (ok) {
    // require() runs first, so a document without "root" is reported as such and widget() is not
    // called.
    ok = p.require(doc, "root", "document") && p.widget(doc["root"], "root", 0, &layout->root);
  }
  if (!ok) {
    if (error) *error = p.error();
    return nullptr;
  }
  return layout;
}

}  // namespace ui
}  // namespace engine
