/*
 * Checks the bag pool, which keeps one entry per item id with a catalogue type and a count.
 * Inserting sets the count, and a count below one removes the entry, so stored counts stay at one
 * or more. The tests work on the shared instance, which the fixture empties before each of them.
 */
#include "Data/Pool/PackagePool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PackagePoolTest : public ::testing::Test {
 protected:
  void SetUp() override { pool()->clear(); }
  static PackagePool* pool() { return PackagePool::getInstance(); }
};

TEST_F(PackagePoolTest, CountsAreAbsoluteAndBelowOneRemoveTheEntry) {
  struct Step {
    int type;
    int id;
    int count;
    int expectCount;   // getCount(id) after the step
    bool expectEntry;  // entry present after the step
  };
  // The rows build on each other: each starts from what the one before it left, so their order
  // matters.
  const Step steps[] = {
      {PackagePoolModel::EQUIPMENT, 501, 3, 3, true},   // new entry
      {PackagePoolModel::EQUIPMENT, 501, 5, 5, true},   // replaced, not added
      {PackagePoolModel::EQUIPMENT, 501, 0, 0, false},  // 0 removes
      {PackagePoolModel::EQUIPMENT, 501, 0, 0, false},  // 0 on an absent id does nothing
      {PackagePoolModel::SUPPLY, 502, -4, 0, false},    // negative on an absent id does nothing
      {PackagePoolModel::SUPPLY, 502, 1, 1, true},
      {PackagePoolModel::SUPPLY, 502, -1, 0, false},  // negative removes too
  };
  int n = 0;
  for (const auto& s : steps) {
    pool()->insertToPackage(s.type, s.id, s.count);
    EXPECT_EQ(pool()->getCount(s.id), s.expectCount) << "step " << n;
    // getCount gives 0 for an absent id, so the entry is looked up as well to show that it is
    // really gone and not kept with a count of 0.
    EXPECT_EQ(pool()->getPackageModel(s.type, s.id) != nullptr, s.expectEntry) << "step " << n;
    ++n;
  }
  EXPECT_TRUE(pool()->getAll().empty());
}

TEST_F(PackagePoolTest, AKnownIdKeepsItsCatalogueWhenInsertedUnderAnother) {
  pool()->insertEquip(501, 3);
  // Entries are found by id, so this updates the equipment entry: the count goes from 3 to 2 and
  // the type stays. The lookup below asks for PAGE and still gets that entry.
  pool()->insertPage(501, 2);
  const PackagePoolModel* entry = pool()->getPackageModel(PackagePoolModel::PAGE, 501);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->type, PackagePoolModel::EQUIPMENT);
  EXPECT_EQ(entry->count, 2);
  EXPECT_EQ(pool()->getName(501), "equipment");
  EXPECT_EQ(pool()->getAll().size(), 1u);
}

TEST_F(PackagePoolTest, ShorthandsFileEntriesUnderTheirCatalogueNames) {
  pool()->insertEquip(1, 1);
  pool()->insertHeroBroken(2, 1);
  pool()->insertEquipBroken(3, 1);
  pool()->insertPage(4, 1);
  pool()->insertPageBroken(5, 1);
  pool()->insertSupply(6, 1);
  // It is stored like the others but has no name, so getName gives an empty text, the same as for
  // the absent id 99.
  pool()->insertToPackage(9, 7, 1);  // a catalogue outside the known six
  const char* names[] = {"equipment", "hero_broken", "equipment_broken", "page", "page_broken", "supply", ""};
  for (int id = 1; id <= 7; ++id) EXPECT_EQ(pool()->getName(id), names[id - 1]) << id;
  EXPECT_EQ(pool()->getName(99), "");

  EXPECT_EQ(pool()->getAllEquip().count(1), 1u);
  EXPECT_EQ(pool()->getHeroBroken().count(2), 1u);
  EXPECT_EQ(pool()->getAllEquipBroken().count(3), 1u);
  EXPECT_EQ(pool()->getAllPage().count(4), 1u);
  EXPECT_EQ(pool()->getAllPageBroken().count(5), 1u);
  EXPECT_EQ(pool()->getAllSupply().count(6), 1u);
  // Types 0 to 5 hold one entry each; item 7 with type 9 must not appear under any of them.
  for (int type = 0; type <= 5; ++type) EXPECT_EQ(pool()->getValuesByType(type).size(), 1u) << type;
}

TEST_F(PackagePoolTest, DeletePackageRemovesOnlyTheMatchingEntry) {
  pool()->insertSupply(10, 4);
  pool()->insertSupply(11, 4);
  PackagePoolModel* other = pool()->getPackageModel(0, 11);
  // The model and the id have to belong together; item 11's model must remove neither item 10 nor
  // item 11.
  pool()->deletePackage(other, 10);  // wrong entry for the id: refused
  EXPECT_EQ(pool()->getCount(10), 4);
  pool()->deletePackage(pool()->getPackageModel(0, 10), 10);
  EXPECT_EQ(pool()->getCount(10), 0);
  EXPECT_EQ(pool()->getCount(11), 4);
}

}  // namespace
