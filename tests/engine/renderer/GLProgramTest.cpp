/*
 * Checks shader programs as objects: the cached standard ones, custom ones built from source text,
 * and their lifetime when a node uses them. A custom program is created first, then has its
 * attributes bound, and is linked last; faulty source text shows up at the link. The pending GL
 * error is tested here too, as a value that is set and then read once.
 */
#include "engine/renderer/GLProgram.h"

#include <gtest/gtest.h>

#include "engine/base/Console.h"
#include "engine/core/Node.h"

namespace {

using engine::GLProgram;

TEST(GLProgram, StandardProgramsAreCachedLinkedAndBound) {
  for (const char* name :
       {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP,
        GLProgram::SHADER_NAME_POSITION_COLOR}) {
    GLProgram* p = engine::GLProgramCache::getInstance()->getGLProgram(name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_TRUE(p->isLinked()) << name;
    EXPECT_EQ(p->getName(), name);
    EXPECT_EQ(p->getAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION), 0) << name;
  }
  EXPECT_EQ(engine::GLProgramCache::getInstance()->getGLProgram("no such program"), nullptr);
  // This variant takes positions that need no matrix, so its vertex source must not mention the
  // uniform at all.
  EXPECT_EQ(engine::GLProgramCache::getInstance()
                ->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP)
                ->getVertexSource()
                .find("u_MVPMatrix"),
            std::string::npos);
}

TEST(GLProgram, CustomProgramKeepsItsSourcesBindingsAndLinkResult) {
  engine::LogCapture capture;
  GLProgram* grey = GLProgram::createWithByteArrays(engine::shaders::positionTextureColor_noMVP_vert,
                                                    "void main(void) { gl_FragColor = vec4(0.5); }");
  ASSERT_NE(grey, nullptr);
  grey->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORD);
  EXPECT_EQ(grey->getAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD), 2);
  // The colour attribute was not bound on this program, so its location is -1; other bindings do
  // not imply it.
  EXPECT_EQ(grey->getAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR), -1);
  EXPECT_TRUE(grey->link());
  grey->updateUniforms();
  EXPECT_EQ(grey->getUniformsUpdateCount(), 1);

  // Neither source has a main(), yet creation succeeds and link reports the failure. Null or empty
  // vertex source, below, is refused at creation.
  GLProgram* broken = GLProgram::createWithByteArrays("attribute vec4 a;", "precision lowp float;");
  ASSERT_NE(broken, nullptr);
  EXPECT_FALSE(broken->link());
  EXPECT_TRUE(capture.contains("no main()"));
  EXPECT_EQ(GLProgram::createWithByteArrays(nullptr, "x"), nullptr);
  EXPECT_EQ(GLProgram::createWithByteArrays("", "x"), nullptr);
}

TEST(GLProgram, ANodeKeepsItsProgramAlive) {
  engine::RefPtr<engine::Node> node = engine::Node::create();
  GLProgram* p = GLProgram::createWithByteArrays("void main(){}", "void main(){}");
  node->setGLProgram(p);
  // Drops the reference the pool held for the new program, leaving the node's as the only one,
  // hence the count of 1. The node itself survives because a RefPtr holds it.
  engine::PoolManager::getInstance()->getCurrentPool()->clear();
  ASSERT_EQ(node->getGLProgram(), p);
  EXPECT_EQ(p->getReferenceCount(), 1u);
  // Gives up the last reference, so p must not be used from here on.
  node->setGLProgram(nullptr);
  EXPECT_EQ(node->getGLProgram(), nullptr);
}

TEST(GLProgram, PendingErrorIsReportedOnceThenCleared) {
  EXPECT_EQ(engine::glGetError(), 0u);
  engine::setPendingGLError(0x0502);
  EXPECT_EQ(engine::glGetError(), 0x0502u);
  EXPECT_EQ(engine::glGetError(), 0u);
}

}  // namespace
