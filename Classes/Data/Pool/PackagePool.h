// The bag: item id -> entry, one entry per id whatever its catalogue. Counts
// are always the absolute number owned, as the server reports it; an entry
// disappears when its count drops below 1. Owns the entries. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

class PackagePoolModel {
 public:
  // The catalogues; their names are also the bag section keys of replies.
  enum PackageType : int {
    EQUIPMENT = 0,
    HERO_BROKEN = 1,
    EQUIPMENT_BROKEN = 2,
    PAGE = 3,
    PAGE_BROKEN = 4,
    SUPPLY = 5,
  };

  PackagePoolModel(int itemId, int count, int type) : itemId(itemId), count(count), type(type) {}

  // "equipment", "hero_broken", ...; the empty text for any other value.
  static std::string getTypeName(int type);

  int itemId;
  int count;
  int type;  // a PackageType
};

class PackagePool {
 public:
  using PackageMap = std::map<int, std::unique_ptr<PackagePoolModel>>;
  using PackageRefMap = std::map<int, PackagePoolModel*>;  // non-owning

  static PackagePool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  const PackageMap& getAll() const { return package_; }

  // Sets the absolute count. A known id keeps its catalogue; a count below 1
  // removes it. An unknown id with a count below 1 is ignored.
  void insertToPackage(int type, int itemId, int count);
  void insertEquip(int itemId, int count) { insertToPackage(PackagePoolModel::EQUIPMENT, itemId, count); }
  void insertHeroBroken(int itemId, int count) {
    insertToPackage(PackagePoolModel::HERO_BROKEN, itemId, count);
  }
  void insertEquipBroken(int itemId, int count) {
    insertToPackage(PackagePoolModel::EQUIPMENT_BROKEN, itemId, count);
  }
  void insertPage(int itemId, int count) { insertToPackage(PackagePoolModel::PAGE, itemId, count); }
  void insertPageBroken(int itemId, int count) {
    insertToPackage(PackagePoolModel::PAGE_BROKEN, itemId, count);
  }
  void insertSupply(int itemId, int count) { insertToPackage(PackagePoolModel::SUPPLY, itemId, count); }

  int getCount(int itemId) const;         // 0 when absent
  std::string getName(int itemId) const;  // catalogue name; empty when absent
  // The entry for the id; the catalogue is not part of the look-up.
  PackagePoolModel* getPackageModel(int type, int itemId) const;

  PackageRefMap getValuesByType(int type) const;
  PackageRefMap getAllEquip() const { return getValuesByType(PackagePoolModel::EQUIPMENT); }
  PackageRefMap getHeroBroken() const { return getValuesByType(PackagePoolModel::HERO_BROKEN); }
  PackageRefMap getAllEquipBroken() const { return getValuesByType(PackagePoolModel::EQUIPMENT_BROKEN); }
  PackageRefMap getAllPage() const { return getValuesByType(PackagePoolModel::PAGE); }
  PackageRefMap getAllPageBroken() const { return getValuesByType(PackagePoolModel::PAGE_BROKEN); }
  PackageRefMap getAllSupply() const { return getValuesByType(PackagePoolModel::SUPPLY); }

  // Frees the entry stored under itemId. `entry` must be that entry; any
  // other pointer is refused and logged.
  void deletePackage(PackagePoolModel* entry, int itemId);

  void clear() { package_.clear(); }

 private:
  PackagePool() = default;

  PackageMap package_;
};
