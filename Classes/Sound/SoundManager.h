// The one place the game plays background music and sound effects, with a
// single on/off switch for all of them (in memory only: every launch starts
// with sound on). Wraps the engine's audio facility. Process-wide
// singleton; main thread only.
#pragma once

#include <string>

class SoundManager {
 public:
  static SoundManager* getInstance();

  bool isMusicOpen() const { return soundOn_; }
  // Sound on: starts the current music looping, resumes paused effects.
  void openMusic();
  // Sound off: stops the music, pauses the effects.
  void closeMusic();

  // Background music: the current music becomes the file; with sound on the
  // music restarts with it. With sound off only the current music changes.
  void playMainBackgroundMusic();
  void playFightBackgroundMusic();

  // Effects, played once when sound is on.
  void playClickMusic();
  void playCancleMusic();
  void playReturnMusic();
  void playWearOrBuyItemMusic();
  void playOnEquipLvUpMusic();
  void playOnHeroLvUpMusic();
  void playWinMusic();
  void playLoseMusic();
  void playEnergyFullMusic();
  void playBuildingMusic();
  // "sound/" + name, when sound is on and the name is not empty.
  void playMusic(const std::string& name);

  const std::string& getCurrentMusic() const { return currentMusic_; }

 private:
  SoundManager() = default;
  void playBackground(const char* file);
  void playEffect(const std::string& file);

  bool soundOn_ = true;
  std::string currentMusic_ = "sound/city.mp3";
  std::string soundPath_;  // "sound/<name>" of the last playMusic, its capacity reused
};
