// Kinds of ids, crafting, reward pictures, texts, unlocking, skills, names
// and the first-pass hook.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Data/Pool/HeroPool.h"
#include "Data/Pool/LevelPool.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/UserPool.h"
#include "Logic/EnchantEquipProperRow.h"
#include "Logic/LogicHelper.h"
#include "engine/base/Console.h"
#include "engine/base/Ref.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/FileUtils.h"
#include "support/ConfigFixture.h"
#include "support/TestEnv.h"

namespace {

// Shared configuration for the fixture. The rows lean on each other: 5002, 5003 and 5004 have no
// recipe of their own, 7001 and 7002 need each other, and 7003 needs itself. The prompts from 65
// to 78 are the labels that the property texts look up, so renumbering them changes the expected
// strings.
const char* kRows = R"sql(
insert into equipment(id, name, art, color, strong, agility, defence, hit_rate, restore_energy, crit)
  values (3001, 'sword', 'e1.png', 0, 5, 0, -2, 0.05, 3, 0), (3002, 'ring', 'e2.png', 2, 10, 0, 0, 0, 0, 0.1),
  (3005, 'charm', 'e5.png', 1, 0, 0, 0, 0, 0, 0.125);
insert into equipment_up(equipment_id, star, add_property_times) values (3002, 1, 1.5), (3002, 0, 1);
insert into item(item_id, art) values (5001, 'frag.png'), (5002, 'ore.png'), (40, 'hero40.png');

-- 6001 <- 2 x 5001 <- 3 x 5002; 6002 <- 5003 (not craftable); 6003 <- 5001 and 5 x 5004
insert into mixin(item_id, sequence, sub_item_id, sub_count) values (6001, 1, 5001, 2), (5001, 1, 5002, 3),
  (6002, 1, 5003, 1), (6003, 1, 5001, 1), (6003, 2, 5004, 5), (6005, 1, 5005, 2),
  (7001, 1, 7002, 1), (7002, 1, 7001, 1), (7003, 1, 7003, 1);

insert into system_prompt values (65, '力量'), (66, '敏捷'), (71, '物防'), (73, '暴击'), (74, '命中'),
  (78, '能量恢复'), (100, '你好');
insert into function_limit_level values (1, 5, 0, '通关后开启'), (2, 10, 0, NULL), (3, 10, 0, '十级开启'),
  (6, 99, 3, 'VIP3开启');
insert into game_config values ('newbee_levelId_one', '101'), ('newbee_levelId_tow', '102');

insert into hero_experience values (1, 100, 2), (2, 200, 0);
insert into skill_level(skill_sequence, skill_level, hero_level, open_hero_color) values (1, 1, 1, 0),
  (1, 5, 10, 0), (2, 1, 1, 2), (2, 3, 10, 2);
insert into skill(id, hero_id, sequence, damage_type, attack, magic_attack) values
  (401, 4, 1, 0, 30, 60), (402, 4, 2, 1, 30, 60), (403, 4, 3, 2, 30, 60), (404, 4, 4, 7, 30, 60),
  (0, 8, 1, 0, 0, 0), (801, 8, 2, 0, 0, 0);
)sql";

// Reloads the configuration and empties the hero, package and level pools before each test.
// UserPool is not reset here, so tests that depend on the player level or VIP level set them
// first.
class LogicHelperRules : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testconfig::loadConfig(kRows));
    HeroPool::getInstance()->clear();
    PackagePool::getInstance()->clear();
    LevelPool::getInstance()->clear();
  }
  LogicHelper* logic = LogicHelper::getInstance();
  PackagePool* bag = PackagePool::getInstance();
};

TEST_F(LogicHelperRules, TellsEquipmentItemsAndCraftableIdsApart) {
  EXPECT_TRUE(logic->isEquipTypeByID(3001));
  EXPECT_FALSE(logic->isEquipTypeByID(5001));
  EXPECT_TRUE(logic->isItemTypeByID(5001));
  EXPECT_FALSE(logic->isItemTypeByID(3001));
  EXPECT_TRUE(logic->isItemFromCombine(6001));
  EXPECT_FALSE(logic->isItemFromCombine(5002));
  // The argument decides alone, with no item looked up in the bag: 0 cannot gain a star and 1 can.
  EXPECT_FALSE(logic->canEquipUpStar(0));
  EXPECT_TRUE(logic->canEquipUpStar(1));
}

