// Decides which scene is on screen: login, main city, or a battle pushed over
// the main city (the battle flag). Process-wide singleton, created on first
// use, never destroyed. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}
class HeroPoolModel;

class SceneManager {
 public:
  static SceneManager* getInstance();
  // Forgets the battle flag; the next getInstance starts without a battle.
  static void destroyInstance();

  // Fresh `GameLayer`, empty window stack and session id, new login scene.
  void goLoginScene();
  // Pops back to the main scene under a battle, or builds a new one.
  void goMainScene();
  // Campaign or dungeon battle with the ordered player hero ids.
  void goBattleFightScene(int levelId, const std::vector<int>& heroIds);
  // An expedition stage against the rival's heroes (read at once, not
  // kept); the host hears of the start. False, and the city stays, when no
  // battle could be set up (logged).
  bool goPVEFightScene(int stage, const std::vector<int>& heroIds,
                       const std::vector<HeroPoolModel*>& rivalHeroes);
  // `text` goes to the arena battle layer unchanged (the rival's user
  // name). When the layer cannot be made (nobody of one side can fight) no
  // battle starts: a toast says so.
  void goPVPFightScene(const std::string& text, const std::vector<HeroPoolModel*>& rivalHeroes);
  void goGuideFightScene();
  // Leaves the battle scene; with no scene above the city it does nothing.
  void popScene();

  bool isInBattle() const { return battle_; }

  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

 private:
  SceneManager() = default;
  // Battle music, battle flag, a new battle scene holding `layer`, pushed.
  void pushFightScene(engine::Node* layer);

  bool battle_ = false;
};
