/*
 * Keeps the bag as one map from item id to owned entry, where a count replaces the old one and is
 * not added to it. Look-ups and the per-catalogue views hand out borrowed pointers into that map,
 * which dangle once the entry is removed or the pool destroyed.
 */
#include "Data/Pool/PackagePool.h"

#include "App/Log.h"
#include "engine/base/ProcessReset.h"

std::string PackagePoolModel::getTypeName(int type) {
  switch (type) {
    case EQUIPMENT:
      return "equipment";
    case HERO_BROKEN:
      return "hero_broken";
    case EQUIPMENT_BROKEN:
      return "equipment_broken";
    case PAGE:
      return "page";
    case PAGE_BROKEN:
      return "page_broken";
    case SUPPLY:
      return "supply";
    default:
      return "";
  }
}

namespace {
PackagePool* g_PackagePool = nullptr;
}

PackagePool* PackagePool::getInstance() {
  if (g_PackagePool == nullptr) g_PackagePool = new PackagePool();
  return g_PackagePool;
}

void PackagePool::destroyInstance() {
  delete g_PackagePool;
  g_PackagePool = nullptr;
}

void PackagePool::insertToPackage(int type, int itemId, int count) {
  // Erasing an absent id does nothing, so zero and negative counts need no look-up first.
  if (count < 1) {
    package_.erase(itemId);
    return;
  }
  // The end hint makes an id above every stored one (a login's bag, in
  // ascending order) an append.
  std::unique_ptr<PackagePoolModel>& entry = package_.try_emplace(package_.end(), itemId)->second;
  // A slot just made by try_emplace holds a null pointer, which tells a new id from a known one.
  // For a known id the type argument is ignored: type 0, id 5, count 3 followed by type 5, id 5,
  // count 8 leaves count 8 and type 0.
  if (entry) {
    entry->count = count;
  } else {
    entry = std::make_unique<PackagePoolModel>(itemId, count, type);
  }
}

int PackagePool::getCount(int itemId) const {
  auto it = package_.find(itemId);
  return it == package_.end() ? 0 : it->second->count;
}

std::string PackagePool::getName(int itemId) const {
  auto it = package_.find(itemId);
  return it == package_.end() ? std::string() : PackagePoolModel::getTypeName(it->second->type);
}

PackagePoolModel* PackagePool::getPackageModel(int /*type*/, int itemId) const {
  auto it = package_.find(itemId);
  return it == package_.end() ? nullptr : it->second.get();
}

PackagePool::PackageRefMap PackagePool::getValuesByType(int type) const {
  PackageRefMap result;
  // Walks the whole bag on each call; the result is a snapshot that later insertions do not reach.
  for (const auto& [id, entry] : package_) {
    if (entry->type == type) result.emplace(id, entry.get());
  }
  return result;
}

void PackagePool::deletePackage(PackagePoolModel* entry, int itemId) {
  auto it = package_.find(itemId);
  // The passed pointer is only compared, not dereferenced, and a null one never matches a stored
  // entry.
  if (it == package_.end() || it->second.get() != entry) {
    Log::autoLog("PackagePool::deletePackage: no such entry for item %d", itemId);
    return;
  }
  package_.erase(it);
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetPackagePool("PackagePool", engine::ProcessReset::Stage::State,
                                                        [] { PackagePool::destroyInstance(); });
}  // namespace
