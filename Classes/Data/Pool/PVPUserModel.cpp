/*
 * Fills and orders the hero list of another player. A hero has to be inserted before its
 * equipment, skills, hp or energy, because those setters look it up through getHero and refuse an
 * unknown id.
 */
#include "Data/Pool/PVPUserModel.h"

#include <algorithm>
#include <utility>

#include "App/Log.h"
#include "Data/Pool/PoolConfig.h"

PVPUserModel::PVPUserModel(int avatar, int userLevel, int rank, std::string userName, std::string nickName)
    : avatar(avatar),
      userLevel(userLevel),
      rank(rank),
      userName(std::move(userName)),
      nickName(std::move(nickName)) {}

HeroPoolModel* PVPUserModel::getHero(int heroId) const {
  // A linear scan; insertHero updates a listed id instead of adding it again, so at most one entry
  // matches.
  for (const auto& hero : heros_) {
    if (hero->heroId == heroId) return hero.get();
  }
  return nullptr;
}

void PVPUserModel::insertHero(int heroId, int level, int exp, int star, int color) {
  if (HeroPoolModel* hero = getHero(heroId)) {
    hero->modify(level, exp, star, color);
    return;
  }
  auto hero = std::make_unique<HeroPoolModel>(heroId, level, exp, star, color);
  // A new hero holds -1 for both until setHeroHpAndEnergy is called; the update path above does
  // not set them.
  hero->hp = -1;
  hero->energy = -1;
  heros_.push_back(std::move(hero));
}

bool PVPUserModel::insertHeroEquip(int heroId, int slot, int equipId, int star, int upgradePoints) {
  HeroPoolModel* hero = getHero(heroId);
  if (!hero) {
    Log::autoLog("rank pvp data no hero with ID:%d", heroId);
    return false;
  }
  hero->modifyEquip(slot, equipId, star, upgradePoints);
  return true;
}

bool PVPUserModel::insertHeroSkill(int heroId, int skillId, int level) {
  HeroPoolModel* hero = getHero(heroId);
  if (!hero) {
    Log::autoLog("skill: rank pvp data no hero with ID:%d", heroId);
    return false;
  }
  hero->modifySkill(skillId, level);
  return true;
}

bool PVPUserModel::setHeroHpAndEnergy(int heroId, int hp, int energy) {
  HeroPoolModel* hero = getHero(heroId);
  if (!hero) {
    Log::autoLog("rank pvp data no hero with ID:%d", heroId);
    return false;
  }
  hero->hp = hp;
  hero->energy = energy;
  return true;
}

void PVPUserModel::sortHeros() {
  std::vector<std::pair<int, std::unique_ptr<HeroPoolModel>>> keyed;
  keyed.reserve(heros_.size());
  for (auto& hero : heros_) {
    int sequence = PoolConfig::heroSequence(hero->heroId);
    // The move leaves a null in heros_ until the last loop refills every slot. Reading the
    // sequence once here also spares a configuration query per comparison.
    keyed.emplace_back(sequence, std::move(hero));
  }
  // Equal sequences, including the 0 of missing rows, keep their insertion order: heroes A, B, C
  // with 30, 10, 30 become B, A, C.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) heros_[i] = std::move(keyed[i].second);
}
