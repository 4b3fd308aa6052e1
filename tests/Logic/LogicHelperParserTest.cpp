// The rules the reply parser applies once LogicHelper is attached to it.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <vector>

#include "Data/Pool/HeroPool.h"
#include "Data/Pool/JsonHelper.h"
#include "Data/Pool/LevelPool.h"
#include "Logic/LogicHelper.h"
#include "engine/base/Console.h"
#include "support/ConfigFixture.h"

namespace {

// Keeps every id passed to setLeveId in arrival order, so a pass reported twice would show up as a
// second entry.
struct RecordingGuide : LogicGuideDelegate {
  int getNewbeeLevelId(int) override { return 0; }
  void setLeveId(int id) override { passed.push_back(id); }
  std::vector<int> passed;
};

rapidjson::Document parse(const char* text) {
  rapidjson::Document doc;
  doc.Parse(text);
  return doc;
}

TEST(LogicHelperParser, ParsedHeroesGetTheirFightPowerAndFirstPassesReachTheGuide) {
  ASSERT_TRUE(testconfig::loadConfig(R"sql(
insert into hero(id, strong, hit_rate) values (2, 99, 99);
insert into check_point(id, type, row_id) values (101, 0, 1);
)sql"));
  // Both pools are singletons. A check point 101 left over from another test would already be
  // known, and its first pass would not be reported.
  HeroPool::getInstance()->clear();
  LevelPool::getInstance()->clear();
  RecordingGuide guide;
  LogicHelper::getInstance()->setGuideDelegate(&guide);
  LogicHelper::getInstance()->attachToParser();

  engine::LogCapture capture;
  JsonHelper::getInstance()->parseHeros(
      parse(R"({"heros":[{"id":2,"level":1,"exp":0,"star":0,"color":0}]})"));
  ASSERT_NE(HeroPool::getInstance()->getHero(2), nullptr);
  // The hero's level, star and colour are all minimal, and the expected power of 99 equals the
  // strong and hit_rate values in the configuration row.
  EXPECT_EQ(HeroPool::getInstance()->getHero(2)->fight, 99);
  EXPECT_TRUE(capture.contains("aculate hero:2 fight time:"));

  const auto reply = parse(R"({"check_point":{"normal":{"a":{"id":101,"count":1,"star":3}}}})");
  JsonHelper::getInstance()->parseBattleInfo(reply);
  JsonHelper::getInstance()->parseBattleInfo(reply);  // known now: no second first pass
  EXPECT_EQ(guide.passed, std::vector<int>{101});
  EXPECT_EQ(capture.count("第一次通关:101"), 1u);
  // The guide lives on this test's stack while LogicHelper is a singleton, so the pointer has to
  // be withdrawn before the guide is destroyed.
  LogicHelper::getInstance()->setGuideDelegate(nullptr);
}

}  // namespace
