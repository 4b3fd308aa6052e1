/*
 * Puts one switch and one remembered music path in front of the engine's audio. Music goes through
 * playBackground, which records the path even while sound is off so that openMusic can start it
 * later. Effects go through playEffect, which drops them while sound is off.
 */
#include "Sound/SoundManager.h"

#include "engine/audio/AudioEngine.h"

namespace {
// Effects play once, at their natural pitch, centred, at full gain.
constexpr float kPitch = 1.0f;
constexpr float kPan = 0.0f;
constexpr float kGain = 1.0f;
}  // namespace

SoundManager* SoundManager::getInstance() {
  static SoundManager* instance = new SoundManager();  // lives for the process
  return instance;
}

void SoundManager::openMusic() {
  soundOn_ = true;
  auto* audio = engine::AudioEngine::getInstance();
  // closeMusic stopped the music, so it is started again here, while the effects were only paused
  // and can resume.
  audio->playBackgroundMusic(currentMusic_, true);
  audio->resumeAllEffects();
}

void SoundManager::closeMusic() {
  soundOn_ = false;
  auto* audio = engine::AudioEngine::getInstance();
  audio->stopBackgroundMusic();
  audio->pauseAllEffects();
}

void SoundManager::playBackground(const char* file) {
  // Recorded before the switch is checked: if a fight starts with sound off, openMusic later plays
  // the battle music and not the city music.
  currentMusic_ = file;
  if (!soundOn_) return;
  auto* audio = engine::AudioEngine::getInstance();
  audio->stopBackgroundMusic();
  audio->playBackgroundMusic(currentMusic_, true);
}

void SoundManager::playEffect(const std::string& file) {
  // A dropped effect is not queued, so turning sound on later does not play it.
  if (!soundOn_) return;
  engine::AudioEngine::getInstance()->playEffect(file, false, kPitch, kPan, kGain);
}

void SoundManager::playMainBackgroundMusic() { playBackground("sound/city.mp3"); }
void SoundManager::playFightBackgroundMusic() { playBackground("sound/battle_bg.mp3"); }

void SoundManager::playClickMusic() { playEffect("sound/click.mp3"); }
void SoundManager::playCancleMusic() { playEffect("sound/cancel.mp3"); }
void SoundManager::playReturnMusic() { playEffect("sound/back.mp3"); }
void SoundManager::playWearOrBuyItemMusic() { playEffect("sound/get_item.mp3"); }
void SoundManager::playOnEquipLvUpMusic() { playEffect("sound/eq_up.mp3"); }
void SoundManager::playOnHeroLvUpMusic() { playEffect("sound/hero_level_up.mp3"); }
void SoundManager::playWinMusic() { playEffect("sound/win.mp3"); }
void SoundManager::playLoseMusic() { playEffect("sound/lose.mp3"); }
void SoundManager::playEnergyFullMusic() { playEffect("sound/big_skill_ready.mp3"); }
void SoundManager::playBuildingMusic() { playEffect("sound/building.mp3"); }

void SoundManager::playMusic(const std::string& name) {
  // An empty name would otherwise ask for the bare folder "sound/". The name needs its extension,
  // since none is added.
  if (name.empty()) return;
  soundPath_.assign("sound/").append(name);  // battles play one per attack: no allocation each
  playEffect(soundPath_);
}
