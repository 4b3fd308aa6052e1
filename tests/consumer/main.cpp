// A host application of the installed library: reads the installed
// configuration, builds engine nodes and a wire frame, and prints what it
// saw. Exit status 0 when everything worked.
#include <cstdio>
#include <string>
#include <vector>

#include "App/GlobalFunc.h"
#include "Data/DB/DBUtils.h"
#include "Data/DB/HeroDB.h"
#include "Net/NetSocket/Frame.h"
#include "engine/core/Node.h"

int main() {
  const std::string db = std::string(VELTO_INSTALLED_PACKAGE) + "/velto/common/velto";
  if (!Utils::DBUtils::openDatabase(db)) {
    std::printf("consumer: cannot open %s\n", db.c_str());
    return 1;
  }
  HeroDB hero(1);
  if (hero.isEmpty()) return 1;

  engine::Node* parent = engine::Node::create();
  parent->retain();
  parent->addChild(engine::Node::create());
  const size_t children = parent->getChildren().size();
  parent->release();

  std::vector<uint8_t> frame;
  Frame::buildRequest("{\"action\":\"user.login\"}", Frame::kDefaultRequestKey, Frame::kDefaultCheckMask,
                      &frame);

  std::printf("consumer: velto %s, hero 1 is %s, %zu child, %zu-byte frame\n",
              GlobalFunc::getGameVersion().c_str(), hero.getName().c_str(), children, frame.size());
  return children == 1 && !frame.empty() ? 0 : 1;
}
