/*
 * Turns the visible part of a node subtree into JSON text. dumpUiTree picks the root and writes
 * the scene's type, then collect walks down recursively, asking typeName and shownText for each
 * entry's labels and filling an array handed in by its caller. Siblings are visited in drawing
 * order, so what is painted first is listed first. The node tree itself is only read.
 */
#include "engine/ui/UiTree.h"

#include <cxxabi.h>
#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
namespace {

// Children in drawing order: by local z-order, then as added.
std::vector<Node*> drawingOrder(const Node* node) {
  // Sorts a copy, so the node's own child list keeps its order; the sort must be stable for
  // children of equal z-order to stay as added.
  std::vector<Node*> children = node->getChildren();
  std::stable_sort(children.begin(), children.end(),
                   [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
  return children;
}

double rounded(float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; }

// Appends the entries of `node`'s visible subtree to `out`: a widget (or a
// named or tagged node) is an entry holding the entries below it; other
// nodes are looked through.
void collect(const Node* node, Json::Value* out) {
  if (!node->isVisible()) return;
  const auto* widget = dynamic_cast<const Widget*>(node);
  const bool entry = widget != nullptr || !node->getName().empty() || node->getTag() != Node::INVALID_TAG;
  if (!entry) {
    // The caller's array is passed straight through, so the children's entries land in the nearest
    // entry above and no level of nesting is added.
    for (const Node* child : drawingOrder(node)) collect(child, out);
    return;
  }
  Json::Value e(Json::objectValue);
  e["name"] = node->getName();
  e["type"] = typeName(node);
  const Size& size = node->getContentSize();
  // Opposite corners may swap under a negative scale, hence the minimum and the absolute
  // difference: corners at x 300 and 200 give x 200 and width 100.
  const Vec2 a = node->convertToWorldSpace(Vec2(0, 0));
  const Vec2 b = node->convertToWorldSpace(Vec2(size.width, size.height));
  e["x"] = rounded(std::min(a.x, b.x));
  e["y"] = rounded(std::min(a.y, b.y));
  e["width"] = rounded(std::fabs(b.x - a.x));
  e["height"] = rounded(std::fabs(b.y - a.y));
  const std::string text = shownText(node);
  if (!text.empty()) e["text"] = text;
  if (node->getTag() != Node::INVALID_TAG) e["tag"] = node->getTag();
  e["touchable"] = widget != nullptr && widget->isTouchEnabled() && widget->isEnabled();
  Json::Value children(Json::arrayValue);
  for (const Node* child : drawingOrder(node)) collect(child, &children);
  if (!children.empty()) e["children"] = std::move(children);
  out->append(std::move(e));
}

}  // namespace

std::string typeName(const Node* node) {
  if (node == nullptr) return std::string();
  if (const auto* widget = dynamic_cast<const Widget*>(node)) {
    const std::string own = widget->getDescription();
    // A game's widget class that keeps the base description reads better
    // under its own name.
    if (own != "Widget") return own;
  }
  // Dereferencing makes typeid report the object's run-time class rather than Node; the demangled
  // name is a malloc'd buffer, so it is handed to free.
  const char* mangled = typeid(*node).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

std::string shownText(const Node* node) {
  if (const auto* t = dynamic_cast<const Text*>(node)) return t->getString();
  if (const auto* t = dynamic_cast<const TextBMFont*>(node)) return t->getString();
  if (const auto* t = dynamic_cast<const TextField*>(node)) return t->getString();
  if (const auto* b = dynamic_cast<const Button*>(node)) return b->getTitleText();
  return std::string();
}

std::string dumpUiTree(Node* root) {
  if (root == nullptr) root = Director::getInstance()->getRunningScene();
  if (root == nullptr) return "{}";
  Json::Value tree(Json::objectValue);
  // Names the running scene even when another root was passed; with no scene running, typeName
  // gets null and gives an empty string.
  tree["scene"] = typeName(Director::getInstance()->getRunningScene());
  Json::Value nodes(Json::arrayValue);
  // A scene given as root gets no entry of its own, even when named; its children become the top
  // level.
  if (dynamic_cast<const Scene*>(root) != nullptr) {
    for (const Node* child : drawingOrder(root)) collect(child, &nodes);
  } else {
    collect(root, &nodes);
  }
  tree["nodes"] = std::move(nodes);
  Json::StreamWriterBuilder writer;
  writer["indentation"] = " ";
  writer["emitUTF8"] = true;
  return Json::writeString(writer, tree) + "\n";
}

}  // namespace ui
}  // namespace engine
