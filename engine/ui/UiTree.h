// The UI tree as a person sees it, for tools and diagnostics: every visible
// widget of a scene (and every visible node carrying a name or a tag, such as
// a modal mask) with its name, type, world rectangle, text, tag and whether a
// touch would reach it, nested as on screen, written as JSON. Used by the host's dump
// option and window key and by the player bot. Main thread only.
#pragma once

#include <string>

namespace engine {
class Node;
namespace ui {

// {"scene": TYPE, "nodes": [{"name", "type", "x", "y", "width", "height",
// "text"?, "tag"?, "touchable", "children"?}, ...]}; positions are the world
// rectangle's bottom-left corner in design pixels. Hidden nodes and their
// subtrees are left out. `root` null: the running scene ("{}" when none).
std::string dumpUiTree(Node* root = nullptr);

// The shown text of a text, text field or button title; empty for others.
std::string shownText(const Node* node);

// A node's type for people: the widget's own type name, else its class.
std::string typeName(const Node* node);

}  // namespace ui
}  // namespace engine
