// One saved hero formation: up to five distinct hero ids kept in ascending
// hero.sequence order (equal sequences by ascending hero id, so the slot a
// new hero is promised is the slot it takes), stored per account under its
// key name as the ids joined by "," ("12,5,33"; empty formation = empty
// text). Main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

class FormationLS {
 public:
  static constexpr int kMaxHeroes = 5;

  explicit FormationLS(std::string keyName) : keyName_(std::move(keyName)) {}

  // Replaces the list with the saved text. Parts that are not numbers,
  // repeated ids and ids beyond the fifth are dropped and logged.
  void read();
  // Writes the list through LS (account-scoped, flushed).
  void save();

  int getHeroID(int index) const;    // -1 out of range
  int getHeroIdx(int heroId) const;  // -1 when absent
  bool isHeroExist(int heroId) const { return getHeroIdx(heroId) != -1; }
  bool isFormationFull() const { return static_cast<int>(heroIds_.size()) >= kMaxHeroes; }
  // -2 already placed (even when full), -1 full, otherwise the slot the hero
  // will take: the number of placed heroes ordered before it.
  int getInsertHeroIdx(int heroId) const;
  // Refused (false) when full or already placed.
  bool insertHero(int heroId);
  void removeHero(int heroId);  // every occurrence
  void sort();                  // ascending hero.sequence, then hero id
  // Drops (and logs) the ids of heroes the player does not own: a saved
  // team may name a hero of another account or of an old installation.
  // True when something was dropped.
  bool dropUnownedHeroes();
  void clear() { heroIds_.clear(); }  // the saved text changes on save()

  const std::vector<int>& getHeroIds() const { return heroIds_; }
  const std::string& getKeyName() const { return keyName_; }
  // The saved text of a list: "12,5,33".
  static std::string toText(const std::vector<int>& heroIds);
  // The formation order: true when `a` stands before `b`.
  static bool isBefore(int a, int b);

 private:
  std::string keyName_;
  std::vector<int> heroIds_;
};
