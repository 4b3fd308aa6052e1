/*
 * Stores the player's heroes in a map by id and hands out non-owning pointers to them. A hero has
 * to be put in before its equipment or skills can be changed, because those methods look it up and
 * refuse an unknown id. The list getters collect pointers, by formation row or for all heroes, and
 * sort them on each call, so a returned list does not follow later changes.
 */
#include "Data/Pool/HeroPool.h"

#include <algorithm>
#include <utility>

#include "Data/Pool/PoolConfig.h"
#include "engine/base/ProcessReset.h"

namespace {
HeroPool* g_HeroPool = nullptr;
}

HeroPool* HeroPool::getInstance() {
  if (g_HeroPool == nullptr) g_HeroPool = new HeroPool();
  return g_HeroPool;
}

void HeroPool::destroyInstance() {
  delete g_HeroPool;
  // Every pointer, map and list handed out earlier refers to deleted models from here on.
  g_HeroPool = nullptr;
}

HeroPoolModel* HeroPool::getHero(int heroId) const {
  auto it = heros_.find(heroId);
  return it == heros_.end() ? nullptr : it->second.get();
}

bool HeroPool::insertHero(int heroId, int level, int exp, int star, int color) {
  putHero(heroId, level, exp, star, color);
  // Adding and updating both count as success, so the result is true in either case.
  return true;
}

HeroPoolModel* HeroPool::putHero(int heroId, int level, int exp, int star, int color) {
  // The end hint makes an id above every stored one an append.
  std::unique_ptr<HeroPoolModel>& hero = heros_.try_emplace(heros_.end(), heroId)->second;
  // try_emplace leaves an existing entry alone and gives a new one an empty pointer, so this test
  // tells an update from an addition. Updating in place keeps earlier pointers to the hero valid.
  if (hero) {
    modifyHero(hero.get(), level, exp, star, color);
  } else {
    hero = std::make_unique<HeroPoolModel>(heroId, level, exp, star, color);
  }
  return hero.get();
}

void HeroPool::modifyHero(HeroPoolModel* hero, int level, int exp, int star, int color) {
  hero->modify(level, exp, star, color);
}

bool HeroPool::insertHeroEquip(int heroId, int slot, int equipId, int star, int upgradePoints) {
  HeroPoolModel* hero = getHero(heroId);
  if (!hero) return false;
  hero->modifyEquip(slot, equipId, star, upgradePoints);
  return true;
}

bool HeroPool::deleteHeroEquip(int heroId, int slot) {
  HeroPoolModel* hero = getHero(heroId);
  // False means the hero is unknown. Taking off an already empty slot still returns true.
  if (!hero) return false;
  hero->deleteEquip(slot);
  return true;
}

bool HeroPool::insertHeroSkill(int heroId, int skillId, int level) {
  HeroPoolModel* hero = getHero(heroId);
  if (!hero) return false;
  hero->modifySkill(skillId, level);
  return true;
}

HeroPool::HeroRefMap HeroPool::herosAtPosition(int position) const {
  HeroRefMap result;
  for (const auto& [id, hero] : heros_) {
    // The row comes from the configuration by hero id, not from the model. A hero whose position
    // is none of 0, 1 and 2 appears in none of the three row getters.
    if (PoolConfig::heroPosition(id) == position) result.emplace(id, hero.get());
  }
  return result;
}

HeroPool::HeroRefMap HeroPool::getFrontHeros() const { return herosAtPosition(0); }
HeroPool::HeroRefMap HeroPool::getMiddleHeros() const { return herosAtPosition(1); }
HeroPool::HeroRefMap HeroPool::getBackHeros() const { return herosAtPosition(2); }

HeroPool::HeroList HeroPool::getSortedAllHeros() const {
  HeroList list;
  list.reserve(heros_.size());
  for (const auto& entry : heros_) list.push_back(entry.second.get());
  // The list enters the sort in ascending id order, which decides between otherwise equal heroes.
  sortHero(list);
  return list;
}

HeroPool::HeroList HeroPool::sortedAtPosition(int position) const {
  HeroList list;
  for (const auto& entry : herosAtPosition(position)) list.push_back(entry.second);
  sortHero(list);
  return list;
}

HeroPool::HeroList HeroPool::getSortedFrontHeros() const { return sortedAtPosition(0); }
HeroPool::HeroList HeroPool::getSortedMiddleHeros() const { return sortedAtPosition(1); }
HeroPool::HeroList HeroPool::getSortedBackHeros() const { return sortedAtPosition(2); }

// Returns true when a goes before b: level 30 with star 1 precedes level 29 with star 5. Full
// equality gives false in both directions, as a sort comparison requires.
bool HeroPool::heroSortFunction(const HeroPoolModel* a, const HeroPoolModel* b) {
  if (a->level != b->level) return a->level > b->level;
  if (a->star != b->star) return a->star > b->star;
  if (a->color != b->color) return a->color > b->color;
  return PoolConfig::heroSequence(a->heroId) > PoolConfig::heroSequence(b->heroId);
}

void HeroPool::sortHero(HeroList& heros) {
  // Read each sequence once instead of twice per comparison; equal heroes
  // keep ascending id order.
  std::vector<std::pair<int, HeroPoolModel*>> keyed;
  keyed.reserve(heros.size());
  for (HeroPoolModel* hero : heros) keyed.emplace_back(PoolConfig::heroSequence(hero->heroId), hero);
  // The comparison has to stay in step with heroSortFunction, differing only in taking the
  // sequence from the stored key. Stability is what keeps the incoming order for ties.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
    const HeroPoolModel* a = x.second;
    const HeroPoolModel* b = y.second;
    if (a->level != b->level) return a->level > b->level;
    if (a->star != b->star) return a->star > b->star;
    if (a->color != b->color) return a->color > b->color;
    return x.first > y.first;
  });
  // Writes the order back into the caller's list; its size is unchanged, since keyed has one entry
  // per hero.
  for (size_t i = 0; i < keyed.size(); ++i) heros[i] = keyed[i].second;
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetHeroPool("HeroPool", engine::ProcessReset::Stage::State,
                                                     [] { HeroPool::destroyInstance(); });
}  // namespace
