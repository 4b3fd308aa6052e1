// The three pools that hold other players.
#include "Data/Pool/PvePool.h"
#include "Data/Pool/PvpPool.h"
#include "Data/Pool/RankPool.h"
#include "engine/base/ProcessReset.h"

namespace {
// Null until the first getInstance and again after destroyInstance. Deleting the pool frees its
// players too, so pointers handed out earlier dangle.
RankPool* g_RankPool = nullptr;
}

RankPool* RankPool::getInstance() {
  if (g_RankPool == nullptr) g_RankPool = new RankPool();
  return g_RankPool;
}

void RankPool::destroyInstance() {
  delete g_RankPool;
  g_RankPool = nullptr;
}

PVPUserModel* RankPool::insertPVPUser(int avatar, int userLevel, int rank, const std::string& userName,
                                      const std::string& nickName) {
  // The list stores pointers, so growing it moves those and not the players: the returned pointer
  // stays valid until clearRankUsers or destroyInstance.
  rankUsers_.push_back(std::make_unique<PVPUserModel>(avatar, userLevel, rank, userName, nickName));
  return rankUsers_.back().get();
}

namespace {
PvpPool* g_PvpPool = nullptr;
}

PvpPool* PvpPool::getInstance() {
  if (g_PvpPool == nullptr) g_PvpPool = new PvpPool();
  return g_PvpPool;
}

void PvpPool::destroyInstance() {
  delete g_PvpPool;
  g_PvpPool = nullptr;
}

// The header calls two of these parameters rank and heroIds; here they are named myRank and ids,
// since the header's names would hide the members and the assignments would not reach them.
void PvpPool::setMyPVPInfo(int maxRank, int buyCount, int myRank, int cooldown, const std::vector<int>& ids) {
  max_rank = maxRank;
  buy_count = buyCount;
  rank = myRank;
  remaining_cooldown_seconds = cooldown;
  heroIds = ids;
}

PVPUserModel* PvpPool::insertPVPUser(int avatar, int userLevel, int rank, const std::string& userName,
                                     const std::string& nickName) {
  pvpUsers_.push_back(std::make_unique<PVPUserModel>(avatar, userLevel, rank, userName, nickName));
  return pvpUsers_.back().get();
}

namespace {
PvePool* g_PvePool = nullptr;
}

PvePool* PvePool::getInstance() {
  if (g_PvePool == nullptr) g_PvePool = new PvePool();
  return g_PvePool;
}

void PvePool::destroyInstance() {
  delete g_PvePool;
  g_PvePool = nullptr;
}

PVPUserModel* PvePool::insertPassedPveUser(int avatar, int userLevel, int rank, const std::string& userName,
                                           const std::string& nickName) {
  passedUsers_.push_back(std::make_unique<PVPUserModel>(avatar, userLevel, rank, userName, nickName));
  return passedUsers_.back().get();
}

PVPUserModel* PvePool::insertCurPveRival(int avatar, int userLevel, int rank, const std::string& userName,
                                         const std::string& nickName) {
  // The new rival is complete, with its names copied, before the assignment frees the old one.
  // Pointers from an earlier call or from getCurPveRival dangle afterwards.
  curRival_ = std::make_unique<PVPUserModel>(avatar, userLevel, rank, userName, nickName);
  return curRival_.get();
}

int PvePool::getMyHeroHp(int heroId) const {
  auto it = myHeroHp_.find(heroId);
  // The -1 keeps a hero without an entry apart from one stored with 0 hp. Using find also avoids
  // adding an entry, which operator[] would do.
  return it == myHeroHp_.end() ? -1 : it->second;
}

int PvePool::getMyHeroEnergy(int heroId) const {
  auto it = myHeroEnergy_.find(heroId);
  return it == myHeroEnergy_.end() ? -1 : it->second;
}

// Hp and energy sit in separate maps, so both must be emptied together or a hero would keep half
// of its old state.
void PvePool::clearMyHeroHpAndEnergy() {
  myHeroHp_.clear();
  myHeroEnergy_.clear();
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
// One registration covers all three pools. Their order does not matter, as each owns its own
// players, and deleting a pool that was never created is a no-op.
const engine::ProcessReset::Registrar kResetPvpPools("PvpPools", engine::ProcessReset::Stage::State, [] {
  PvePool::destroyInstance();
  PvpPool::destroyInstance();
  RankPool::destroyInstance();
});
}  // namespace
