// The views of the hero, skill, equipment and item tables against the
// packaged sample database.
#include <gtest/gtest.h>

#include "Data/DB/AttackEffectDB.h"
#include "Data/DB/CoreSkillDB.h"
#include "Data/DB/EquipDB.h"
#include "Data/DB/EquipmentUpDB.h"
#include "Data/DB/FixtureDB.h"
#include "Data/DB/HeroDB.h"
#include "Data/DB/HeroExpDB.h"
#include "Data/DB/HeroMixinDB.h"
#include "Data/DB/HeroQualityDB.h"
#include "Data/DB/HeroSoundDB.h"
#include "Data/DB/ItemDB.h"
#include "Data/DB/ItemMixinDB.h"
#include "Data/DB/QualityPlus.h"
#include "Data/DB/SkillDB.h"
#include "Data/DB/SkillLvDB.h"
#include "Data/DB/SkillTypeDB.h"
#include "Data/DB/StarDB.h"
#include "Data/Pool/PackagePool.h"
#include "engine/base/Console.h"

namespace {

class HeroTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::LogCapture quiet;
    ASSERT_TRUE(fixture::openSampleDatabase());
  }
  static void TearDownTestSuite() { Utils::DBUtils::destroyInstance(); }
};

}  // namespace

TEST_F(HeroTables, HeroViewReadsItsColumnsByIdAndAsReusableSingleton) {
  HeroDB hero(6);
  EXPECT_EQ(hero.getDBName(), "hero");
  EXPECT_EQ(hero.getName(), "皇甫仙仙");
  EXPECT_EQ(hero.getBoneName(), "huangxx");
  EXPECT_EQ(hero.getIcon(), "huangxx.png");
  EXPECT_EQ(hero.getProfession(), 2);
  EXPECT_EQ(hero.getPosition(), 2);  // the back row
  EXPECT_DOUBLE_EQ(hero.getRange(), 380.0);
  EXPECT_DOUBLE_EQ(hero.getCrit(), 0.05);

  HeroDB* shared = HeroDB::getInstance();
  ASSERT_EQ(shared, HeroDB::getInstance());
  shared->initWithHeroID(35);
  EXPECT_EQ(shared->getBoneName(), "sujin");
  shared->initWithHeroID(-7);
  EXPECT_TRUE(shared->isEmpty());
  EXPECT_EQ(shared->getBoneName(), "");
}

TEST_F(HeroTables, AllShowHeroesAreAMultiRowListOfEveryObtainableHero) {
  HeroDB all;
  all.initAllShowHeros();
  ASSERT_TRUE(all.isMultiRow());
  ASSERT_GE(all.getRowCount(), 12);
  for (int i = 0; i < all.getRowCount(); ++i) EXPECT_EQ(all.getInt(i, "hero_show"), 1) << i;
  EXPECT_TRUE(all.getValue(all.getRowCount(), "id").isNull());
}

TEST_F(HeroTables, LevelCurveEndsWithNextLevelZero) {
  HeroExpDB first(1);
  EXPECT_EQ(first.getNextLevel(), 2);
  EXPECT_GT(first.getExp(), 0);
  HeroExpDB* top = HeroExpDB::getInstance();
  top->init(60);
  EXPECT_EQ(top->getNextLevel(), 0);
  EXPECT_TRUE(top->getValue(-1, "next_level").isInt());
}

TEST_F(HeroTables, StarGrowthAndColourBonusAreKeyedByHeroAndGrade) {
  StarDB star(6, 2);
  EXPECT_DOUBLE_EQ(star.getIntelligenceUp(), 3.25);
  StarDB::getInstance()->init(6, 6);
  EXPECT_TRUE(StarDB::getInstance()->isEmpty());

  QualityPlus plus(6, 3);
  EXPECT_EQ(plus.getAtk(), 16);
  EXPECT_EQ(plus.getHp(), 120);
  EXPECT_DOUBLE_EQ(plus.getCrit(), 0.01);
}

