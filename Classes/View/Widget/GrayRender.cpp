#include "View/Widget/GrayRender.h"

#include "App/Log.h"
#include "engine/core/Node.h"
#include "engine/renderer/GLProgram.h"

// Kept verbatim: the NTSC weighting of the original art direction.
const char* const GrayRender::kFragmentShader =
    "#ifdef GL_ES \n         precision mediump float; \n #endif \n         uniform sampler2D u_texture; \n"
    "         varying vec2 v_texCoord; \n         varying vec4 v_fragmentColor; \n         void main(void) \n"
    "         { \n             // Convert to greyscale using NTSC weightings \n"
    "             vec4 col = texture2D(u_texture, v_texCoord); \n"
    "             float grey = dot(col.rgb, vec3(0.299, 0.587, 0.114)); \n"
    "             gl_FragColor = vec4(grey, grey, grey, col.a); \n         }";

namespace {

void checkGLError(const char* function, int line) {
  unsigned int error = engine::glGetError();
  if (error != 0) {
    Log::autoLog("OpenGL error 0x%04X in %s %s %d\n", error, "Classes/View/Widget/GrayRender", function,
                 line);
  }
}

void setTree(engine::Node* node, engine::GLProgram* program) {
  node->setGLProgram(program);
  for (engine::Node* child : node->getChildren()) setTree(child, program);
}

}  // namespace

GrayRender* GrayRender::getInstance() {
  static GrayRender* instance = new GrayRender();
  return instance;
}

void GrayRender::addGray(engine::Node* node) {
  if (node == nullptr) return;
  engine::GLProgram* program = engine::GLProgram::createWithByteArrays(
      engine::shaders::positionTextureColor_noMVP_vert, kFragmentShader);
  if (program == nullptr) {
    Log::autoLog("GrayRender::addGray: the grey program could not be built");
    return;
  }
  program->setEffect(engine::GLProgram::Effect::Greyscale);
  setTree(node, program);
  program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_POSITION,
                              engine::GLProgram::VERTEX_ATTRIB_POSITION);
  program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_COLOR,
                              engine::GLProgram::VERTEX_ATTRIB_COLOR);
  program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_TEX_COORD,
                              engine::GLProgram::VERTEX_ATTRIB_TEX_COORD);
  checkGLError(__func__, __LINE__);
  program->link();
  checkGLError(__func__, __LINE__);
  program->updateUniforms();
}

void GrayRender::removeGray(engine::Node* node) {
  if (node == nullptr) return;
  engine::GLProgram* standard = engine::GLProgramCache::getInstance()->getGLProgram(
      engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
  setTree(node, standard);
}

bool GrayRender::isGray(const engine::Node* node) {
  const engine::GLProgram* program = node ? node->getGLProgram() : nullptr;
  return program != nullptr && program->getFragmentSource() == kFragmentShader;
}
