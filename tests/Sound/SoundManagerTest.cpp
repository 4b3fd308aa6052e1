/*
 * Checks how SoundManager turns the game's sound requests into audio engine calls, mostly by
 * reading the engine's call log. SoundManager and AudioEngine are both singletons that keep their
 * state between tests, so the fixture brings them to a known start before each one. The cases then
 * cover single effects, the change of background music, and the sound switch. The switch holds
 * back playing, but the choice of background music is still remembered, and switching on starts
 * that choice.
 */
#include "Sound/SoundManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Console.h"

namespace {

using engine::AudioCall;
using engine::AudioEngine;
using Op = engine::AudioCall::Op;

// The switch lives in the singleton: every test starts with sound on and
// the city music current, and a clean call log.
class SoundManagerTest : public ::testing::Test {
 protected:
  // The order matters: sound goes on first so that the music request is not made with the switch
  // off, and the engine is reset after both so that these calls do not count in a test. Recording
  // is turned on last.
  void SetUp() override {
    sound()->openMusic();
    sound()->playMainBackgroundMusic();
    audio()->reset();
    audio()->setCallRecording(true);
  }
  SoundManager* sound() { return SoundManager::getInstance(); }
  AudioEngine* audio() { return AudioEngine::getInstance(); }
  // A reference to the engine's own log, not a copy: it grows with later calls, and an entry taken
  // from it should not be used after the log is cleared.
  const std::vector<AudioCall>& calls() { return audio()->getCallLog(); }
  engine::LogCapture capture_;  // the sound files are not in the test package
};

TEST_F(SoundManagerTest, EveryEffectPlaysItsFileOnceAtNeutralSettings) {
  struct Case {
    void (SoundManager::*play)();
    const char* file;
  } cases[] = {
      {&SoundManager::playClickMusic, "sound/click.mp3"},
      {&SoundManager::playCancleMusic, "sound/cancel.mp3"},
      {&SoundManager::playReturnMusic, "sound/back.mp3"},
      {&SoundManager::playWearOrBuyItemMusic, "sound/get_item.mp3"},
      {&SoundManager::playOnEquipLvUpMusic, "sound/eq_up.mp3"},
      {&SoundManager::playOnHeroLvUpMusic, "sound/hero_level_up.mp3"},
      {&SoundManager::playWinMusic, "sound/win.mp3"},
      {&SoundManager::playLoseMusic, "sound/lose.mp3"},
      {&SoundManager::playEnergyFullMusic, "sound/big_skill_ready.mp3"},
      {&SoundManager::playBuildingMusic, "sound/building.mp3"},
  };
  for (const auto& c : cases) {
    // Cleared for each row, so a size of one means that this effect made exactly one engine call.
    audio()->clearCallLog();
    (sound()->*c.play)();
    ASSERT_EQ(calls().size(), 1u) << c.file;
    const AudioCall& call = calls()[0];
    EXPECT_EQ(call.op, Op::PlayEffect) << c.file;
    EXPECT_EQ(call.path, c.file);
    EXPECT_FALSE(call.loop);
    EXPECT_EQ(call.pitch, 1.0f);
    EXPECT_EQ(call.pan, 0.0f);
    EXPECT_EQ(call.gain, 1.0f);
  }
}

TEST_F(SoundManagerTest, UnitSoundsGoUnderTheSoundFolderAndAnEmptyNamePlaysNothing) {
  sound()->playMusic("hero_1_attack.mp3");
  // The empty name has to be dropped before the folder is put in front, or the engine would be
  // asked to play "sound/". The single log entry is the first call's.
  sound()->playMusic("");
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].path, "sound/hero_1_attack.mp3");
}

TEST_F(SoundManagerTest, BackgroundMusicRestartsLoopingWithTheNewFile) {
  sound()->playFightBackgroundMusic();
  // Two calls in this order: the old music is stopped before the new file starts. Afterwards the
  // engine's path and the manager's own note of the current music must be the same.
  ASSERT_EQ(calls().size(), 2u);
  EXPECT_EQ(calls()[0].op, Op::StopMusic);
  EXPECT_EQ(calls()[1].op, Op::PlayMusic);
  EXPECT_EQ(calls()[1].path, "sound/battle_bg.mp3");
  EXPECT_TRUE(calls()[1].loop);
  EXPECT_EQ(audio()->getBackgroundMusicPath(), "sound/battle_bg.mp3");
  EXPECT_EQ(sound()->getCurrentMusic(), "sound/battle_bg.mp3");
}

TEST_F(SoundManagerTest, WithSoundOffNothingPlaysButTheCurrentMusicStillChanges) {
  sound()->closeMusic();
  EXPECT_FALSE(sound()->isMusicOpen());
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  // Switching off makes engine calls of its own, so the log is emptied here and the later check
  // sees only what the three requests did.
  audio()->clearCallLog();

  sound()->playFightBackgroundMusic();  // entering a battle with sound off
  sound()->playClickMusic();
  sound()->playMusic("hero_1_attack.mp3");
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(sound()->getCurrentMusic(), "sound/battle_bg.mp3");

  sound()->openMusic();  // the battle's pause window switches sound on
  EXPECT_TRUE(sound()->isMusicOpen());
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  // The battle music has to start although its request came while sound was off. The city music
  // from SetUp would mean that the request had been lost.
  EXPECT_EQ(audio()->getBackgroundMusicPath(), "sound/battle_bg.mp3");
  EXPECT_TRUE(audio()->isBackgroundMusicLooping());
}

TEST_F(SoundManagerTest, SwitchingOffPausesEffectsAndSwitchingOnResumesThem) {
  sound()->playClickMusic();
  sound()->playWinMusic();
  EXPECT_EQ(audio()->getPlayingEffectCount(), 2u);
  sound()->closeMusic();
  // The effects are paused and not stopped: the same two are counted as paused now and as playing
  // again after openMusic().
  EXPECT_EQ(audio()->getPausedEffectCount(), 2u);
  EXPECT_EQ(calls().back().op, Op::PauseAllEffects);
  sound()->openMusic();
  EXPECT_EQ(audio()->getPlayingEffectCount(), 2u);
  EXPECT_EQ(calls().back().op, Op::ResumeAllEffects);
}

}  // namespace