TEST_F(HeroTables, QualityRecipesHaveSixSlotsAndMissingSlotsHoldNull) {
  HeroQualityDB recipe(6, 3);
  ASSERT_TRUE(recipe.isMultiRow());
  ASSERT_EQ(recipe.getRowCount(), 6);
  EXPECT_EQ(recipe.getEquipmentID(0), 5013);

  HeroQualityDB one(6, 3, 4);
  EXPECT_FALSE(one.isMultiRow());
  EXPECT_EQ(one.getEquipmentID(), 5016);

  HeroQualityDB* shared = HeroQualityDB::getInstance();
  shared->init(6, 3, 7);
  EXPECT_TRUE(shared->getData().isNull());
}

TEST_F(HeroTables, FragmentRowsSummonAndRaiseStars) {
  HeroMixinDB summon(7006);
  EXPECT_EQ(summon.getHeroID(), 6);
  EXPECT_EQ(summon.getHeroStar(), 0);
  EXPECT_EQ(summon.getCount(), 10);
  HeroMixinDB third(6, 3);
  EXPECT_EQ(third.getCount(), 50);
  EXPECT_EQ(third.getGold(), 20000);
}

TEST_F(HeroTables, SkillsByIdByHeroAndBySlot) {
  SkillDB core(431);
  EXPECT_EQ(core.getSkillID(), 431);
  EXPECT_EQ(core.getDamageType(), 1);
  SkillDB all(43, 0);
  ASSERT_TRUE(all.isMultiRow());
  EXPECT_EQ(all.getRowCount(), 4);
  SkillDB heal(43, 2, 0);
  EXPECT_EQ(heal.getSkillID(), 432);
  EXPECT_EQ(heal.getDamageType(), 2);
}

TEST_F(HeroTables, SkillTargetsAnswerOnlyForPositionsZeroToFour) {
  SkillTypeDB* type = SkillTypeDB::getInstance();
  type->init(433);  // reaches the first two positions
  struct Case {
    int pos;
    bool reached;
  };
  const Case cases[] = {{-1, false}, {0, true}, {1, true}, {2, false}, {4, false}, {5, false}};
  for (const auto& c : cases) EXPECT_EQ(type->isOnTargetByPos(c.pos), c.reached) << c.pos;

  CoreSkillDB big(431);
  EXPECT_EQ(big.getBigType(), 2);
  EXPECT_TRUE(big.isPlayCoreSkillByPos(0));
  EXPECT_FALSE(big.isPlayCoreSkillByPos(4));
  EXPECT_FALSE(big.isPlayCoreSkillByPos(5));
  EXPECT_EQ(big.getTypeface(), "typeface_kuandqx.png");
}

TEST_F(HeroTables, SkillLevelsByColourBySkillLevelAndByHeroLevel) {
  SkillLvDB byLevel(2, 10);
  EXPECT_EQ(byLevel.getHeroLevel(), 10);
  EXPECT_EQ(byLevel.getNextLevel(), 11);
  SkillLvDB cap(2, 25, 0);
  EXPECT_EQ(cap.getSkillLv(), 25);
  SkillLvDB opening(1);
  ASSERT_TRUE(opening.isMultiRow());
  EXPECT_GT(opening.getRowCount(), 0);
  for (int i = 0; i < opening.getRowCount(); ++i) EXPECT_EQ(opening.getOpenHeroColor(i), 1);
}

TEST_F(HeroTables, EffectsAndSoundsByHeroId) {
  AttackEffectDB* art = AttackEffectDB::Instance();
  art->init(43);
  EXPECT_EQ(art->getAttack(), 2);
  EXPECT_EQ(AttackEffectDB(6).getAttack(), 3);
  HeroSoundDB sound(6);
  EXPECT_EQ(sound.getAttackSound(), "huangxx_attack.mp3");
  EXPECT_EQ(sound.getCoreSkillSound(), "huangxx_skill_big.mp3");
}

