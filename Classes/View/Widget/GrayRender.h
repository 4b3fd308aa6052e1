// Greys out a node and everything under it (locked heroes, unavailable
// buttons) by drawing it with a greyscale shader, and gives it the
// standard shader back. Process-wide singleton without state; main thread.
#pragma once

namespace engine {
class Node;
class GLProgram;
}  // namespace engine

class GrayRender {
 public:
  static GrayRender* getInstance();

  // Builds the grey program and sets it on `node` and its descendants.
  void addGray(engine::Node* node);
  // The standard position-texture-colour program (no matrix) back on `node`
  // and its descendants.
  void removeGray(engine::Node* node);
  // True when `node` draws with a grey program.
  static bool isGray(const engine::Node* node);

  static const char* const kFragmentShader;

 private:
  GrayRender() = default;
};
