// Shader programs, headless: a program keeps its sources, attribute bindings
// and link state so that game code (the grey shader) runs unchanged and tests
// can see which program a node draws with; its effect tells a renderer
// without shaders what to draw instead. GLProgramCache holds the engine's
// standard programs by name. Main thread only.
#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class GLProgram : public Ref {
 public:
  static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR;
  static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;
  static const char* const SHADER_NAME_POSITION_COLOR;
  static const char* const ATTRIBUTE_NAME_POSITION;
  static const char* const ATTRIBUTE_NAME_COLOR;
  static const char* const ATTRIBUTE_NAME_TEX_COORD;
  enum VertexAttrib : unsigned int {
    VERTEX_ATTRIB_POSITION = 0,
    VERTEX_ATTRIB_COLOR = 1,
    VERTEX_ATTRIB_TEX_COORD = 2
  };

  // Autoreleased; null when a source is missing.
  static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);

  void bindAttribLocation(const std::string& attributeName, unsigned int index);
  // -1 when the attribute is not bound.
  int getAttribLocation(const std::string& attributeName) const;
  // Checks that both stages have an entry point; false (logged) otherwise.
  bool link();
  bool isLinked() const { return linked_; }
  void updateUniforms();
  int getUniformsUpdateCount() const { return uniformUpdates_; }
  void use() {}

  // What a renderer without programmable shading (the SDL backend) draws
  // in place of the fragment source.
  enum class Effect { Standard, Greyscale };
  void setEffect(Effect effect) { effect_ = effect; }
  Effect getEffect() const { return effect_; }

  const std::string& getVertexSource() const { return vertexSource_; }
  const std::string& getFragmentSource() const { return fragmentSource_; }
  // The cache name for standard programs, empty for custom ones.
  const std::string& getName() const { return name_; }

 private:
  friend class GLProgramCache;
  GLProgram() = default;
  std::string vertexSource_;
  std::string fragmentSource_;
  std::string name_;
  std::map<std::string, unsigned int> attributes_;
  bool linked_ = false;
  int uniformUpdates_ = 0;
  Effect effect_ = Effect::Standard;
};

class GLProgramCache {
 public:
  static GLProgramCache* getInstance();
  // The standard programs are always present.
  GLProgram* getGLProgram(const std::string& name) const;
  void addGLProgram(GLProgram* program, const std::string& name);
  // Drops custom programs and rebuilds the standard ones.
  void reloadDefaultGLPrograms();

 private:
  GLProgramCache();
  std::map<std::string, RefPtr<GLProgram>> programs_;
};

namespace shaders {
extern const char* const positionTextureColor_vert;
extern const char* const positionTextureColor_noMVP_vert;
extern const char* const positionTextureColor_frag;
extern const char* const positionColor_vert;
extern const char* const positionColor_frag;
}  // namespace shaders

// Pending GL error code: 0 (no error) in the headless engine, unless a test
// raised one with setPendingGLError. Reading clears it.
unsigned int glGetError();
void setPendingGLError(unsigned int code);

}  // namespace engine
