/*
 * Converts a hero team between its comma-joined text and a list of ids, and edits that list in
 * memory; the stored text changes only through `save`. `read` keeps the order of the text, while
 * `insertHero` and `removeHero` sort afterwards. `isBefore` and `sort` must express the same
 * order, because `getInsertHeroIdx` predicts with the first where the second will put a hero.
 */
#include "App/FormationLS.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "App/LS.h"
#include "App/Log.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/PoolConfig.h"

namespace {

// A whole decimal id, or false.
bool parseId(const std::string& part, int& id) {
  if (part.empty()) return false;
  // `strtol` reports overflow through errno and does not clear it on success, so an old error
  // would otherwise reject a good number.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(part.c_str(), &end, 10);
  // The end pointer must reach the end of the part, so "12x" is refused instead of being read as
  // 12.
  if (errno != 0 || end != part.c_str() + part.size() || value < INT_MIN || value > INT_MAX) return false;
  id = static_cast<int>(value);
  return true;
}

}  // namespace

void FormationLS::read() {
  heroIds_.clear();
  const std::string text = LS::getInstance()->getStringForKey(keyName_);
  size_t start = 0;
  // "12,,x,5" yields 12 and 5, with the empty part and "x" logged. A trailing comma leaves `start`
  // at the end of the text, so it adds no empty part.
  while (start < text.size()) {
    const size_t comma = text.find(',', start);
    const std::string part =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // `start` moves on before the checks, so that each `continue` below goes to the next part.
    start = comma == std::string::npos ? text.size() : comma + 1;
    int id = 0;
    if (!parseId(part, id)) {
      Log::autoLog("formation %s: \"%s\" is not a hero id; dropped", keyName_.c_str(), part.c_str());
      continue;
    }
    // Tested before the size limit, so a repeated id in a full team is logged as a repeat and not
    // as one hero too many.
    if (isHeroExist(id)) {
      Log::autoLog("formation %s: hero %d is listed twice; the repeat dropped", keyName_.c_str(), id);
      continue;
    }
    if (isFormationFull()) {
      Log::autoLog("formation %s: more than %d heroes; hero %d dropped", keyName_.c_str(), kMaxHeroes, id);
      continue;
    }
    heroIds_.push_back(id);
  }
}

std::string FormationLS::toText(const std::vector<int>& heroIds) {
  std::string text;
  for (size_t i = 0; i < heroIds.size(); ++i) {
    if (i) text += ',';
    text += std::to_string(heroIds[i]);
  }
  return text;
}

void FormationLS::save() { LS::getInstance()->setStringForKey(keyName_, toText(heroIds_)); }

int FormationLS::getHeroID(int index) const {
  return index >= 0 && index < static_cast<int>(heroIds_.size()) ? heroIds_[index] : -1;
}

int FormationLS::getHeroIdx(int heroId) const {
  auto it = std::find(heroIds_.begin(), heroIds_.end(), heroId);
  return it == heroIds_.end() ? -1 : static_cast<int>(it - heroIds_.begin());
}

// With equal sequences, hero 5 stands before hero 12; a smaller sequence wins whatever the ids
// are.
bool FormationLS::isBefore(int a, int b) {
  const int sa = PoolConfig::heroSequence(a), sb = PoolConfig::heroSequence(b);
  return sa != sb ? sa < sb : a < b;
}

int FormationLS::getInsertHeroIdx(int heroId) const {
  if (isHeroExist(heroId)) return -2;
  if (isFormationFull()) return -1;
  // With placed sequences 10, 20 and 40, a hero of sequence 30 gets slot 2, the index it has once
  // `insertHero` has sorted. Counting gives this result even if the list is not sorted yet.
  return static_cast<int>(
      std::count_if(heroIds_.begin(), heroIds_.end(), [heroId](int id) { return isBefore(id, heroId); }));
}

bool FormationLS::insertHero(int heroId) {
  if (isFormationFull() || isHeroExist(heroId)) return false;
  heroIds_.push_back(heroId);
  sort();
  return true;
}

void FormationLS::removeHero(int heroId) {
  heroIds_.erase(std::remove(heroIds_.begin(), heroIds_.end(), heroId), heroIds_.end());
  sort();
}

void FormationLS::sort() {
  std::vector<std::pair<int, int>> keyed;  // sequence, id
  keyed.reserve(heroIds_.size());
  for (int id : heroIds_) keyed.emplace_back(PoolConfig::heroSequence(id), id);
  // Pairs compare by sequence and then by id, which matches `isBefore`. The sequences were fetched
  // beforehand, once per hero rather than at each comparison.
  std::sort(keyed.begin(), keyed.end());
  for (size_t i = 0; i < keyed.size(); ++i) heroIds_[i] = keyed[i].second;
}

bool FormationLS::dropUnownedHeroes() {
  const size_t before = heroIds_.size();
  // `remove_if` keeps the remaining ids in their order, so no new sort is needed. The saved text
  // stays as it was until `save`.
  heroIds_.erase(std::remove_if(heroIds_.begin(), heroIds_.end(),
                                [this](int id) {
                                  if (HeroPool::getInstance()->getHero(id) != nullptr) return false;
                                  Log::autoLog("formation %s: hero %d is not owned; dropped",
                                               keyName_.c_str(), id);
                                  return true;
                                }),
                 heroIds_.end());
  return heroIds_.size() != before;
}
