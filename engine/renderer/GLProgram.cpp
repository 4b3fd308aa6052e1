/*
 * Models shader programs as plain data: sources, attribute slots and a link flag, with no GPU
 * calls. The cache builds its standard programs from the sources below on first use and hands them
 * out by name; custom programs are created separately and may be added to it. A pending error
 * code, set by hand, stands in for the GL error state.
 */
#include "engine/renderer/GLProgram.h"

#include <atomic>

#include "engine/base/Console.h"

namespace engine {

// These names are the cache keys under which reloadDefaultGLPrograms() stores the standard
// programs.
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
const char* const GLProgram::SHADER_NAME_POSITION_COLOR = "ShaderPositionColor";
// Must match the attribute names in the shader sources below, since the cache binds slots by these
// strings.
const char* const GLProgram::ATTRIBUTE_NAME_POSITION = "a_position";
const char* const GLProgram::ATTRIBUTE_NAME_COLOR = "a_color";
const char* const GLProgram::ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";

namespace shaders {
const char* const positionTextureColor_vert =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "uniform mat4 u_MVPMatrix;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = u_MVPMatrix * a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";
// Takes positions as they are, without a matrix, so vertices must already be in clip space.
const char* const positionTextureColor_noMVP_vert =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";
// Shared by both textured programs; its varyings must keep the names and types that the two vertex
// shaders write.
const char* const positionTextureColor_frag =
    "#ifdef GL_ES\n"
    "precision lowp float;\n"
    "#endif\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D u_texture;\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);\n"
    "}\n";
const char* const positionColor_vert =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_color;\n"
    "uniform mat4 u_MVPMatrix;\n"
    "varying vec4 v_fragmentColor;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = u_MVPMatrix * a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "}\n";
const char* const positionColor_frag =
    "#ifdef GL_ES\n"
    "precision lowp float;\n"
    "#endif\n"
    "varying vec4 v_fragmentColor;\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = v_fragmentColor;\n"
    "}\n";
}  // namespace shaders

namespace {
std::atomic<unsigned int> g_pendingError{0};
}  // namespace

// Reading and clearing are one atomic step, so a code is reported once and a second call returns
// 0.
unsigned int glGetError() { return g_pendingError.exchange(0); }
void setPendingGLError(unsigned int code) { g_pendingError.store(code); }

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
  // An empty string counts as missing, just like a null pointer.
  if (!vertexSource || !fragmentSource || !*vertexSource || !*fragmentSource) {
    log("GLProgram: missing shader source");
    return nullptr;
  }
  auto* p = new GLProgram();
  p->vertexSource_ = vertexSource;
  p->fragmentSource_ = fragmentSource;
  // The program is returned unlinked and with no attributes bound; the caller does both.
  return finishCreate(p);
}

void GLProgram::bindAttribLocation(const std::string& attributeName, unsigned int index) {
  // Binding a name again replaces its slot. Lookups see the change at once, without another
  // link().
  attributes_[attributeName] = index;
}

int GLProgram::getAttribLocation(const std::string& attributeName) const {
  auto it = attributes_.find(attributeName);
  return it == attributes_.end() ? -1 : static_cast<int>(it->second);
}

bool GLProgram::link() {
  // Nothing is compiled: the check is a text search, and any occurrence of "main" in each source
  // satisfies it.
  bool ok =
      vertexSource_.find("main") != std::string::npos && fragmentSource_.find("main") != std::string::npos;
  if (!ok) log("GLProgram::link: a shader stage has no main()");
  // Linking again overwrites the earlier result, so a program can also go back to unlinked.
  linked_ = ok;
  return ok;
}

void GLProgram::updateUniforms() { ++uniformUpdates_; }

GLProgramCache* GLProgramCache::getInstance() {
  // Created on first use and never deleted, so the programs it holds aren't torn down during
  // static destruction at exit.
  static GLProgramCache* instance = new GLProgramCache();
  return instance;
}

// Filling the cache here means getGLProgram() finds the standard programs from the very first
// call.
GLProgramCache::GLProgramCache() { reloadDefaultGLPrograms(); }

GLProgram* GLProgramCache::getGLProgram(const std::string& name) const {
  auto it = programs_.find(name);
  // The pointer is borrowed: a caller who keeps it past a reload or a replacement must retain it.
  return it == programs_.end() ? nullptr : it->second.get();
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
  if (!program) return;
  program->name_ = name;
  // An existing entry under this name is replaced, standard ones included, until the next reload.
  // The RefPtr keeps the program alive.
  programs_[name] = program;
}

void GLProgramCache::reloadDefaultGLPrograms() {
  // Drops the cache's references. Programs retained elsewhere survive, but later lookups return
  // the newly built objects.
  programs_.clear();
  struct Standard {
    const char* name;
    const char* vert;
    const char* frag;
  };
  const Standard standard[] = {
      {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, shaders::positionTextureColor_vert,
       shaders::positionTextureColor_frag},
      {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, shaders::positionTextureColor_noMVP_vert,
       shaders::positionTextureColor_frag},
      {GLProgram::SHADER_NAME_POSITION_COLOR, shaders::positionColor_vert, shaders::positionColor_frag},
  };
  for (const auto& s : standard) {
    // Not autoreleased: the cache may be filled before any frame runs.
    auto* p = new GLProgram();
    p->vertexSource_ = s.vert;
    p->fragmentSource_ = s.frag;
    p->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION);
    p->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR, GLProgram::VERTEX_ATTRIB_COLOR);
    p->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORD);
    p->link();
    p->name_ = s.name;
    programs_[s.name] = p;
    // The count goes from 1 at creation to 2 in the map, and back to 1 here.
    p->release();  // the cache's RefPtr holds it
  }
}

}  // namespace engine