// An ingredient counts as available when enough of it is owned or when its own recipe can be met.
// Product 6001 needs two of 5001. With one 5001 and three 5002 the bag is short by one, but 5001
// is made from three 5002, so the answer is true. The nested recipe is checked for a single unit:
// three 5002 are enough even when no 5001 is owned.
TEST_F(LogicHelperRules, CraftingCountsACraftableMissingIngredientAsAvailable) {
  struct Case {
    std::map<int, int> owned;
    int product;
    bool available;
  };
  const Case cases[] = {
      {{}, 6001, false},                      // neither 5001 nor its 5002
      {{{5002, 3}}, 6001, true},              // 5001 missing but craftable
      {{{5002, 2}}, 6001, false},             // 5001 missing and not craftable
      {{{5001, 2}}, 6001, true},              // owned outright
      {{{5001, 1}, {5002, 3}}, 6001, true},   // short of 5001, craftable
      {{{5003, 0}}, 6002, false},             // ingredient without a recipe
      {{{5001, 1}, {5004, 4}}, 6003, false},  // second ingredient short
      {{{5001, 1}, {5004, 5}}, 6003, true},
      {{{5001, 9}}, 4242, false},  // no recipe at all
  };
  for (const auto& c : cases) {
    // Each case starts from an empty bag, otherwise stock from an earlier row would turn a later
    // false into true.
    bag->clear();
    for (const auto& [id, count] : c.owned) bag->insertSupply(id, count);
    EXPECT_EQ(logic->isItemCombineAvaliable(c.product), c.available) << c.product;
  }
}

// The search through sub-recipes has to stop when it meets an id it is already working on, since
// 7001 leads to 7002 and back to 7001. Such an id counts as not craftable, and the log records it.
TEST_F(LogicHelperRules, ARecipeThatRefersBackToItselfIsNotCraftable) {
  engine::LogCapture capture;
  EXPECT_FALSE(logic->isItemCombineAvaliable(7001));  // 7001 <- 7002 <- 7001
  EXPECT_FALSE(logic->isItemCombineAvaliable(7003));  // 7003 <- 7003
  EXPECT_TRUE(capture.contains("refers back to itself"));
  bag->insertSupply(7002, 1);
  EXPECT_TRUE(logic->isItemCombineAvaliable(7001));  // owned: the cycle is never walked
}

// The map holds what other parts of a screen have already claimed. For an id in the map, the new
// need is added and written back: 3 reserved plus 2 gives 5. For an id that is not in the map, the
// plain need is returned and no entry is created.
TEST_F(LogicHelperRules, ReservedCountsRaiseTheNeed) {
  std::map<int, int> reserved = {{501, 3}};
  EXPECT_EQ(logic->getNeedNum(501, 2, reserved), 5);
  EXPECT_EQ(reserved.at(501), 5);
  EXPECT_EQ(logic->getNeedNum(502, 2, reserved), 2);
  EXPECT_EQ(reserved.count(502), 0u);

  bag->insertSupply(5005, 3);
  // The recipe for 6005 takes two of 5005 and three are owned, so it passes both without a map and
  // with an empty one.
  EXPECT_TRUE(logic->isItemCombineAvaliable(6005));
  std::map<int, int> none;
  EXPECT_TRUE(logic->isItemCombineAvaliable(6005, none));
  std::map<int, int> screen = {{5005, 2}};  // two already counted elsewhere
  // Two are reserved and two more are needed, which makes 4 against 3 owned. The map still moves
  // to 4 although the answer is false, so a caller that reuses the map carries the claim along.
  EXPECT_FALSE(logic->isItemCombineAvaliable(6005, screen));
  EXPECT_EQ(screen.at(5005), 4);
}