TEST_F(HeroTables, EquipmentAndItsStars) {
  EquipDB weapon(5025);
  EXPECT_EQ(weapon.getName(), "玄晶武器");
  EXPECT_EQ(weapon.getQuality(), 2);
  EXPECT_EQ(weapon.getLimitLv(), 20);
  EXPECT_EQ(weapon.getAtk(), 60);
  EXPECT_DOUBLE_EQ(weapon.getCrit(), 0.0);

  EquipmentUpDB zero(5025, 0);
  EXPECT_EQ(zero.getNextStart(), 1);
  EXPECT_EQ(zero.getNextStarRemaining(), 40);
  EXPECT_DOUBLE_EQ(zero.getAddPropertyTimes(), 1.0);
  EquipmentUpDB top(5025, 5);
  EXPECT_EQ(top.getNextStart(), 0);
  EXPECT_DOUBLE_EQ(top.getAddPropertyTimes(), 2.0);
}

TEST_F(HeroTables, AnItemIdIsNotAnEquipment) {
  EquipDB* shared = EquipDB::getInstance();
  shared->init(7006);
  EXPECT_TRUE(shared->isEmpty());
  EXPECT_TRUE(shared->getValue(-1, "name").isNull());
  EXPECT_EQ(shared->getName(), "");

  ItemDB fragment(7006);
  EXPECT_EQ(fragment.getName(), "皇甫仙仙魂石");
  EXPECT_EQ(fragment.getType(), ItemDB::HERO_BROKEN);
  EXPECT_TRUE(ItemDB(424242).isEmpty());
  EXPECT_EQ(ItemDB(9002).getAddHeroExperience(), 500);
  EXPECT_EQ(ItemDB(6025).getEquipmentUpNum(), 10);
}

TEST(ItemDB, KindsNameTheBagCataloguesTheClientKnows) {
  struct Case {
    int kind;
    const char* catalogue;
    int clientCatalogue;
  };
  const Case cases[] = {
      {ItemDB::EQUIPMENT_BROKEN, "equipment_broken", PackagePoolModel::EQUIPMENT_BROKEN},
      {ItemDB::PAGE_BROKEN, "page_broken", PackagePoolModel::PAGE_BROKEN},
      {ItemDB::PAGE, "page", PackagePoolModel::PAGE},
      {ItemDB::EQUIPMENT, "equipment", PackagePoolModel::EQUIPMENT},
      {ItemDB::HERO_BROKEN, "hero_broken", PackagePoolModel::HERO_BROKEN},
      {ItemDB::SUPPLY, "supply", PackagePoolModel::SUPPLY},
      // Any other kind is a plain supply, the old reward codes 6-8 included.
      {6, "supply", PackagePoolModel::SUPPLY},
      {7, "supply", PackagePoolModel::SUPPLY},
      {-1, "supply", PackagePoolModel::SUPPLY},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(ItemDB::getCatalogueName(c.kind), c.catalogue) << c.kind;
    EXPECT_EQ(PackagePoolModel::getTypeName(c.clientCatalogue), c.catalogue) << c.kind;
  }
}

TEST_F(HeroTables, RecipesByProductBySlotAndByIngredient) {
  ItemMixinDB purple(5037);
  ASSERT_EQ(purple.getRowCount(), 2);
  EXPECT_EQ(purple.getSubItemID(0), 6037);
  EXPECT_EQ(purple.getSubItemID(1), 5025);
  EXPECT_EQ(ItemMixinDB(5037, 2).getSubCount(), 1);

  ItemMixinDB* uses = ItemMixinDB::getInstance();
  uses->initWithNeedItemID(5025);
  ASSERT_EQ(uses->getRowCount(), 1);
  EXPECT_EQ(uses->getItemID(0), 5037);
  EXPECT_TRUE(ItemMixinDB(5001).isEmpty());
}
