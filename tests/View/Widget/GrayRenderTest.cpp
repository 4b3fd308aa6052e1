/*
 * Checks that GrayRender switches a node and its whole subtree to a grey shader program and back
 * to the standard one. Both tests build the same four-node tree, grey part or all of it, and read
 * the outcome from the nodes themselves. The second also covers GL error logging and null nodes.
 */
#include "View/Widget/GrayRender.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Console.h"
#include "engine/core/Node.h"
#include "engine/renderer/GLProgram.h"

namespace {

// root -> a -> a1, root -> b
struct Tree {
  // Holds the root alone; the plain pointers below stay valid through their parents, as long as
  // this reference lives.
  engine::RefPtr<engine::Node> root{engine::Node::create()};
  engine::Node* a = engine::Node::create();
  engine::Node* a1 = engine::Node::create();
  engine::Node* b = engine::Node::create();
  Tree() {
    root->addChild(a);
    a->addChild(a1);
    root->addChild(b);
  }
  std::vector<engine::Node*> all() const { return {root.get(), a, a1, b}; }
};

}  // namespace

TEST(GrayRender, GreysANodeAndEverythingUnderItThenGivesTheStandardProgramBack) {
  Tree t;
  // Starting at a leaves root and b as controls: grey must spread neither up nor sideways.
  GrayRender::getInstance()->addGray(t.a);
  EXPECT_FALSE(GrayRender::isGray(t.root));
  EXPECT_TRUE(GrayRender::isGray(t.a));
  EXPECT_TRUE(GrayRender::isGray(t.a1));
  EXPECT_FALSE(GrayRender::isGray(t.b));

  engine::GLProgram* program = t.a->getGLProgram();
  ASSERT_NE(program, nullptr);
  EXPECT_TRUE(program->isLinked());
  EXPECT_GE(program->getUniformsUpdateCount(), 1);
  EXPECT_EQ(program->getVertexSource(), engine::shaders::positionTextureColor_noMVP_vert);
  EXPECT_EQ(program->getAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_POSITION), 0);
  EXPECT_EQ(program->getAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_COLOR), 1);
  EXPECT_EQ(program->getAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_TEX_COORD), 2);
  EXPECT_NE(program->getFragmentSource().find("vec3(0.299, 0.587, 0.114)"), std::string::npos);

  // a and a1 are grey already, so this also proves that one removal undoes two greyings.
  GrayRender::getInstance()->addGray(t.root);
  GrayRender::getInstance()->removeGray(t.root);
  for (engine::Node* n : t.all()) {
    EXPECT_FALSE(GrayRender::isGray(n));
    ASSERT_NE(n->getGLProgram(), nullptr);
    EXPECT_EQ(n->getGLProgram()->getName(), engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
  }
}

TEST(GrayRender, APendingGLErrorIsLoggedWithWhereItWasSeen) {
  engine::LogCapture capture;
  Tree t;
  engine::setPendingGLError(0x0502);
  GrayRender::getInstance()->addGray(t.root);
  // One line for the call, although four nodes were greyed.
  EXPECT_EQ(capture.count("OpenGL error 0x0502 in Classes/View/Widget/GrayRender addGray "), 1u);
  EXPECT_TRUE(GrayRender::isGray(t.b));
  GrayRender::getInstance()->addGray(nullptr);
  GrayRender::getInstance()->removeGray(nullptr);
}