TEST_F(LogicHelperRules, RewardPicturesFollowTheRewardType) {
  const std::string dir = testenv::makeTempSubdir("art");
  for (const char* file : {"hero", "item"}) ::mkdir((dir + "/" + file).c_str(), 0700);
  std::ofstream(dir + "/hero/hero40.png") << "png";
  std::ofstream(dir + "/item/frag.png") << "png";
  // The picture lookup goes through FileUtils, so the temporary folder must be on its search path
  // before any path is asked for.
  engine::FileUtils::getInstance()->addSearchPath(dir, true);
  struct Case {
    int id, type;
    std::string path;
  };
  // Types 0, 1, 2 and 9 give a fixed picture whatever the id. Type 7 looks in the hero folder and
  // types 3, 4 and 8 in the item folder, with the file name taken from the art column. A type
  // outside the known range gives an empty path, not the placeholder.
  const Case cases[] = {
      {1, 0, "common/gold.png"},
      {1, 1, "common/exp.png"},
      {1, 2, "common/exp.png"},
      {1, 9, "common/diamond.png"},
      {40, 7, "hero/hero40.png"},
      {5001, 3, "item/frag.png"},
      {5001, 8, "item/frag.png"},
      {5002, 4, "GUI/image.png"},  // picture missing
      {5001, 10, ""},
      {5001, -1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(logic->getIconPathByRewardID(c.id, c.type), c.path) << c.type;
}

// Lines are appended to the caller's text, and the return value is the number of lines added.
// Rates are shown as percentages with one decimal, so 0.05 becomes 5.0% and 0.125 becomes 12.5%,
// while plain values such as 5 stay whole numbers.
TEST_F(LogicHelperRules, EquipmentPropertyTextListsPositiveValuesInOrder) {
  std::string text = "头\n";
  EXPECT_EQ(logic->getEquipPropertyStr(3001, text), 3);  // defence -2 and crit 0 give no line
  EXPECT_EQ(text, "头\n力量+5\n命中+5.0%\n能量恢复+3\n");

  std::string crit;
  EXPECT_EQ(logic->getEquipPropertyStr(3005, crit), 1);
  EXPECT_EQ(crit, "暴击+12.5%\n");
  std::string none;
  // An unknown equipment id adds nothing and leaves the text untouched.
  EXPECT_EQ(logic->getEquipPropertyStr(9999, none), 0);
  EXPECT_EQ(none, "");
  EXPECT_EQ(logic->getSystemPromp(100), "你好");
  EXPECT_EQ(logic->getSystemPromp(101), "");
}

TEST(LogicHelperTexts, AOneNumberTextTakesItsNumberAndNothingElse) {
  struct Case {
    const char* format;
    int number;
    const char* shown;
  };
  // Only the first %d or %i takes the number. A doubled percent sign collapses to one, and a lone
  // percent sign at the end is kept as it is.
  const Case cases[] = {
      {"等级达到%d级方能开启该关卡", 12, "等级达到12级方能开启该关卡"},
      {"需要等级：%d", -3, "需要等级：-3"},
      {"%i级", 7, "7级"},
      {"百分之%d%%", 50, "百分之50%"},
      {"没有数字", 5, "没有数字"},
      // never a printf format: other conversions and a second number stay
      {"%s的%d", 4, "%s的4"},
      {"%d和%d", 1, "1和%d"},
      {"%n%x%", 9, "%n%x%"},
      {"", 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LogicHelper::formatNumber(c.format, c.number), c.shown) << c.format;
}

TEST(LogicHelperTexts, PromptsWithANumberAreFilledInFromTheConfiguration) {
  ASSERT_TRUE(
      testconfig::loadConfig("insert into system_prompt values (20, '等级达到%d级方能开启该关卡'), (48, "
                             "'需要等级：%d'), (49, '%s%s%s');"));
  LogicHelper* logic = LogicHelper::getInstance();
  EXPECT_EQ(logic->getSystemPromp(20, 15), "等级达到15级方能开启该关卡");
  EXPECT_EQ(logic->getSystemPromp(48, 30), "需要等级：30");
  // The capture begins after the two well-formed prompts, so the message it finds comes from row
  // 49, which has three %s and no place for the number.
  engine::LogCapture log;
  EXPECT_EQ(logic->getSystemPromp(49, 1), "%s%s%s");  // a broken row reads, it does not crash
  EXPECT_TRUE(log.contains("does not take 1 numbers"));
}

// The increase is the base value times the star multiplier less one. Star 1 of 3002 has multiplier
// 1.5, so strength 10 gives +5 and crit 0.1 gives +5.00%. Percentages carry two decimals here,
// unlike the one decimal of getEquipPropertyStr.
TEST_F(LogicHelperRules, EnchantRowsShowTheIncreaseAtTheWornStar) {
  HeroPool::getInstance()->insertHero(4, 1, 0, 1, 1);
  HeroPool::getInstance()->insertHeroEquip(4, 2, 3002, 1, 0);
  std::vector<EnchantEquipProperty> rows;
  ASSERT_EQ(logic->getEnchantEquipPropertStr(4, 2, 3002, rows), 2);
  EXPECT_EQ(rows[0].label, "力量");
  EXPECT_EQ(rows[0].base, "10");
  EXPECT_EQ(rows[0].increase, "+5");
  EXPECT_EQ(rows[1].label, "暴击");
  EXPECT_EQ(rows[1].base, "10.00%");
  EXPECT_EQ(rows[1].increase, "+5.00%");

  // At star 0 (multiplier 1) there is no increase.
  HeroPool::getInstance()->insertHeroEquip(4, 2, 3002, 0, 0);
  // A separate vector makes indexes 0 and 1 the rows of this call, whatever the first call left in
  // the other one.
  std::vector<EnchantEquipProperty> plain;
  ASSERT_EQ(logic->getEnchantEquipPropertStr(4, 2, 3002, plain), 2);
  EXPECT_EQ(plain[0].increase, "");
  EXPECT_EQ(plain[1].increase, "");
}

TEST_F(LogicHelperRules, EnchantRowsBecomeWidgetsStackedDownTheTextArea) {
  // Declared first, so it is destroyed after every other local of the test.
  engine::AutoreleasePool pool;
  HeroPool::getInstance()->insertHero(4, 1, 0, 1, 1);
  HeroPool::getInstance()->insertHeroEquip(4, 2, 3002, 1, 0);
  engine::ui::Layout* area = engine::ui::Layout::create();
  area->setContentSize(engine::Size(300, 200));
  ASSERT_EQ(logic->getEnchantEquipPropertStr(4, 2, 3002, area), 2);
  ASSERT_EQ(area->getChildrenCount(), 2u);
  auto* strong = dynamic_cast<EnchantEquipProperRow*>(area->getChildren()[0]);
  auto* crit = dynamic_cast<EnchantEquipProperRow*>(area->getChildren()[1]);
  // dynamic_cast gives null for a child of another type, so this must stop the test before the
  // rows are dereferenced.
  ASSERT_TRUE(strong && crit);
  EXPECT_EQ(strong->getLabel()->getString(), "力量");
  EXPECT_EQ(strong->getBase()->getString(), "10");
  ASSERT_NE(strong->getIncrease(), nullptr);
  EXPECT_EQ(strong->getIncrease()->getString(), "+5");
  EXPECT_EQ(crit->getBase()->getString(), "10.00%");
  const engine::Color4B grey = strong->getLabel()->getTextColor();
  EXPECT_EQ(grey.r, 71);
  EXPECT_EQ(grey.g, 71);
  EXPECT_EQ(grey.b, 71);
  // The y axis points up, so the first row sits one row height below the top edge at 200 and the
  // second sits two heights below it.
  EXPECT_FLOAT_EQ(strong->getPositionY(), 200 - EnchantEquipProperRow::kRowHeight);
  EXPECT_FLOAT_EQ(crit->getPositionY(), 200 - 2 * EnchantEquipProperRow::kRowHeight);

  // Without an increase the row has no third text; later rows go below.
  HeroPool::getInstance()->insertHeroEquip(4, 2, 3002, 0, 0);
  // The call adds to the area without clearing it. Two rows are already there, so the next one
  // takes the third place, at 200 minus three row heights.
  ASSERT_EQ(logic->getEnchantEquipPropertStr(4, 2, 3002, area), 2);
  ASSERT_EQ(area->getChildrenCount(), 4u);
  auto* plain = dynamic_cast<EnchantEquipProperRow*>(area->getChildren()[2]);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->getIncrease(), nullptr);
  EXPECT_FLOAT_EQ(plain->getPositionY(), 200 - 3 * EnchantEquipProperRow::kRowHeight);
  // Without an area no widgets can be placed, but the number of property rows is still returned.
  EXPECT_EQ(logic->getEnchantEquipPropertStr(4, 2, 3002, nullptr), 2);
}

struct RecordingTips : LogicTipDelegate {
  void showMsgTips(const std::string& text) override { tips.push_back(text); }
  std::vector<std::string> tips;
};

// Level 5 is below the limit of 10 for functions 2 and 3, so both stay shut. A tip needs the
// second argument to be true and a description in the row, which leaves exactly one recorded text
// after three refusals.
TEST_F(LogicHelperRules, FunctionsOpenByPlayerLevelAndShowTheirTipWhenLocked) {
  RecordingTips tips;
  logic->setTipDelegate(&tips);
  UserPool::getInstance()->setUserLv(5);
  EXPECT_FALSE(logic->isFunctionOpen(3, false));
  EXPECT_TRUE(tips.tips.empty());
  EXPECT_FALSE(logic->isFunctionOpen(3, true));
  EXPECT_FALSE(logic->isFunctionOpen(2, true));  // no description: no tip
  EXPECT_EQ(tips.tips, std::vector<std::string>{"十级开启"});

  // Function 1 also needs the guide's second check point (102) passed.
  EXPECT_FALSE(logic->isFunctionOpen(1, true));
  EXPECT_EQ(tips.tips.back(), "通关后开启");
  LevelPool::getInstance()->insertCommonLevel(102, 3, 1);
  EXPECT_TRUE(logic->isFunctionOpen(1, true));
  // The tips object is local, so the singleton must let go of it before the test returns.
  logic->setTipDelegate(nullptr);
}

// The third column of the row is the VIP limit, and reaching it exactly is enough: VIP 2 is
// refused and VIP 3 is let in. The row does have a description, yet no tip appears even when one
// is asked for.
TEST_F(LogicHelperRules, FunctionSixIsGatedByVipOnlyAndNeverShowsATip) {
  RecordingTips tips;
  logic->setTipDelegate(&tips);
  UserPool::getInstance()->setUserLv(1);
  UserPool::getInstance()->vip_level = 2;
  engine::LogCapture capture;
  EXPECT_FALSE(logic->isFunctionOpen(6, true));
  EXPECT_TRUE(capture.contains("userVip:2  limitVip:3"));
  UserPool::getInstance()->vip_level = 3;
  EXPECT_TRUE(logic->isFunctionOpen(6, true));  // player level 1 is far below 99
  EXPECT_TRUE(tips.tips.empty());
  logic->setTipDelegate(nullptr);
}

// Answers 555 for the second check point and 0 for the others, an id that differs from the
// configured 102 so that the two sources can be told apart.
struct RecordingGuide : LogicGuideDelegate {
  int getNewbeeLevelId(int which) override { return which == 2 ? 555 : 0; }
  void setLeveId(int id) override { passed.push_back(id); }
  std::vector<int> passed;
};

// While a guide is attached, its check point replaces the configured one, so having passed 102 no
// longer opens function 1. A pass recorded as a hard level counts just as a common one does.
TEST_F(LogicHelperRules, TheGuideSuppliesItsCheckPointAndHearsOfFirstPasses) {
  RecordingGuide guide;
  logic->setGuideDelegate(&guide);
  UserPool::getInstance()->setUserLv(5);
  LevelPool::getInstance()->insertCommonLevel(102, 3, 1);
  EXPECT_FALSE(logic->isFunctionOpen(1, false));  // the guide says 555
  LevelPool::getInstance()->insertHardLevel(555, 1, 1);
  EXPECT_TRUE(logic->isFunctionOpen(1, false));

  engine::LogCapture capture;
  logic->onFirstPassLevel(103, 3);
  EXPECT_TRUE(capture.contains("第一次通关:103"));
  EXPECT_EQ(guide.passed, std::vector<int>{103});
  logic->setGuideDelegate(nullptr);
  logic->onFirstPassLevel(104, 1);  // no guide: only logged
  EXPECT_TRUE(capture.contains("第一次通关:104"));
}

// Slot 1 opens at colour 0 and slot 2 at colour 2. The level cap is the highest skill level whose
// hero level has been reached: at hero level 10 that is 5 for slot 1 and 3 for slot 2. A slot that
// is still closed has a cap of 0.
TEST_F(LogicHelperRules, SkillSlotsOpenByColourAndCapByHeroLevel) {
  EXPECT_TRUE(logic->isSkillEnable(0, 1));
  EXPECT_FALSE(logic->isSkillEnable(1, 2));
  EXPECT_TRUE(logic->isSkillEnable(2, 2));
  EXPECT_EQ(logic->getMaxSkillLv(10, 1, 1), 5);
  EXPECT_EQ(logic->getMaxSkillLv(10, 1, 2), 0);  // slot 2 opens at colour 2
  EXPECT_EQ(logic->getMaxSkillLv(10, 2, 2), 3);

  HeroPool::getInstance()->insertHero(4, 1, 0, 1, 1);
  EXPECT_TRUE(logic->isHeroSkillEnableByIdx(4, 1));
  EXPECT_FALSE(logic->isHeroSkillEnableByIdx(4, 2));
  EXPECT_FALSE(logic->isHeroLvMax(4));
  // Inserting the same id again replaces the hero's level. The experience table ends at level 2,
  // which makes that the maximum.
  HeroPool::getInstance()->insertHero(4, 2, 0, 1, 1);
  EXPECT_TRUE(logic->isHeroLvMax(4));
}

// The index counts from 0 through the hero's skill rows, so index 3 is the fourth row.
// getSkillIDByIdx instead takes the sequence, which starts at 1: sequence 3 gives 403. A skill id
// of 0 means that there is none, so a row carrying that id does not count as existing.
TEST_F(LogicHelperRules, ExistSkillCountsRowPositionsNotSequences) {
  struct Case {
    int heroId, index;
    bool exists;
  };
  const Case cases[] = {{4, 0, true},  {4, 1, true},   {4, 2, true},  {4, 3, true},
                        {4, 4, false}, {4, -1, false}, {8, 0, false},  // a row whose id is 0
                        {8, 1, true},  {9, 0, false}};
  for (const auto& c : cases)
    EXPECT_EQ(logic->isExistSkill(c.heroId, c.index), c.exists) << c.heroId << " " << c.index;
  EXPECT_EQ(logic->getSkillIDByIdx(4, 3), 403);
  EXPECT_EQ(logic->getSkillIDByIdx(4, 5), 0);
}

// Every row has attack 30 and magic attack 60, so the result shows which column was read.
TEST_F(LogicHelperRules, SkillDamageFollowsTheDamageType) {
  EXPECT_DOUBLE_EQ(logic->getSkillDamageByID(401), 30);  // type 0: attack
  EXPECT_DOUBLE_EQ(logic->getSkillDamageByID(402), 60);  // type 1: magic attack
  EXPECT_DOUBLE_EQ(logic->getSkillDamageByID(403), 60);  // type 2: magic attack
  EXPECT_DOUBLE_EQ(logic->getSkillDamageByID(404), 0);   // any other type
  EXPECT_DOUBLE_EQ(logic->getSkillDamageByID(999), 0);
}

// The quality is a lower bound: asking for 2 counts the heroes of colour 2 and 4, and asking for 5
// counts none of the three.
TEST_F(LogicHelperRules, CountsHerosByQuality) {
  HeroPool* heros = HeroPool::getInstance();
  heros->insertHero(1, 1, 0, 1, 0);
  heros->insertHero(2, 1, 0, 1, 2);
  heros->insertHero(3, 1, 0, 1, 4);
  EXPECT_EQ(logic->getHeroCount(), 3);
  EXPECT_EQ(logic->getHeroCountByQuality(2), 2);
  EXPECT_EQ(logic->getHeroCountByQuality(5), 0);
}

TEST(LogicHelperNames, RandomNameIsEightCharactersOfTheAlphabet) {
  const std::string name = LogicHelper::getInstance()->getRandomName();
  ASSERT_EQ(name.size(), 8u);
  for (char c : name)
    EXPECT_NE(std::string("0123456789abcdefghijklmnopqrstuvwxyz").find(c), std::string::npos);
}

TEST(LogicHelperNames, RandomNamesAreSeededByTheDeviceTimeInSeconds) {
  // The clock is handed over as a unique_ptr, so this raw pointer does not own it and must not be
  // used after the last line uninstalls the clock.
  auto* clock = static_cast<engine::ManualClock*>(
      engine::DeviceClock::install(std::make_unique<engine::ManualClock>()));
  clock->setLocal(2015, 3, 7, 9, 5, 3, 100);
  const std::string first = LogicHelper::getInstance()->getRandomName();
  clock->setLocal(2015, 3, 7, 9, 5, 3, 900000);  // same second
  EXPECT_EQ(LogicHelper::getInstance()->getRandomName(), first);
  clock->setLocal(2015, 3, 7, 9, 5, 4);
  EXPECT_NE(LogicHelper::getInstance()->getRandomName(), first);
  engine::DeviceClock::install(nullptr);
}

TEST(LogicHelperNames, RandomNickJoinsTitleSurnameAndName) {
  // With a single row, the random picks have only one possible outcome, which makes the nick
  // predictable.
  ASSERT_TRUE(testconfig::loadConfig("insert into user_name_change values (1, '勇敢的', '李', '白');"));
  EXPECT_EQ(LogicHelper::getInstance()->getRandomNick(), "勇敢的李白");
  ASSERT_TRUE(testconfig::loadConfig(""));  // an empty table gives an empty nick
  EXPECT_EQ(LogicHelper::getInstance()->getRandomNick(), "");
}

}  // namespace

// Numbers are used up from left to right. With "%d-%d" and only 1 given, the first place becomes 1
// and the second stays as text. A message is logged when numbers and places do not match, and also
// when an unsupported conversion or a lone percent sign remains.
TEST(LogicHelperTexts, PromptNumbersAreFilledInOrderAndNothingElseIsRead) {
  struct Case {
    const char* format;
    std::vector<long long> numbers;
    const char* shown;
    bool logged;
  };
  const Case cases[] = {
      {"是否进行今天第%d次购买，花费%d钻石购买%d次挑战机会？",
       {2, 100, 5},
       "是否进行今天第2次购买，花费100钻石购买5次挑战机会？",
       false},
      {"是否花费%d钻石清除冷却时间？", {50}, "是否花费50钻石清除冷却时间？", false},
      {"100%% 获得%i", {7}, "100% 获得7", false},
      {"%d-%d", {1}, "1-%d", true},         // a number short
      {"%s%n%x", {3}, "%s%n%x", true},      // never a printf format
      {"没有数字", {1}, "没有数字", true},  // a number too many
      {"结尾%", {}, "结尾%", true},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps a message from an earlier row from satisfying this one.
    engine::LogCapture capture;
    EXPECT_EQ(LogicHelper::formatNumbers(c.format, c.numbers), c.shown) << c.format;
    EXPECT_EQ(capture.contains("does not take"), c.logged) << c.format;
  }
}
